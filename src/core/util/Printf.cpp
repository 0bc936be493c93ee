/*
 * Formats printf-style texts from typed values, so that a mismatch throws instead of reading a
 * wrong argument. formatPrintf walks the format once, copies plain characters and cuts out each
 * conversion; convert then checks the value's type and lets snprintf do the work with a rebuilt
 * format. Values are taken strictly in order, and the number of conversions must match the number
 * of values exactly.
 */
#include "core/util/Printf.h"

#include <cstdio>
#include <stdexcept>

namespace rdv {

namespace {

// conversion holds "%" with flags, width and precision, but no length modifier or conversion
// letter; those are added here to match the type really passed.
std::string convert(const std::string& conversion, char conv, const PrintfArg& arg) {
    char buf[512];
    auto fmt = [&](auto v, const char* lengthMod) {
        std::string f = conversion + lengthMod + conv;
        int n = std::snprintf(buf, sizeof buf, f.c_str(), v);
        if (n < 0) throw std::invalid_argument("bad format conversion");
        // snprintf returns the full length without the terminator, so a result of 512 or more was
        // cut short and is written again into a string of the right size. The extra byte for the
        // terminator is removed afterwards.
        if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), f.c_str(), v);
        big.resize(static_cast<size_t>(n));
        return big;
    };
    switch (conv) {
        case 'd':
        case 'i':
            if (auto* v = std::get_if<int64_t>(&arg.value)) return fmt(static_cast<long long>(*v), "ll");
            if (auto* v = std::get_if<uint64_t>(&arg.value)) return fmt(static_cast<long long>(*v), "ll");
            // A double is accepted and loses its fraction: 3.9 prints as 3. The unsigned
            // conversions below take no double.
            if (auto* v = std::get_if<double>(&arg.value)) return fmt(static_cast<long long>(*v), "ll");
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (auto* v = std::get_if<uint64_t>(&arg.value)) return fmt(static_cast<unsigned long long>(*v), "ll");
            // Signed values were widened to 64 bits, so an int of -1 with %x prints sixteen f
            // digits.
            if (auto* v = std::get_if<int64_t>(&arg.value)) return fmt(static_cast<unsigned long long>(*v), "ll");
            break;
        case 'c':
            if (auto* v = std::get_if<int64_t>(&arg.value)) return fmt(static_cast<int>(*v), "");
            if (auto* v = std::get_if<uint64_t>(&arg.value)) return fmt(static_cast<int>(*v), "");
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            if (auto* v = std::get_if<double>(&arg.value)) return fmt(*v, "");
            if (auto* v = std::get_if<int64_t>(&arg.value)) return fmt(static_cast<double>(*v), "");
            if (auto* v = std::get_if<uint64_t>(&arg.value)) return fmt(static_cast<double>(*v), "");
            break;
        // The one conversion that takes every kind of value; it is also the only one that fits a
        // bool, which PrintfArg stores as "true" or "false".
        case 's': {
            std::string text;
            if (auto* v = std::get_if<std::string>(&arg.value)) text = *v;
            else if (auto* v = std::get_if<int64_t>(&arg.value)) text = std::to_string(*v);
            else if (auto* v = std::get_if<uint64_t>(&arg.value)) text = std::to_string(*v);
            else if (auto* v = std::get_if<double>(&arg.value)) {
                std::snprintf(buf, sizeof buf, "%.14g", *v);
                text = buf;
            }
            // A plain %s needs no snprintf, so a text of any length, even with zero bytes inside,
            // is returned whole.
            if (conversion == "%") return text;
            // Width and precision still apply; the text itself never reaches the format.
            std::string f = conversion + "s";
            // The first call only measures, the second writes. "%5s" with "ab" gives three spaces
            // and "ab"; "%.1s" gives "a". Both width and precision count bytes.
            int n = std::snprintf(nullptr, 0, f.c_str(), text.c_str());
            if (n < 0) throw std::invalid_argument("bad format conversion");
            std::string out(static_cast<size_t>(n) + 1, '\0');
            std::snprintf(out.data(), out.size(), f.c_str(), text.c_str());
            out.resize(static_cast<size_t>(n));
            return out;
        }
        default:
            break;
    }
    // Reached when the value's type does not suit the letter, such as %d with a text, and for
    // unknown letters. A "*" width also ends here, because it is read as the letter.
    throw std::invalid_argument(std::string("format conversion %") + conv + " does not fit its value");
}

}  // namespace

std::string formatPrintf(std::string_view format, const std::vector<PrintfArg>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        size_t j = i + 1;
        // For "%-5.2lf" this collects "%-5.2", skips the "l" and leaves j on "f"; 3.14159 then
        // gives "3.14" and one space.
        std::string conversion = "%";
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string_view::npos) conversion += format[j++];
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') conversion += format[j++];
        if (j < format.size() && format[j] == '.') {
            conversion += format[j++];
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') conversion += format[j++];
        }
        while (j < format.size() && std::string_view("hlLqjzt").find(format[j]) != std::string_view::npos) ++j;
        // A lone "%" at the end, as in "100%", throws here; a literal percent sign must be
        // doubled.
        if (j >= format.size()) throw std::invalid_argument("format ends inside a conversion");
        if (conversion.size() > 24) throw std::invalid_argument("format conversion too long");
        // Must come before args[next++], which does no range check of its own.
        if (next >= args.size()) throw std::invalid_argument("format has more conversions than values");
        out += convert(conversion, format[j], args[next++]);
        // j is on the conversion letter, and the loop's ++i steps past it.
        i = j;
    }
    // Unused values are an error here, unlike in LangUtil::fillWith, which ignores them.
    if (next != args.size()) throw std::invalid_argument("format has fewer conversions than values");
    return out;
}

}  // namespace rdv
