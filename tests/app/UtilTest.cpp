/*
 * Tests Util without booting an app. The fixture gives it a Const and a function that returns the
 * player record, so a test sets fields on these two and reads the result.
 */
#include <gtest/gtest.h>

#include "app/common/Const.h"
#include "app/util/Util.h"
#include "core/util/JsonCodec.h"

using namespace rdv;

namespace {

struct UtilTest : ::testing::Test {
    // The order of these members matters: util is initialised last because it is given constants.
    // The lambda fetches the record at each call, so fields filled in after construction are seen.
    Const constants;
    UserInfoFields record;
    Util util{constants, [this] { return record; }};

    void fillRecord() {
        record.name = "Asha";
        record.icon = "head/12.png";
        record.gender = 1;
        record.gid = 2004;
        record.exp = 445;
        record.money = 150000;
        record.gold = 12345;
        record.lid = 2;
        record.vip = 3;
        record.giftId = 17;
        record.imgUrl = "http://img.example/";
    }
};

}  // namespace

TEST_F(UtilTest, UserInfoCarriesTheRecordsFieldsUnderTheirTableNames) {
    fillRecord();
    // Both sides are compared as decoded JSON, so the order of keys in the text is free.
    Json info = json::decode(util.getUserInfo());
    Json want = {{"nickName", "Asha"}, {"icon", "head/12.png"}, {"gender", 1}, {"gid", 2004},  {"exp", 445},
                 {"money", 150000},   {"gold", 12345},        {"lid", 2},    {"vip", 3},       {"gift", 17}};
    EXPECT_EQ(info, want);
}

TEST_F(UtilTest, UserInfoLeavesOutWhatTheRecordLacksButNotMoneyVipOrGift) {
    record.name = "Asha";
    record.gender = "2";  // as the record holds it
    Json info = json::decode(util.getUserInfo());
    // Gender keeps the type the record holds, here a text. Money, vip and gift appear as 0 when
    // unset, while the other fields are left out.
    Json want = {{"nickName", "Asha"}, {"gender", "2"}, {"money", 0}, {"vip", 0}, {"gift", 0}};
    EXPECT_EQ(info, want);
}

TEST_F(UtilTest, OnlyTheFirstTextAfterFollowingAFriendCarriesWatch) {
    fillRecord();
    constants.iswatch = true;
    // Building the text has a side effect: it clears iswatch. An extra call made just to look
    // would use up the mark.
    Json first = json::decode(util.getUserInfo());
    Json second = json::decode(util.getUserInfo());
    EXPECT_EQ(first["watch"], 1);
    EXPECT_FALSE(second.contains("watch"));
    EXPECT_FALSE(constants.iswatch);
}

TEST_F(UtilTest, IconUrlIsTheNameForFacebookPlayersElseUnderThePictureBase) {
    fillRecord();
    constants.LOGIN_TYPE = constants.GUEST_LOGIN;
    EXPECT_EQ(util.getIconUrl("head/12.png"), "http://img.example/head/12.png");
    constants.LOGIN_TYPE = constants.FACEBOOK_LOGIN;
    EXPECT_EQ(util.getIconUrl("https://graph.example/pic"), "https://graph.example/pic");
}

TEST_F(UtilTest, SeatIndexWrapsOnceIntoOneToTheSeatCount) {
    struct Case {
        // Seat plus offset is brought into range by adding or taking the count once: 4 + 2 = 6 of
        // 5 gives 1, and 1 - 2 = -1 gives 4.
        int seat, count, offset, want;
    } cases[] = {{10, 9, 0, 1}, {0, 9, 0, 9}, {5, 9, 0, 5}, {4, 5, 2, 1}, {1, 5, -2, 4}, {9, 9, 0, 9}};
    for (auto c : cases) {
        constants.SeatIndex = c.offset;
        EXPECT_EQ(util.getSeatIndex(c.seat, c.count), c.want) << c.seat << "/" << c.count << "+" << c.offset;
    }
    constants.SeatIndex = 0;
    EXPECT_EQ(util.getSeatIndex(10), 1);  // nine seats by default
}

TEST_F(UtilTest, CurrencyLabel) {
    // USD has a label of its own, while IDR comes back unchanged.
    EXPECT_EQ(Util::getCurrency("USD"), "s");
    EXPECT_EQ(Util::getCurrency("IDR"), "IDR");
}
