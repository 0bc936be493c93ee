#pragma once
// The two numberings of the languages and their tables. The stored choice is what the player
// picked (kept under KEY_LANGUAGE and sent to the backend as typeLang); the global language id is
// the LANG of the settings. They map one to one:
//
//   language  stored choice  LANG             text table                style table
//   English   0              LANG_EN (3)      "app.platform.en.lang"    "app.platform.en.style"
//   Arabic    1              LANG_IN (4)      "app.platform.in.lang"    "app.platform.in.style"
//   Hindi     2              LANG_INDIA (5)   "app.platform.india.lang" "app.platform.in.style"
//
// Hindi has no style table of its own and shares the Arabic one. LANG_TH and LANG_ID have neither
// a stored choice nor tables.
#include <string>

namespace rdv {

class LangChoice {
public:
    static constexpr int NOT_CHOSEN = -1;  // stored until the first run decides
    static constexpr int ENGLISH = 0;
    static constexpr int ARABIC = 1;
    static constexpr int HINDI = 2;

    // The language id of a stored choice: 0 English, 1 Arabic, any other value Hindi (a stray
    // value in the store must still give a language with tables).
    static int langIdOf(int choice);
    // The stored choice of a language id; NOT_CHOSEN for an id without tables.
    static int choiceOf(int langId);

    // Module names of the tables of a language id; empty for an id without tables.
    static std::string textTableOf(int langId);
    static std::string styleTableOf(int langId);
};

}  // namespace rdv
