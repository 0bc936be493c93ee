/*
 * Checks how the current language decides which text and style tables the app loads. The choice is
 * global: a test sets the language, calls choose() and reads the table names from appconfig.
 * Lookups built from those names keep their tables until they are given others.
 */
#include "app/platform/AppConfig.h"

#include <gtest/gtest.h>

#include "core/GlobalSettings.h"
#include "core/util/LangUtil.h"
#include "core/util/StyleUtil.h"
#include "core/util/TableLoader.h"
#include "support/ResFiles.h"

using namespace rdv;

namespace {

// Puts the language and the choice back as they were, so no other test sees them changed.
struct SavedLanguage {
    // Captured on construction, so the object must be declared before a test first writes to
    // either global.
    int lang = settings::LANG;
    AppConfig config = appconfig;
    ~SavedLanguage() {
        settings::LANG = lang;
        appconfig = config;
    }
};

}  // namespace

TEST(AppConfig, ChoiceNamesTheTablesOfTheCurrentLanguage) {
    SavedLanguage saved;
    struct Case {
        int lang;
        const char* langFile;
        const char* styleFile;
    } cases[] = {
        {settings::LANG_EN, "app.platform.en.lang", "app.platform.en.style"},
        {settings::LANG_IN, "app.platform.in.lang", "app.platform.in.style"},
        {settings::LANG_INDIA, "app.platform.india.lang", "app.platform.in.style"},
        {settings::LANG_TH, "", ""},
        {settings::LANG_ID, "", ""},
    };
    for (auto c : cases) {
        // Starts each case from the English names, so the empty names expected for LANG_TH and
        // LANG_ID show that choose() clears earlier ones. Otherwise LANG_ID would follow LANG_TH
        // and find them empty already.
        settings::LANG = settings::LANG_EN;
        AppConfig::choose();
        settings::LANG = c.lang;
        AppConfig::choose();
        EXPECT_EQ(appconfig.LANG_FILE_NAME, c.langFile) << c.lang;
        EXPECT_EQ(appconfig.STYLE_FILE_NAME, c.styleFile) << c.lang;
    }
}

TEST(AppConfig, BootChoiceGivesTheLookupsTheEnglishTablesAndTheStyleStaysEnglish) {
    SavedLanguage saved;
    testsupport::ResFiles res;
    settings::LANG = settings::LANG_EN;
    AppConfig::choose();
    LangUtil lang(appconfig.LANG_FILE_NAME);
    StyleUtil style(appconfig.STYLE_FILE_NAME);
    EXPECT_EQ(lang.getText("COMMON", "CANCEL"), "Cancel");
    EXPECT_EQ(style.getAttr("GiftMall", "LABEL_X"), 11);

    // The settings popup switches to Hindi and back: only the text table follows.
    settings::LANG = settings::LANG_INDIA;
    // Swaps the table inside the existing lookup; choose() is not called again, so appconfig keeps
    // its English names.
    lang.setLang(TableLoader::load("app.platform.india.lang"));
    EXPECT_EQ(lang.getText("COMMON", "CANCEL"), "रद्द करें");
    EXPECT_EQ(style.getAttr("GiftMall", "LABEL_X"), 11);
    settings::LANG = settings::LANG_EN;
    lang.setLang(TableLoader::load("app.platform.en.lang"));
    EXPECT_EQ(style.getAttr("GiftMall", "LABEL_X"), 11);
}
