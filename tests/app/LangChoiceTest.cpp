/*
 * Pins how a stored language choice, the language ids in settings and the names of the resource
 * tables map onto one another, by running LangChoice over small tables of fixed cases.
 */
#include "app/platform/LangChoice.h"

#include <gtest/gtest.h>

#include "core/GlobalSettings.h"

using namespace rdv;

TEST(LangChoice, StoredChoicesAndLanguageIdsMapOneToOne) {
    struct Case {
        int choice;
        int langId;
    } cases[] = {
        {LangChoice::ENGLISH, settings::LANG_EN},
        {LangChoice::ARABIC, settings::LANG_IN},
        {LangChoice::HINDI, settings::LANG_INDIA},
    };
    // Both directions run on the same rows, so langIdOf and choiceOf must undo one another.
    // LANG_IN is the id paired with Arabic and LANG_INDIA the one paired with Hindi.
    for (auto c : cases) {
        EXPECT_EQ(LangChoice::langIdOf(c.choice), c.langId) << c.choice;
        EXPECT_EQ(LangChoice::choiceOf(c.langId), c.choice) << c.langId;
    }
}

TEST(LangChoice, StrayStoredChoiceGivesHindiAndIdsWithoutTablesHaveNoChoice) {
    EXPECT_EQ(LangChoice::langIdOf(7), settings::LANG_INDIA);
    EXPECT_EQ(LangChoice::langIdOf(-5), settings::LANG_INDIA);
    EXPECT_EQ(LangChoice::choiceOf(settings::LANG_TH), LangChoice::NOT_CHOSEN);
    EXPECT_EQ(LangChoice::choiceOf(settings::LANG_ID), LangChoice::NOT_CHOSEN);
}

TEST(LangChoice, NamesTheTablesOfEachLanguageAndHindiSharesTheArabicStyle) {
    struct Case {
        int langId;
        const char* text;
        const char* style;
    } cases[] = {
        {settings::LANG_EN, "app.platform.en.lang", "app.platform.en.style"},
        {settings::LANG_IN, "app.platform.in.lang", "app.platform.in.style"},
        {settings::LANG_INDIA, "app.platform.india.lang", "app.platform.in.style"},
        {settings::LANG_TH, "", ""},
        {settings::LANG_ID, "", ""},
    };
    for (auto c : cases) {
        // An id without tables must give empty names here, not the tables of a fallback language.
        EXPECT_EQ(LangChoice::textTableOf(c.langId), c.text) << c.langId;
        EXPECT_EQ(LangChoice::styleTableOf(c.langId), c.style) << c.langId;
    }
}
