/*
 * Looks texts up in the active language table and passes texts to the top tip manager; without a
 * table the text is empty, without a manager nothing shows.
 */
#include "app/module/login/LoginTip.h"

#include "app/Qz.h"
#include "core/Poker.h"

namespace rdv {

std::string LoginTip::text(std::string_view section, std::string_view key) {
    if (!poker().LangUtil) return "";
    Json t = poker().LangUtil->getText(section, key);
    return t.is_string() ? t.get<std::string>() : std::string();
}

void LoginTip::show(std::string_view section, std::string_view key) { showText(text(section, key)); }

void LoginTip::showText(const std::string& text) {
    if (qz().TopTipManager) qz().TopTipManager->showTopTip(text);
}

}  // namespace rdv
