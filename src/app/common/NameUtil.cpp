#include "app/common/NameUtil.h"

#include <algorithm>

#include "app/bridge/NativeBridge.h"
#include "core/GlobalSettings.h"

namespace rdv {

namespace {

struct Character {
    size_t length;  // bytes; 0 for a byte that starts no character
    int width;
};

// The character a byte starts. Continuation bytes, 0 and 248 to 255 start none and are passed over.
Character characterAt(unsigned char lead) {
    if (lead >= 1 && lead <= 127) return {1, 1};
    if (lead >= 192 && lead <= 223) return {2, 2};
    if (lead >= 224 && lead <= 239) return {3, 2};
    if (lead >= 240 && lead <= 247) return {4, 2};
    return {0, 0};
}

}  // namespace

std::optional<std::string> NameUtil::getShortName(std::optional<std::string_view> name, std::optional<int> maxWidth,
                                                  std::optional<int> shownWidth) {
    if (!name || !maxWidth) return std::nullopt;
    int shown = shownWidth.value_or(*maxWidth - 3);

    int width = 0;
    for (size_t i = 0; i < name->size();) {
        Character c = characterAt(static_cast<unsigned char>((*name)[i]));
        width += c.width;
        i += std::max<size_t>(c.length, 1);
    }
    if (width <= *maxWidth) return std::string(*name);

    // Up to and including the character with which the width reaches the shown width; at least one.
    int sum = 0;
    size_t end = 0;
    for (size_t i = 0; i < name->size();) {
        Character c = characterAt(static_cast<unsigned char>((*name)[i]));
        i += std::max<size_t>(c.length, 1);
        if (c.length == 0) continue;
        end = std::min(i, name->size());
        sum += c.width;
        if (sum >= shown) break;
    }
    return std::string(name->substr(0, end)) + "...";
}

std::optional<std::string> NameUtil::getNewSplitName(std::optional<std::string_view> name,
                                                     std::optional<int> maxWidth, int fontSize,
                                                     NativeBridge* native) {
    if (settings::PLATFORM == "android" && native) {
        return native->getFixedWidthText("", fontSize, std::string(name.value_or("")), maxWidth.value_or(0) * 15);
    }
    return getShortName(name, maxWidth);
}

}  // namespace rdv
