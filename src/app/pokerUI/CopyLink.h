#pragma once
// A text to copy, shown as an underlined link: the markup's elements with an id are the touchable
// part, and a tap on any of them puts the text on the device clipboard (setClipData of the native
// bridge) and tips "COMMON" "COPY_SUCCESS" ("Copied"). Shared by every screen with something to
// copy: the pin code of a phone-card mail, the shop's account numbers, the agents' contacts.
#include <memory>
#include <string>

#include "app/pokerUI/RichTextEx.h"

namespace rdv {

class CopyLink {
public:
    // Rich text of `markup` whose touchable elements copy `text`.
    static RichTextExPtr create(const std::string& markup, std::string text);
    // A plain underlined run of `label` (in colour `color`, "#rrggbb", at `size`) that copies `text`.
    static RichTextExPtr plain(const std::string& label, std::string text, const std::string& color = "#6cec5e",
                               float size = 24);
    // What a tap does: the text on the clipboard and the copied tip.
    static void copy(const std::string& text);
};

}  // namespace rdv
