/*
 * Replaces both table names in the shared configuration together, from one language id.
 */
#include "app/platform/AppConfig.h"

#include "app/platform/LangChoice.h"

namespace rdv {

void AppConfig::choose(int lang) {
    appconfig = AppConfig{LangChoice::textTableOf(lang), LangChoice::styleTableOf(lang)};
}

}  // namespace rdv
