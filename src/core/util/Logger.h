#pragma once
// A named, levelled logger. Lines are written only up to the global debug level, which is 0 in a
// release build and silences every logger. Each line starts with "[LEVEL][tag][function]", the
// function being the caller of the level operation.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/Json.h"
#include "core/util/Printf.h"

namespace rdv {

// Where a log call was made; a line shows its function's name. clang 14 on libstdc++ 12 has no
// std::source_location (the library builds it on a builtin that compiler lacks), so there it is
// made from the builtins both compilers have, which also take the caller's place as defaults.
#if defined(__cpp_lib_source_location)
using LogWhere = std::source_location;
#else
struct LogWhere {
    static constexpr LogWhere current(const char* function = __builtin_FUNCTION()) noexcept {
        LogWhere where;
        where.function_ = function;
        return where;
    }
    constexpr const char* function_name() const noexcept { return function_; }

private:
    const char* function_ = "";
};
#endif

// One value of an unformatted log call, already as text. A null value ends the message.
struct LogValue {
    std::string text;
    bool isNull = false;

    LogValue(std::nullptr_t) : isNull(true) {}
    LogValue(const char* s) : text(s ? s : ""), isNull(s == nullptr) {}
    LogValue(std::string_view s) : text(s) {}
    LogValue(const std::string& s) : text(s) {}
    LogValue(bool b) : text(b ? "true" : "false") {}
    LogValue(const Json& j);
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    LogValue(T v) : text(numberText(static_cast<double>(v), std::is_integral_v<T>, static_cast<long long>(v))) {}

private:
    static std::string numberText(double d, bool integral, long long i);
};

// The first value of a call: also remembers which function made the call.
struct LogFirst : LogValue {
    LogWhere where;
    template <class T>
    LogFirst(const T& v, LogWhere w = LogWhere::current()) : LogValue(v), where(w) {}
};

// A format text of the formatted calls, with the calling function.
struct LogFormat {
    std::string_view text;
    LogWhere where;
    LogFormat(const char* s, LogWhere w = LogWhere::current()) : text(s), where(w) {}
};

class Logger {
public:
    static constexpr int LEVEL_FETAL = 1;
    static constexpr int LEVEL_ERROR = 2;
    static constexpr int LEVEL_WARN = 3;
    static constexpr int LEVEL_INFO = 4;
    static constexpr int LEVEL_DEBUG = 5;
    static const char* const LEVEL_TAGS[6];

    using Output = std::function<void(const std::string&)>;

    explicit Logger(std::string tag = "") : name_(std::move(tag)) {}

    template <class... R>
    Logger& debug(LogFirst first, const R&... rest) { return write(LEVEL_DEBUG, first, {LogValue(rest)...}); }
    template <class... R>
    Logger& info(LogFirst first, const R&... rest) { return write(LEVEL_INFO, first, {LogValue(rest)...}); }
    template <class... R>
    Logger& warn(LogFirst first, const R&... rest) { return write(LEVEL_WARN, first, {LogValue(rest)...}); }
    template <class... R>
    Logger& error(LogFirst first, const R&... rest) { return write(LEVEL_ERROR, first, {LogValue(rest)...}); }
    template <class... R>
    Logger& fetal(LogFirst first, const R&... rest) { return write(LEVEL_FETAL, first, {LogValue(rest)...}); }

    template <class... A>
    Logger& debugf(LogFormat f, const A&... args) { return writef(LEVEL_DEBUG, f, {PrintfArg(args)...}); }
    template <class... A>
    Logger& infof(LogFormat f, const A&... args) { return writef(LEVEL_INFO, f, {PrintfArg(args)...}); }
    template <class... A>
    Logger& warnf(LogFormat f, const A&... args) { return writef(LEVEL_WARN, f, {PrintfArg(args)...}); }
    template <class... A>
    Logger& errorf(LogFormat f, const A&... args) { return writef(LEVEL_ERROR, f, {PrintfArg(args)...}); }
    template <class... A>
    Logger& fetalf(LogFormat f, const A&... args) { return writef(LEVEL_FETAL, f, {PrintfArg(args)...}); }

    Logger& enabled(bool on) {
        isEnabled_ = on;
        return *this;
    }
    Logger& setTag(std::string tag) {
        name_ = std::move(tag);
        return *this;
    }
    const std::string& getTag() const { return name_; }
    bool isEnabled() const { return isEnabled_; }

    // Prints the text unchanged, without a header, when the debug level is 5 or more.
    static void normalPrint(const std::string& text);
    // Adds an output unless one with the same owner tag is there already.
    static void addOutputFunc(const void* owner, Output out);
    static void removeOutputFunc(const void* owner);
    // Back to the single default output (the console).
    static void resetOutputs();

    // The bare function name out of a compiler's signature text ("main" when there is none).
    static std::string functionName(const char* signature);

private:
    Logger& write(int level, const LogFirst& first, std::vector<LogValue> rest);
    Logger& writef(int level, const LogFormat& f, const std::vector<PrintfArg>& args);
    void emit(int level, const LogWhere& where, const std::string& message);

    std::string name_;
    bool isEnabled_ = true;
};

}  // namespace rdv
