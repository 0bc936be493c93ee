/*
 * Translates between the stored choice and the language id of the settings, and from that id to
 * the module names of its tables. The functions keep no state; input that matches no branch gets
 * the last return.
 */
#include "app/platform/LangChoice.h"

#include "core/GlobalSettings.h"

namespace rdv {

int LangChoice::langIdOf(int choice) {
    switch (choice) {
    case ENGLISH: return settings::LANG_EN;
    case ARABIC: return settings::LANG_IN;
    // HINDI has no case of its own and lands here together with NOT_CHOSEN, so -1 also gives
    // LANG_INDIA.
    default: return settings::LANG_INDIA;
    }
}

int LangChoice::choiceOf(int langId) {
    if (langId == settings::LANG_EN) return ENGLISH;
    if (langId == settings::LANG_IN) return ARABIC;
    if (langId == settings::LANG_INDIA) return HINDI;
    return NOT_CHOSEN;
}

std::string LangChoice::textTableOf(int langId) {
    if (langId == settings::LANG_EN) return "app.platform.en.lang";
    if (langId == settings::LANG_IN) return "app.platform.in.lang";
    if (langId == settings::LANG_INDIA) return "app.platform.india.lang";
    return "";
}

std::string LangChoice::styleTableOf(int langId) {
    if (langId == settings::LANG_EN) return "app.platform.en.style";
    if (langId == settings::LANG_IN || langId == settings::LANG_INDIA) return "app.platform.in.style";
    return "";
}

}  // namespace rdv
