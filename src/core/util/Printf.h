#pragma once
// printf-style formatting with the values' types checked at run time. Format texts are always the
// code's own literals; a text from a language table or the server is only ever a value.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace rdv {

struct PrintfArg {
    std::variant<int64_t, uint64_t, double, std::string> value;

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool>, int> = 0>
    PrintfArg(T v) : value(static_cast<int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
    PrintfArg(T v) : value(static_cast<uint64_t>(v)) {}
    PrintfArg(bool v) : value(std::string(v ? "true" : "false")) {}
    PrintfArg(double v) : value(v) {}
    PrintfArg(float v) : value(static_cast<double>(v)) {}
    PrintfArg(const char* v) : value(std::string(v ? v : "(null)")) {}
    PrintfArg(std::string_view v) : value(std::string(v)) {}
    PrintfArg(const std::string& v) : value(v) {}
};

// Fills the conversions (%d %i %u %x %X %o %c %s %f %F %e %E %g %G %%, with flags, width and
// precision) from the values in order. Throws std::invalid_argument when the format and the values
// do not fit: a programming error.
std::string formatPrintf(std::string_view format, const std::vector<PrintfArg>& args);

template <class... A>
std::string sprintf(std::string_view format, const A&... args) {
    return formatPrintf(format, std::vector<PrintfArg>{PrintfArg(args)...});
}

}  // namespace rdv
