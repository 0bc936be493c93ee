#pragma once
// The language-file choice: the names of the text table and the style table that the text and
// style lookups load when the core registry is built.
#include <string>

#include "core/GlobalSettings.h"

namespace rdv {

struct AppConfig {
    std::string LANG_FILE_NAME;
    std::string STYLE_FILE_NAME;

    // The choice step. Boot runs it once, while LANG is still LANG_EN, before the core registry
    // is built; the hot update's rebuild of the registries runs it again. Both names are set
    // afresh from `lang`, so a language without tables (LANG_TH, LANG_ID) leaves both empty.
    static void choose(int lang = settings::LANG);
};

inline AppConfig appconfig;

}  // namespace rdv
