/*
 * Checks the constants table from several sides: the experience curve, the key patterns and stored
 * key names, and the fields that a Const object fills in when it is constructed. Some of those
 * fields depend on the global language and debug level, so the tests that change these put the old
 * value back.
 */
#include <gtest/gtest.h>

#include "app/bridge/MemoryCredentialStore.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "core/GlobalSettings.h"
#include "core/util/Printf.h"
#include "engine/UserDefault.h"
#include "support/TempDir.h"

using namespace rdv;

TEST(Const, ExperienceGivesLevelAndProgressAtTheTablesEnds) {
    // Progress is the share of the current level already covered. Level 2 runs from 10 to 20, so
    // 15 gives 0.5; level 60 runs from 645000 to 720000, so 682500 gives 37500 / 75000 = 0.5.
    // Below zero the result is held at level 1 with 0, and from 720000 on at level 60 with 1. The
    // last value does not fit into 32 bits.
    struct Case {
        long long exp;
        int level;
        double progress;
    } cases[] = {
        {-5, 1, 0.0},          {0, 1, 0.0},          {9, 1, 0.9},         {10, 2, 0.0},
        {15, 2, 0.5},          {20, 3, 0.0},         {644999, 59, 56999.0 / 57000}, {645000, 60, 0.0},
        {682500, 60, 0.5},     {719999, 60, 74999.0 / 75000}, {720000, 60, 1.0}, {5000000000LL, 60, 1.0},
    };
    for (auto c : cases) {
        auto got = expLevelOf(c.exp);
        EXPECT_EQ(got.level, c.level) << c.exp;
        EXPECT_NEAR(got.progress, c.progress, 1e-9) << c.exp;
    }
}

TEST(Const, KeyPatternsAreFilledAtRunTime) {
    int payMode = 3, goodsType = 2;
    // Payment mode and goods type are packed into one number: 3 * 100 + 2 = 302.
    EXPECT_EQ(rdv::sprintf(Const::KEY_MALL_GOOD, payMode * 100 + goodsType), "KEY_MALL_GOOD_302");
    EXPECT_EQ(rdv::sprintf(Const::KEY_MALL_VERSION, payMode * 100 + goodsType), "KEY_MALL_VERSION_302");
    EXPECT_EQ(rdv::sprintf(Const::KEY_MY_GAME_ITEM, 2000), "KEY_MY_GAME_ITEM_2000");
    // This key has no placeholder; its suffix is simply appended.
    EXPECT_EQ(std::string(Const::KEY_POINTSMALL_INFO) + "goods", "KEY_POINTSMALL_INFOgoods");
}

TEST(Const, StoredKeyNamesThatDifferFromTheirFields) {
    // The right-hand texts are the names under which values are saved, so changing one would leave
    // values already stored under it unreachable.
    struct Case {
        std::string_view field, stored;
    } cases[] = {
        {Const::FACKBOOK_TOKEN, "facebook_token"},     {Const::GOOGLE_EMAIL, "google_email"},
        {Const::PHONE_MOBILE, "KEY_PHONE_MOBILE"},     {Const::PHONE_PASSWORD, "KEY_PHONE_PASSWORD"},
        {Const::PHONE_PWD_MD5, "phone_num"},           {Const::updateCheck, "UPDATECHECK"},
        {Const::KEY_ROOM_LIST_INFO, "KEY_ROOM_LIST_INFO_1"}, {Const::KEY_ROOM_LIST_VERSION, "KEY_ROOM_LIST_VERSION_1"},
    };
    for (auto& c : cases) EXPECT_EQ(c.field, c.stored);
}

TEST(Const, LoginIdsDependOnTheLanguageAtConstruction) {
    int saved = settings::LANG;
    Const english;
    EXPECT_EQ(english.GUEST_LOGIN, 2);
    EXPECT_EQ(english.FB_LID, 1);
    // The ids are chosen in the constructor, so the language has to be set before it runs and can
    // be restored straight after.
    settings::LANG = settings::LANG_ID;
    Const other;
    settings::LANG = saved;
    EXPECT_EQ(other.GUEST_LOGIN, 4);
    EXPECT_EQ(other.GUEST_LID, 4);
    EXPECT_EQ(other.FACEBOOK_LOGIN, 3);
    EXPECT_EQ(other.FB_LID, 3);
}

TEST(Const, AFreshTableHoldsTheRunTimeDefaults) {
    Const c;
    EXPECT_EQ(c.GID, 700);
    EXPECT_EQ(c.SERVER_CHANNEL, "10000");
    EXPECT_TRUE(c.NEED_AUTO_LOGIN);
    EXPECT_TRUE(c.IS_NEED_CONNECT_SERVER);
    EXPECT_TRUE(c.isQuickStart);
    EXPECT_FALSE(c.iswatch);
    EXPECT_FALSE(c.IP.has_value());
    EXPECT_EQ(c.ipindex, 1);
    EXPECT_EQ(c.PRO_FEE, 40);
    EXPECT_EQ(c.pointsMallVersion, "0");
    EXPECT_EQ(c.model, "unknown");
    EXPECT_EQ(c.version, "1.0.2");
    EXPECT_EQ(c.timeZone, "+0");
    EXPECT_TRUE(c.loginPop.is_array());
    // The whole object is compared, so an added or missing key fails as well.
    EXPECT_EQ(c.updatePack, (Json{{"force", 0}, {"content", ""}, {"url", ""}, {"isShowUpdate", false}}));
}

TEST(Const, DebugRunsTakeTheStoredTestDeviceIdForTheDevicesOwn) {
    testsupport::TempDir dir;
    engine::UserDefault defaults(dir.file("UserDefault.sqlite"));
    MemoryCredentialStore secrets;
    GameState store(defaults, secrets);
    const int savedDebug = settings::DEBUG;
    // The rows share one store and run in order. The row without a stored value has to come first,
    // because a null writes nothing and would not clear an earlier id. In the fourth row the id is
    // still stored, but debug level 0 ignores it; an empty id counts as none.
    struct Case {
        int debug;
        const char* stored;  // null: never stored
        std::optional<std::string> imei;
    } cases[] = {
        {1, nullptr, std::nullopt},
        {1, "TEST-IMEI-7", "TEST-IMEI-7"},
        {5, "TEST-IMEI-7", "TEST-IMEI-7"},
        {0, "TEST-IMEI-7", std::nullopt},
        {1, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.debug) + " " + (c.stored ? c.stored : "(none)"));
        if (c.stored) store.putString(Const::KEY_TEST_IMEI, c.stored);
        settings::DEBUG = c.debug;
        // Const reads the debug level and the store while it is constructed, so a new one is made
        // for each row.
        EXPECT_EQ(Const(store).imei, c.imei);
    }
    settings::DEBUG = savedDebug;
}
