/*
 * Checks the messages that change what a seat shows without moving the game on: dealer tips,
 * balance refreshes and gifts. The first two tests log two players in, send a message through the
 * RoomFixture and compare the money on the seats with the chips in the player's own record, which
 * are kept apart. The last test calls giftOf directly, because there the question is only whether
 * a broadcast can be read as a gift.
 */
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/SeatEffectHandlers.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;
using roomtest::player;
using roomtest::RoomFixture;
using Gift = SeatEffectHandlers::Gift;
using P = SocketProtocol;

namespace {

constexpr long long OTHER = 501;

}  // namespace

TEST(SeatEffectHandlers, ADealerTipShowsTheTippersBalanceAndATipOfThePlayersOwnSetsTheChips) {
    struct Case {
        const char* name;
        Json reply;
        long long otherSeat, mySeat, chips;
    };
    // The player's record starts at 10 while the seat shows 3000, so a 10 in the last column means
    // that the record was not touched. The money in the reply is the new balance and is shown as
    // it is: 4900 stays 4900, and the tip of 100 is not taken off again.
    const Case cases[] = {
        {"another player tips", {{"ret", 0}, {"uid", OTHER}, {"money", 4900}, {"tips", 100}}, 4900, 3000, 10},
        {"the player tips", {{"ret", 0}, {"uid", ME}, {"money", 2900}, {"tips", 100}}, 5000, 2900, 2900},
        {"the uid as text", {{"ret", 0}, {"uid", std::to_string(ME)}, {"money", 2800}, {"tips", 100}}, 5000, 2800, 2800},
        {"a refused tip", {{"ret", 1}, {"uid", ME}, {"money", 2900}, {"tips", 100}}, 5000, 3000, 10},
        {"a tipper off the table", {{"ret", 0}, {"uid", 999}, {"money", 1}, {"tips", 100}}, 5000, 3000, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoomFixture f;
        f.logIn({player(OTHER, 0, RedorevConst::USER_SEAT, 5000), player(ME, 2, RedorevConst::USER_SEAT, 3000)});
        qz().PlayerManager->setMoney(10);
        f.handle(packet(P::SVR_REWAED_DEALER, c.reply));
        EXPECT_EQ(f.seats().getSeatByServerSeatId(0)->getMoney(), c.otherSeat);
        EXPECT_EQ(f.seats().getSeatByServerSeatId(2)->getMoney(), c.mySeat);
        EXPECT_EQ(qz().PlayerManager->getMoney(), c.chips);
    }
}

TEST(SeatEffectHandlers, ABalanceRefreshShowsOnTheSeatOfItsUidOnly) {
    RoomFixture f;
    f.logIn({player(OTHER, 0, RedorevConst::USER_SEAT, 5000), player(ME, 2, RedorevConst::USER_SEAT, 3000)});
    qz().PlayerManager->setMoney(10);
    f.handle(packet(P::SVR_REFRESH_MONEY_UID, {{"uid", ME}, {"money", 3500}, {"gold", 0}, {"safebox", 0}}));
    f.handle(packet(P::SVR_REFRESH_MONEY_UID, {{"uid", 999}, {"money", 1}, {"gold", 0}, {"safebox", 0}}));
    // A negative amount is no balance, so the seat of OTHER must still show 5000 afterwards.
    f.handle(packet(P::SVR_REFRESH_MONEY_UID, {{"uid", OTHER}, {"money", -1}}));
    EXPECT_EQ(f.seats().getSeatByServerSeatId(2)->getMoney(), 3500);
    EXPECT_EQ(f.seats().getSeatByServerSeatId(0)->getMoney(), 5000);
    EXPECT_EQ(qz().PlayerManager->getMoney(), 10) << "the seat shows it; the player's record is the lobby's to refresh";
}

TEST(SeatEffectHandlers, OnlyAGiftBroadcastThatDecodesIsAGift) {
    struct Case {
        const char* name;
        Json message;
        std::optional<Gift> want;
    };
    // The gift is JSON text inside the message and has to be decoded a second time. The sender
    // comes from its "from", not from the outer uid, and a target given as "502" becomes the
    // number 502. An empty target list is still a gift, but a bare number in its place is not.
    const Case cases[] = {
        {"a gift to two players", {{"uid", 1}, {"msg", R"({"msgType":1,"from":501,"to":[10086,"502"],"giftId":7})"}},
         Gift{501, {10086, 502}, 7}},
        {"a gift to nobody", {{"msg", R"({"msgType":1,"from":501,"to":[],"giftId":7})"}}, Gift{501, {}, 7}},
        {"another kind", {{"msg", R"({"msgType":2,"from":501,"to":[10086],"giftId":7})"}}, std::nullopt},
        {"no message", {{"uid", 1}}, std::nullopt},
        {"text that does not decode", {{"msg", "{msgType:1"}}, std::nullopt},
        {"targets that are not a list", {{"msg", R"({"msgType":1,"from":501,"to":10086,"giftId":7})"}}, std::nullopt},
        {"no sender", {{"msg", R"({"msgType":1,"to":[10086],"giftId":7})"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeatEffectHandlers::giftOf(c.message), c.want);
    }
}
