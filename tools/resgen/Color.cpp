/*
 * Turns hex colour text into float channels and derives lighter or darker shades from them.
 */
#include "Color.h"

#include <cctype>

namespace resgen {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::parse(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channel[4] = {0, 0, 0, 1};
    // Each pass reads the two digits after i, so i / 2 is the channel: 0, 2 and 4 give red, green
    // and blue, and 6 gives alpha in the nine-character form. Otherwise alpha keeps its preset 1.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

Color Color::shaded(float amount) const {
    // Moves a channel by a share of the room left: 0.4 shaded by 0.5 gives 0.7, by -0.5 gives 0.2.
    // Amounts from -1 to 1 keep it in range.
    auto mix = [amount](float c) { return amount >= 0 ? c + (1 - c) * amount : c * (1 + amount); };
    return {mix(r), mix(g), mix(b), a};
}

}  // namespace resgen
