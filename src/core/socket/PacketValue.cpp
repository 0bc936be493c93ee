/*
 * Converts one JSON value into a 64-bit integer or a text for a packet field. asInteger picks the
 * path by JSON type: integers pass straight through, floats go to fromDouble, and texts go to
 * fromText, which tries hexadecimal, then a whole decimal, then a fraction or exponent that ends
 * in fromDouble as well. A value that gives no number comes back as nullopt, so the caller chooses
 * the fallback. No state is kept between calls.
 */
#include "core/socket/PacketValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace rdv {

namespace {

// Rounds towards minus infinity, so 2.7 gives 2 and -2.5 gives -3; NaN and the infinities give
// none.
std::optional<std::int64_t> fromDouble(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    d = std::floor(d);
    // Outside the 64-bit range the value cannot go on the wire as it is; it is held at the edge.
    if (d <= static_cast<double>(std::numeric_limits<std::int64_t>::min())) return std::numeric_limits<std::int64_t>::min();
    // The 64-bit maximum has no exact double and converts to 2^63, so >= also catches 2^63 itself,
    // whose cast would be undefined.
    if (d >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(d);
}

std::optional<std::int64_t> fromText(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars for a double accepts a minus of its own, so without this check "--5" would come
    // through as 5. A lone sign ends here too.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const char* begin = text.data();
    const char* end = text.data() + text.size();

    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t magnitude = 0;
        auto [ptr, ec] = std::from_chars(begin + 2, end, magnitude, 16);
        if (ec != std::errc() || ptr != end) return std::nullopt;
        // Negation is done unsigned, where wrapping is defined: "-0x10" gives 0 - 16, which reads
        // as -16 once signed.
        return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    }
    std::uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(begin, end, magnitude, 10);
    // Digits above 2^64 - 1 fail here as out of range and go on to the double path, so
    // "99999999999999999999" ends at the 64-bit maximum.
    if (ec == std::errc() && ptr == end) return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);

    // A fraction or an exponent; "inf" and "nan" spell no number here.
    if (std::string_view(begin, end - begin).find_first_of("iInN") != std::string_view::npos) return std::nullopt;
    double d = 0;
    auto [dptr, dec] = std::from_chars(begin, end, d, std::chars_format::general);
    if (dec != std::errc() || dptr != end) return std::nullopt;
    // The sign goes on before the rounding: "-2.5" must give -3, not -2.
    return fromDouble(negative ? -d : d);
}

}  // namespace

std::optional<std::int64_t> PacketValue::asInteger(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return value.get<std::int64_t>();
        case Json::value_t::number_unsigned:
            return static_cast<std::int64_t>(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return fromDouble(value.get<double>());
        case Json::value_t::string:
            return fromText(value.get_ref<const std::string&>());
        default:
            return std::nullopt;
    }
}

std::string PacketValue::asText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float: {
            char text[32];
            // Fourteen significant digits without trailing zeros: 2.0 becomes "2", 1e15 becomes
            // "1e+15".
            std::snprintf(text, sizeof text, "%.14g", value.get<double>());
            return text;
        }
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        default:
            return {};
    }
}

}  // namespace rdv
