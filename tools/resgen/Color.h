#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
#include <optional>
#include <string>

namespace resgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // "#rrggbb" or "#rrggbbaa"; nothing for any other text.
    static std::optional<Color> parse(const std::string& text);

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0), alpha kept.
    Color shaded(float amount) const;
};

}  // namespace resgen
