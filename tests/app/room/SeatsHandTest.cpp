// A hand at the seats as the seat manager draws it: the seats turned so the player sits at the
// bottom, boots, the deal in order and on its timeline, bet piles, the pot shared by the winners,
// the reveal, and a player who joins a running hand.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "RoomFixture.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/pokerUI/PokerCard.h"
#include "engine/Label.h"

using namespace rdv;
using roomtest::ME;
using roomtest::player;
using roomtest::RoomFixture;

namespace {

constexpr long long A = 501, B = 502, C = 503, D = 504;

// Five at the table, the player at seat 4.
void fullTable(RoomFixture& f, Json extra = Json::object()) {
    // With the player at seat 4 the seat numbers and the spots on screen differ for each seat. At
    // seat 2 they would coincide, and a mix-up of the two would go unnoticed.
    f.logIn({player(A, 0), player(B, 1), player(C, 2), player(D, 3), player(ME, 4)}, std::move(extra));
    f.shell.headless().runFrames(2);
}

Json boots(std::initializer_list<long long> uids) {
    Json users = Json::array();
    // The balance is the one after the boot: the seats start at 5,000 and pay 100, which leaves
    // 4900. The pot then grows by 100 for each seated player listed.
    for (long long uid : uids) users.push_back({{"uid", uid}, {"money", 4900}, {"betNum", 100}});
    return {{"users", users}};
}

// A hand starts at the full table, dealt by seat 3.
void startFullHand(RoomFixture& f) {
    fullTable(f);
    // The dealer's seat has to be in the model before gameStart, because the deal takes its first
    // seat from there.
    f.model().setDSeatId(3);
    f.seats().gameStart(boots({A, B, C, D, ME}));
}

// The (seat, card) pairs in the order their card backs appear at the seats.
struct DealWatch {
    std::vector<std::pair<int, int>> order;
    std::set<std::pair<int, int>> seen;
    // Has to be called after each small step of time. Cards that appear between two calls are
    // recorded by seat and then card number, not by their real order, so the step must stay
    // shorter than the gap between two cards. The set keeps a card from being listed twice.
    void look(SeatManager& seats) {
        for (int seat = 0; seat < 5; ++seat)
            for (int n = 1; n <= 3; ++n)
                if (seats.getSeatByIndex(seat)->card(n)->isVisible() && seen.insert({seat, n}).second)
                    order.push_back({seat, n});
    }
};

}  // namespace

TEST(SeatsHand, TheTableTurnsSoThePlayerSitsAtTheBottomAndBackWhenHeStands) {
    RoomFixture f;
    fullTable(f);
    // Own seat 4: server seats 0 to 4 stand on spots 3, 4, 0, 1, 2.
    const int spots[] = {3, 4, 0, 1, 2};
    for (int seat = 0; seat < 5; ++seat) {
        SCOPED_TRACE(seat);
        auto* view = f.seats().getSeatByIndex(seat);
        EXPECT_EQ(view->getNowPos(), spots[seat]);
        EXPECT_EQ(view->getPosition(), RoomViewPosition::SeatPosition[static_cast<std::size_t>(spots[seat])]);
    }
    f.seats().standUp(ME);
    f.shell.headless().runFrames(2);
    // With no own seat there is no turn, so seat and spot carry the same number again.
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(f.seats().getSeatByIndex(seat)->getNowPos(), seat);
    EXPECT_TRUE(f.seats().getSeatByIndex(4)->sitDownMarkerVisible()) << "the emptied seat offers itself";
    EXPECT_EQ(f.model().getMSeatId(), -1);
}

TEST(SeatsHand, APlayerSeatedAgainWithoutStandingUpKeepsOneRecordAndOneSeat) {
    RoomFixture f;
    f.logIn({player(ME, 2)});
    f.seats().broadcastSitDown({{"uid", A}, {"seatId", 0}, {"money", 1000}, {"userinfo", "{}"}});
    // No stand-up comes between the two broadcasts, so the second one has to clear the first place
    // itself. Otherwise A would be recorded twice and seat 0 would go on showing him.
    f.seats().broadcastSitDown({{"uid", A}, {"seatId", 3}, {"money", 800}, {"userinfo", "{}"}});
    int records = 0;
    for (const auto& r : f.seats().players()) records += r.uid == A;
    EXPECT_EQ(records, 1);
    EXPECT_EQ(f.seats().querySeatIdByUid(A), 3);
    EXPECT_EQ(f.seats().getSeatByIndex(0)->getUid(), -1);
    EXPECT_EQ(f.seats().getSeatByIndex(3)->getUid(), A);
}

TEST(SeatsHand, FivePlayersAreDealtFromTheDealerOnInThreePassesOnTheTimeline) {
    RoomFixture f;
    startFullHand(f);
    auto& app = f.shell.headless();

    // The boots leave after half a second and land together; the pot then holds them all.
    app.advance(0.45);
    EXPECT_EQ(f.model().getTotalPots(), 0);
    EXPECT_EQ(f.seats().getSeatByIndex(0)->getMoneyText(), "5,000");
    app.advance(0.1);
    EXPECT_EQ(f.seats().getSeatByIndex(0)->getMoneyText(), "4,900");
    app.advance(0.3);
    EXPECT_EQ(f.model().getTotalPots(), 500);
    EXPECT_EQ(f.seats().dealCardsInFlight().size(), 15u);

    DealWatch watch;
    int steps = 0;
    // Steps of 10 ms keep the order exact, and the limit of 300 makes a deal that stalls fail at
    // the size check below instead of looping for good.
    for (; steps < 300 && watch.order.size() < 15; ++steps) {
        app.advance(0.01);
        watch.look(f.seats());
    }
    // The deal began as the boots landed (0.725 s). The last card lands when the eased progress
    // of its timeline first reaches the end of its flight (4.57 s of 5.37 s nominal): about 1.43 s in.
    EXPECT_NEAR(0.85 + steps * 0.01, 0.725 + 1.43, 0.08);
    const std::vector<int> seats = {3, 4, 0, 1, 2};
    ASSERT_EQ(watch.order.size(), 15u);
    for (std::size_t j = 0; j < 15; ++j) {
        SCOPED_TRACE(j);
        // For example j = 7 is the third card of the second pass: 7 % 5 = 2 gives seat 0, and 7 /
        // 5 + 1 gives its card 2.
        EXPECT_EQ(watch.order[j].first, seats[j % 5]);
        EXPECT_EQ(watch.order[j].second, static_cast<int>(j / 5) + 1);
    }
    // Under the back-out easing the last card's timeline (14 x 0.3 + 1.17 s nominal) is over after
    // 37 % of it: all card backs are gone long before the nominal end.
    app.advance(0.4);
    // 37 % of 5.37 s is about 1.99 s, so the flights end near 2.71 s on the clock. This check
    // falls at about 2.56 s and the next one at about 2.76 s, one on each side of it.
    EXPECT_FALSE(f.seats().dealCardsInFlight().empty());
    app.advance(0.2);
    EXPECT_TRUE(f.seats().dealCardsInFlight().empty());
}

// A fast player may fold before the deal has reached him three times: the cards still on their
// way land on nothing.
TEST(SeatsHand, ASeatThatFoldsDuringTheDealGetsNoMoreCards) {
    RoomFixture f;
    startFullHand(f);
    auto& app = f.shell.headless();
    app.advance(1.2);
    SeatView& folded = *f.seats().getSeatByIndex(3);
    // These two checks secure the premise, one card there and the third still to come. Were the
    // deal faster or slower, the test would stop here instead of passing without testing anything.
    ASSERT_TRUE(folded.card(1)->isVisible()) << "the deal has reached the seat once";
    ASSERT_FALSE(folded.card(3)->isVisible());
    f.seats().changeUserStateBySeatId(3, RedorevConst::USER_FOLD);
    f.seats().userfoldCard(3);
    // This takes the clock to 4.2 s, well after the last flight has ended, so no card is still on
    // its way when the seat is checked.
    app.advance(3);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(folded.card(n)->isVisible()) << n;
    EXPECT_TRUE(f.seats().getSeatByIndex(4)->card(3)->isVisible()) << "the others are dealt in full";
}

TEST(SeatsHand, TheDealSkipsABootWithoutASeatAndNeedsTwoPlayers) {
    struct Case {
        const char* what;
        Json start;
        int dealt;
        long long pot;
    };
    // Two seated players get 2 x 3 = 6 cards and the pot is 200: the boot of 999 adds neither
    // cards nor chips. A lone player's boot still goes in the pot, although nothing is dealt.
    const Case cases[] = {
        {"a boot of a player who left is left out; the others are dealt", boots({A, 999, ME}), 6, 200},
        {"one player in the hand gets no card", Json(), 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomFixture f;
        // A null start marks the case of the lone player, who needs a login of his own without A.
        if (c.start.is_null()) {
            f.logIn({player(ME, 2)});
            f.seats().gameStart(boots({ME}));
        } else {
            f.logIn({player(A, 0), player(ME, 2)});
            f.seats().gameStart(c.start);
        }
        f.shell.headless().advance(3.5);
        int shown = 0;
        for (int seat = 0; seat < 5; ++seat)
            for (int n = 1; n <= 3; ++n) shown += f.seats().getSeatByIndex(seat)->card(n)->isVisible();
        EXPECT_EQ(shown, c.dealt);
        EXPECT_EQ(f.model().getTotalPots(), c.pot);
    }
}

TEST(SeatsHand, BetsPileUpAtTheSeatAndShowTheLatestStake) {
    RoomFixture f;
    fullTable(f);
    auto& seats = f.seats();
    seats.userAddCoin(0, 250);
    auto* view = seats.getSeatByIndex(0);
    ASSERT_EQ(view->getCoins().size(), 3u) << "boot 100: 250 takes three chips";
    EXPECT_EQ(view->getBetText(), "Blind (250)");
    f.shell.headless().advance(0.4);
    // Seat 0 stands on spot 3 while the player sits at 4, so its pile is found by spot, not by
    // seat number. Each chip lies 5 higher than the one under it: 0, 5 and 10 above the base.
    const auto base = RoomViewPosition::MoveCoinBegin[3];
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(view->getCoins()[k]->getPosition(), (engine::Vec2{base.x, base.y + 5.0f * k}));

    // Once a player has seen his cards, his bets are labelled Chaal instead of Blind. The label is
    // chosen when the bet is made, so the mark has to come first.
    f.model().markUserSeeCard(Json(A));
    seats.userAddCoin(0, 900);
    EXPECT_EQ(view->getCoins().size(), 5u) << "never more than five chips";
    EXPECT_EQ(view->getBetText(), "Chaal (900)");
    seats.userAddCoin(0, 0);
    EXPECT_EQ(view->getBet(), 900) << "a zero stake changes nothing";
}

TEST(SeatsHand, ThePotGoesToTwoWinnersAndAWinnerWhoLeftDoesNotStopThem) {
    RoomFixture f;
    fullTable(f);
    auto& seats = f.seats();
    auto& app = f.shell.headless();
    f.model().setTotalPots(1200);
    seats.userAddCoin(0, 200);
    seats.userAddCoin(1, 200);
    app.advance(0.5);
    // 999 has no seat and stands between the two winners, so a loop that stopped at him would
    // leave B unpaid. C is listed too, but his negative winMoney makes him a loser.
    const Json over = {{"betAll", 1200},
                       {"users", Json::array({{{"uid", A}, {"money", 5600}, {"winMoney", 600}},
                                              {{"uid", 999}, {"money", 100}, {"winMoney", 100}},
                                              {{"uid", B}, {"money", 5300}, {"winMoney", 300}},
                                              {{"uid", C}, {"money", 4800}, {"winMoney", -200}}})}};
    seats.betCoinsToPool(over, 1);
    seats.dividePool(over);
    EXPECT_TRUE(seats.isDividePool());

    // Counted from the call, the checks fall at 0.95, 1.05, 1.45, 1.55 and 2.35 s: piles still
    // there, piles gone, pot still full, pot empty with the old balances, winners paid.
    app.advance(0.95);
    EXPECT_EQ(seats.getSeatByIndex(0)->getBetText(), "Blind (200)") << "the piles wait a second";
    app.advance(0.1);
    EXPECT_EQ(seats.getSeatByIndex(0)->getBet(), 0);
    app.advance(0.4);
    EXPECT_EQ(f.model().getTotalPots(), 1200);
    app.advance(0.1);
    EXPECT_EQ(f.model().getTotalPots(), 0) << "emptied at 1.5 s";
    EXPECT_EQ(seats.getSeatByIndex(0)->getMoneyText(), "5,000") << "balances change as the chips land";
    app.advance(0.8);
    EXPECT_EQ(seats.getSeatByIndex(0)->getMoneyText(), "5,600");
    EXPECT_EQ(seats.getSeatByIndex(1)->getMoneyText(), "5,300");
    // The winner effect's sparkle shows at each winner's seat, never at a loser's.
    auto sparkle = [&](int seat) {
        // A seat that has shown no winner effect may have no emitter yet, so the pointer is tested
        // before it is asked.
        const auto& e = seats.getSeatByIndex(seat)->emitter(4);
        return e && e->isVisible();
    };
    EXPECT_TRUE(sparkle(0));
    EXPECT_TRUE(sparkle(1));
    EXPECT_FALSE(sparkle(2));
    EXPECT_FALSE(seats.isDividePool());
    // No chip may stay behind in the shared node once the pot has been paid out.
    EXPECT_EQ(f.room->nodes.batchNode->getChildrenCount(), 0u);
}

TEST(SeatsHand, TheRevealTurnsTheListedHands) {
    const Json hand = Json::array({0x2E, 0x2D, 0x2C});
    struct Case {
        const char* what;
        std::vector<long long> listed;
        std::vector<int> faceUp;
    };
    // The expected values are seat numbers: A is at 0, B at 1 and the player at 4. A list with a
    // single entry is a case of its own, in which a hand is turned only if it is the player's.
    const Case cases[] = {
        {"every listed player with a seat", {A, B, ME}, {0, 1, 4}},
        {"one entry of another player: nothing", {A}, {}},
        {"one entry of the player: only his own", {ME}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomFixture f;
        fullTable(f);
        Json users = Json::array();
        for (long long uid : c.listed) users.push_back({{"uid", uid}, {"cards", hand}, {"cardType", 4}, {"winMoney", 0}});
        f.seats().gameOver({{"users", users}});
        std::vector<int> up;
        for (int seat = 0; seat < 5; ++seat)
            if (f.seats().getSeatByIndex(seat)->getIsShow()) up.push_back(seat);
        EXPECT_EQ(up, c.faceUp);
        for (int seat : c.faceUp) EXPECT_EQ(f.seats().getSeatByIndex(seat)->getShownCardType(), 4);
    }
}

TEST(SeatsHand, ALateJoinerSeesTheRunningHandAsItStands) {
    RoomFixture f;
    auto running = [](long long uid, int seat) { return player(uid, seat, RedorevConst::USER_PLAY); };
    Json players = Json::array({running(A, 0), running(B, 1), running(C, 3), running(ME, 4)});
    // The index is the place in the list, not the seat: players[3] is the player at seat 4, while
    // C at seat 3 is players[2] and keeps his defaults, neither seen nor folded.
    players[0]["isSeen"] = 1;
    players[0]["betNum"] = 200;
    players[1]["isFold"] = 1;
    players[3]["isSeen"] = 1;
    players[3]["betNum"] = 100;
    f.logInWith(players, {{"state", 1}, {"mCards", Json::array({0x2E, 0x1E, 0x0E})}, {"cardType", 5}});
    f.shell.headless().runFrames(2);
    auto& seats = f.seats();

    auto* own = seats.getSeatByIndex(4);
    EXPECT_TRUE(own->getIsShow()) << "the player had seen: his cards come face up at once";
    // Time for the turning of the cards to finish; getIsShow is already true before it, but the
    // faces are checked after.
    f.shell.headless().advance(0.5);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(own->card(n)->isVisible());
        EXPECT_FALSE(own->card(n)->isBack());
    }
    EXPECT_EQ(own->card(1)->getCard(), 0x2E);
    EXPECT_EQ(own->getShownCardType(), 5);

    auto* seen = seats.getSeatByIndex(0);
    EXPECT_TRUE(seen->seeCardSignVisible());
    EXPECT_FALSE(seen->getIsShow());
    EXPECT_TRUE(seen->card(3)->isVisible() && seen->card(3)->isBack());
    // A stake of 200 at a boot of 100 is rebuilt as two chips, and since A has seen his cards it
    // reads Chaal.
    EXPECT_EQ(seen->getCoins().size(), 2u);
    EXPECT_EQ(seen->getBetText(), "Chaal (200)");

    auto* folded = seats.getSeatByIndex(1);
    EXPECT_TRUE(folded->foldTextVisible());
    EXPECT_FALSE(folded->card(1)->isVisible());
    EXPECT_TRUE(folded->isHeadDark());

    // C has neither looked nor folded: his cards lie on the table, and no sign stands beside them.
    EXPECT_FALSE(seats.getSeatByIndex(3)->seeCardSignVisible());
    EXPECT_TRUE(seats.getSeatByIndex(3)->card(2)->isVisible());
    EXPECT_FALSE(own->seeCardSignVisible()) << "the player gets no seen sign of his own";
}

TEST(SeatsHand, AGoldTableShowsHundredths) {
    RoomFixture f(12000);
    // Amounts are whole numbers of hundredths: 150 is shown as 1.50 and 123456 as 1,234.56. Bets
    // follow the same rule, so 250 reads 2.50.
    f.logIn({player(A, 0, RedorevConst::USER_SEAT, 150), player(ME, 2, RedorevConst::USER_SEAT, 123456)});
    auto& seats = f.seats();
    EXPECT_EQ(seats.getSeatByIndex(0)->getMoneyText(), "1.50");
    EXPECT_EQ(seats.getSeatByIndex(2)->getMoneyText(), "1,234.56");
    seats.userAddCoin(0, 250);
    EXPECT_EQ(seats.getSeatByIndex(0)->getBetText(), "Blind (2.50)");
    seats.updateMoney(0, -5);
    EXPECT_EQ(seats.getSeatByIndex(0)->getMoneyText(), "1.50") << "a negative balance is not shown";

    // The player's own balance after a throw is gold here, never the chips.
    qz().PlayerManager->setMoney(777);
    // The one figure, 99000, goes both to the gold balance and to the player's seat, where it
    // reads 990.00.
    seats.showProp({{"uid", ME}, {"tuid", A}, {"money", 99000}, {"id", 2}});
    EXPECT_EQ(qz().PlayerManager->getGold(), 99000);
    EXPECT_EQ(qz().PlayerManager->getMoney(), 777);
    EXPECT_EQ(seats.getSeatByIndex(2)->getMoneyText(), "990.00");
}

// Another player's balance sits in the mini panel under his name; the player's own balance has a
// box of its own, larger, with no name, lower under the larger avatar.
TEST(SeatsHand, TheOwnBalanceHasItsOwnBoxAndOtherPlayersTheMiniPanel) {
    // Run at the chip table and at the gold table, because the same balance is written differently
    // at each. The label is compared with getMoneyText for that reason, not with a fixed text.
    for (int gameId : {2000, 12000}) {
        SCOPED_TRACE(gameId);
        RoomFixture f(gameId);
        f.logIn({player(A, 0, RedorevConst::USER_SEAT, 15000), player(ME, 2, RedorevConst::USER_SEAT, 19900)});
        auto& seats = f.seats();
        SeatView& other = *seats.getSeatByIndex(0);
        SeatView& own = *seats.getSeatByIndex(2);

        EXPECT_TRUE(other.miniInfoPanel()->isVisible());
        // Another player's seat has no such box at all, so the pointer is null and not merely a
        // hidden node.
        EXPECT_EQ(other.ownMoneyBox(), nullptr);
        ASSERT_NE(other.miniInfoPanel()->getChildByName("miniInfoBg"), nullptr);

        EXPECT_FALSE(own.miniInfoPanel()->isVisible()) << "the own seat shows no name";
        ASSERT_NE(own.ownMoneyBox(), nullptr);
        EXPECT_TRUE(own.ownMoneyBox()->isVisible());
        EXPECT_EQ(own.ownMoneyBox()->getPosition(), (engine::Vec2{0, -110}));
        EXPECT_FLOAT_EQ(own.ownMoneyBox()->getScale(), 1);
        auto amount = std::dynamic_pointer_cast<engine::Label>(own.ownMoneyBox()->getChildByName("mMoney"));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->getString(), own.getMoneyText());
        EXPECT_FLOAT_EQ(amount->getFontSize(), 30);
        // The amount stays inside its box.
        EXPECT_LE(amount->getBoundingBox().getMaxX(), own.ownMoneyBox()->getContentSize().width);

        seats.updateMoney(2, 25000);
        // The label was fetched before the update, so this also shows that its text is changed in
        // place and the label is not replaced by a new one.
        EXPECT_EQ(amount->getString(), own.getMoneyText()) << "the box follows the balance";
        own.standUp();
        // After standing up the box still exists but is hidden, unlike at a seat that never had
        // one.
        EXPECT_FALSE(own.ownMoneyBox()->isVisible());
    }
}
