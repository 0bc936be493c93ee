#pragma once
// The texts and tips of the login screens, by section and key of the active language table.
#include <string>
#include <string_view>

namespace rdv {

class LoginTip {
public:
    // The text, "" when the section or key is missing.
    static std::string text(std::string_view section, std::string_view key);
    // The text as a top tip.
    static void show(std::string_view section, std::string_view key);
    // A text of the server's own (a reply's message).
    static void showText(const std::string& text);
};

}  // namespace rdv
