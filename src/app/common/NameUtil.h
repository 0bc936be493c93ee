#pragma once
// Cutting a player's name to a display width, "..." at the end. Widths count an ASCII character as
// 1 and any multi-byte UTF-8 character as 2, which is about how wide they are drawn.
#include <optional>
#include <string>
#include <string_view>

namespace rdv {

class NativeBridge;

class NameUtil {
public:
    // No value without a name or a maximum; the name unchanged when it fits the maximum; else its
    // first characters up to the shown width (maximum - 3 by default) followed by "...".
    static std::optional<std::string> getShortName(std::optional<std::string_view> name,
                                                   std::optional<int> maxWidth,
                                                   std::optional<int> shownWidth = std::nullopt);
    // On Android the native text fitter decides (width maximum x 15 pixels at the font size);
    // elsewhere getShortName, the font size playing no part.
    static std::optional<std::string> getNewSplitName(std::optional<std::string_view> name,
                                                      std::optional<int> maxWidth, int fontSize,
                                                      NativeBridge* native = nullptr);
};

}  // namespace rdv
