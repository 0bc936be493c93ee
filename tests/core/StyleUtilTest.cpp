#include "core/util/StyleUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ErrorHandler.h"
#include "support/ResFiles.h"

using namespace rdv;

TEST(StyleUtil, ReadsTheAttributesOfTheEnglishAndTheArabicTable) {
    testsupport::ResFiles res;
    StyleUtil english("app.platform.en.style");
    StyleUtil arabic("app.platform.in.style");
    struct Case {
        const char* section;
        const char* attr;
        int englishValue;
        int arabicValue;
    } cases[] = {
        {"GiftMall", "TITLEY", -44, -44},
        {"GiftMall", "LABEL_X", 11, 27},
        {"Bankrupt", "TITLEY", -38, -38},
        {"Bankrupt", "BTNOFFSET", 4, 3},
        {"InvitePlay", "BTNTEXTY", -13, -13},
    };
    for (auto c : cases) {
        EXPECT_EQ(english.getAttr(c.section, c.attr), c.englishValue) << c.section << "/" << c.attr;
        EXPECT_EQ(arabic.getAttr(c.section, c.attr), c.arabicValue) << c.section << "/" << c.attr;
        EXPECT_TRUE(english.hasKey(c.section, c.attr));
    }
}

TEST(StyleUtil, MissingSectionOrAttributeGivesNothing) {
    testsupport::ResFiles res;
    StyleUtil style("app.platform.en.style");
    EXPECT_TRUE(style.getAttr("GiftMall", "NOPE").is_null());
    EXPECT_TRUE(style.getAttr("Nope", "TITLEY").is_null());
    EXPECT_FALSE(style.hasKey("GiftMall", "NOPE"));
    EXPECT_FALSE(style.hasKey("Nope", "TITLEY"));
    EXPECT_TRUE(StyleUtil("app.platform.india.style").getAttr("GiftMall", "TITLEY").is_null());
}

TEST(StyleUtil, LookupWithoutBothNamesFailsTheAssertion) {
    StyleUtil style;
    for (auto [section, attr] : {std::pair{"", "TITLEY"}, std::pair{"GiftMall", ""}}) {
        try {
            style.getAttr(section, attr);
            ADD_FAILURE() << "no error for '" << section << "', '" << attr << "'";
        } catch (const engine::Error& e) {
            EXPECT_STREQ(e.what(), "must set prime key and secondary key");
        }
    }
}
