// The table's seats as the room's messages fill and empty them, and the flag that says whether the
// player takes part in the running hand (which the leave confirmation and the back key read).
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include <functional>

#include "app/module/redorevroom/RoomEntryHandlers.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "support/LogCapture.h"
#include "app/common/Const.h"
#include "app/manager/TopTipManager.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;
using roomtest::player;
using roomtest::RoomFixture;
using P = SocketProtocol;

namespace {

constexpr long long OTHER = 501;
constexpr long long THIRD = 502;

// The type 1 marks the action as a fold, and it carries no bet.
Json fold(long long uid) { return packet(P::SVR_REDOREV_BROADCAST_ACTION, {{"uid", uid}, {"ptype", 1}, {"betMoney", 0}}); }
// Lists OTHER and the player whether or not the player has a seat. That lets the watching test
// show that being named in a start is not enough to be in the hand.
Json start() {
    return packet(P::SVR_REDOREV_GAME_START,
                  {{"dSeatId", 0}, {"users", Json::array({{{"uid", OTHER}, {"money", 900}, {"betNum", 100}},
                                                          {{"uid", ME}, {"money", 900}, {"betNum", 100}}})}});
}
Json over() { return packet(P::SVR_REDOREV_GAME_OVER, {{"betAll", 200}, {"users", Json::array()}}); }

}  // namespace

TEST(RoomSeats, ThePlayersOwnSeatDecidesWhetherThePlayerIsInTheHand) {
    RoomFixture f;
    // The steps run in order on one fixture, so each starts from the state the previous one left.
    // A null message means that nothing is sent and only the wait, if there is one, takes effect.
    struct Step {
        const char* what;
        Json message;
        double wait;  // seconds after it
        bool inHand;
    };
    // A fold ends the player's part by either route, the broadcast or the reply to the player's
    // own action, while a refused action with ret 3 changes nothing. After the game over the flag
    // must stay set while the result is shown: it still holds at 0.7 seconds and is gone 0.2
    // later, at 0.9 in all.
    const Step steps[] = {
        {"seated between hands", Json(), 0, false},
        {"the hand starts", start(), 0, true},
        {"another player folds", fold(OTHER), 0, true},
        {"the player's fold as the table sees it", fold(ME), 0, false},
        {"the next hand", start(), 0, true},
        {"the reply to the player's own fold", packet(P::SVR_REDOREV_ACTION, {{"ret", 0}, {"ptype", 1}}), 0, false},
        {"the next hand", start(), 0, true},
        {"a refused bet", packet(P::SVR_REDOREV_ACTION, {{"ret", 3}}), 0, true},
        {"its result, still on screen", over(), 0.7, true},
        {"everybody sits out once the result is shown", Json(), 0.2, false},
        {"the next hand", start(), 0, true},
        {"the server stands the player up", packet(P::SVR_REDOREV_STAND_UP, {{"uid", ME}, {"seatId", 2}}), 0, false},
    };
    f.logIn({player(OTHER, 0), player(ME, 2)});
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.message.is_null()) f.handle(step.message);
        if (step.wait > 0) f.shell.headless().advance(step.wait);
        EXPECT_EQ(RedorevConst::isMeInGames, step.inHand);
    }
    // Being stood up by the server also clears the player's own seat id, not just the flag.
    EXPECT_EQ(f.model().getMSeatId(), -1);

    // Back into a running hand after a reconnection, then gone from the table.
    f.logIn({player(OTHER, 0, RedorevConst::USER_PLAY), player(ME, 2, RedorevConst::USER_PLAY)}, {{"state", 1}});
    // No start message follows a reconnection, so the login reply must set the flag by itself,
    // from the table's state of 1 and the player's record marked as playing.
    EXPECT_TRUE(RedorevConst::isMeInGames);
    EXPECT_FALSE(RedorevConst::isFinalGame);
    f.handle(packet(P::SVR_REDOREV_BROADCAST_LEAVE, {{"uid", ME}, {"seatId", 2}}));
    EXPECT_FALSE(RedorevConst::isMeInGames);
}

TEST(RoomSeats, AWatchingPlayerIsNeverInTheHand) {
    RoomFixture f;
    // The player is missing from the records, which is what makes this a watcher.
    f.logIn({player(OTHER, 0), player(THIRD, 1)});
    f.handle(start());
    EXPECT_FALSE(RedorevConst::isMeInGames);
    EXPECT_EQ(f.model().getMSeatId(), -1);
    // The same start does put the seated player into play, so the flag stayed false for want of a
    // seat and not because the message was ignored.
    EXPECT_EQ(f.seats().getSeatByServerSeatId(0)->getUState(), RedorevConst::USER_PLAY);
}

TEST(RoomSeats, ATableLoginRebuildsTheTableFromTheReplyAlone) {
    RoomFixture f;
    // Seats somebody before the login, so that a login which merely added its players to the old
    // ones would be caught below.
    f.handle(packet(P::SVR_REDOREV_BROADCAST_DOWN, {{"uid", THIRD}, {"seatId", 4}, {"money", 800}}));
    // A running hand in which the player has seen: the reply's running-hand records go over its
    // players, the player's by its uid given as text.
    f.logIn({player(OTHER, 0, RedorevConst::USER_PLAY, 3000), player(ME, 3, RedorevConst::USER_PLAY, 4000)},
            {{"state", 1},
             {"level", 2003},
             {"mCards", {0x3E, 0x2E, 0x1E}},
             {"cardType", 5},
             {"users", Json::array({{{"uid", std::to_string(ME)}, {"isFold", 0}, {"isSeen", 1}, {"betNum", 200}},
                                    {{"uid", OTHER}, {"isFold", 1}, {"isSeen", 0}, {"betNum", 100}}})}});

    RoomInfo& model = f.model();
    EXPECT_EQ(model.getMSeatId(), 3);
    // The running-hand record names the player by text and the model is asked by number, so this
    // holds only if both forms are matched as one uid. OTHER has isSeen 0 and must not be listed.
    EXPECT_TRUE(model.isUserSeeCard(ME));
    EXPECT_FALSE(model.isUserSeeCard(OTHER));
    EXPECT_EQ(model.getMCards(), (std::vector<int>{0x3E, 0x2E, 0x1E}));
    EXPECT_EQ(model.getMCardType(), 5);
    // The test passes no small bet or limits of its own, so these values come from the reply that
    // logIn supplies.
    EXPECT_EQ(model.getSmallBet(), 100);
    EXPECT_EQ(model.getTableInfo(), (RoomInfo::TableInfo{100, 4, 102400, 12800}));
    EXPECT_EQ(qz().Const->level, 2003);

    EXPECT_EQ(f.seats().querySeatIdByUid(THIRD), -1) << "the earlier sit-down is not part of this table";
    // An empty seat is reported as a null view, while an unknown uid gives -1. Callers have to
    // check for null before using the view.
    EXPECT_EQ(f.seats().getSeatByServerSeatId(4), nullptr);
    SeatView* other = f.seats().getSeatByServerSeatId(0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getUid(), OTHER);
    EXPECT_EQ(other->getMoney(), 3000);
    EXPECT_TRUE(f.seats().getSeatByServerSeatId(3)->isOwnSeat());

    // A reply whose players lack the player: the player watches.
    f.logIn({player(OTHER, 0)});
    // The own seat id was 3 after the first login. It must be taken back and not left over when
    // the new reply does not name the player.
    EXPECT_EQ(model.getMSeatId(), -1);
    EXPECT_FALSE(RedorevConst::isMeInGames);
}

TEST(RoomSeats, PlayersSitDownAndStandUpOnTheirServerSeats) {
    RoomFixture f;
    f.logIn({player(OTHER, 0)});
    f.handle(packet(P::SVR_REDOREV_BROADCAST_DOWN,
                    {{"uid", THIRD}, {"seatId", 1}, {"money", 800}, {"gold", 0}, {"userinfo", "{}"}, {"state", 0}}));
    // Seat ids run from 0 to UserNum - 1, so 7 has no place at this table and the broadcast is
    // dropped whole: its uid must not be recorded either.
    f.handle(packet(P::SVR_REDOREV_BROADCAST_DOWN, {{"uid", 503}, {"seatId", 7}, {"money", 800}}));
    EXPECT_EQ(f.seats().getSeatByServerSeatId(1)->getMoney(), 800);
    EXPECT_EQ(f.seats().querySeatIdByUid(503), -1) << "a seat off the table is ignored";

    // The player's own sit-down: the seat, the player's uid and profile on it.
    f.handle(packet(P::SVR_REDOREV_REQUEST_SEAT, {{"ret", 0}, {"seatId", 2}, {"money", 2500}, {"carry", 2000}}));
    // The reply holds neither uid nor profile, so the room has to fill both in for the player. The
    // seat shows the money, 2500, and not the carry of 2000.
    EXPECT_EQ(f.model().getMSeatId(), 2);
    SeatView* mine = f.seats().getSeatByServerSeatId(2);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->isOwnSeat());
    EXPECT_EQ(mine->getMoney(), 2500);
    ASSERT_NE(f.seats().queryUser(ME), nullptr);
    EXPECT_FALSE(f.seats().queryUser(ME)->userinfo.empty());

    // Standing up must clear both the view and the record, since seats are looked up by seat id as
    // well as by uid.
    f.handle(packet(P::SVR_REDOREV_STAND_UP, {{"uid", THIRD}, {"seatId", 1}}));
    EXPECT_EQ(f.seats().getSeatByServerSeatId(1), nullptr);
    EXPECT_EQ(f.seats().querySeatIdByUid(THIRD), -1);

    // The player's own stand-up carries the balance.
    f.model().setMCards({0x3E, 0x2E, 0x1E});
    // Unlike the broadcast, this reply names no uid and no seat, so the seat to empty is the one
    // the model holds as the player's own. The cards set just before must go with it, and the
    // money is written to the player's record.
    f.handle(packet(P::SVR_REDOREV_REQ_STAND, {{"ret", 0}, {"money", 4321}, {"carry", 0}}));
    EXPECT_EQ(qz().PlayerManager->getMoney(), 4321);
    EXPECT_EQ(f.model().getMSeatId(), -1);
    EXPECT_TRUE(f.model().getMCards().empty());
    EXPECT_EQ(f.seats().getSeatByServerSeatId(2), nullptr);
}

TEST(RoomSeats, SeatRefusalsTellThePlayerWhy) {
    RoomFixture f;
    f.logIn({player(OTHER, 0)});
    f.handle(packet(P::SVR_REDOREV_REQUEST_SEAT, {{"ret", 15}}));
    // Stops the test here when no tip is up, because the next line reads through the result.
    ASSERT_TRUE(qz().TopTipManager->current());
    EXPECT_EQ(qz().TopTipManager->current()->text, poker().LangUtil->getText("REDOREV", "TOO_MUCH_MONEY"));
    EXPECT_EQ(f.model().getMSeatId(), -1);
    EXPECT_EQ(f.seats().querySeatIdByUid(ME), -1);
}

TEST(RoomSeats, SeatIdsOutsideTheTableAreRefusedWithALogLineWhereverTheyCome) {
    testsupport::LogCapture logs;
    rdv::settings::DEBUG = Logger::LEVEL_WARN;
    // A case is a function and not a message, since some cases need a login before the bad seat id
    // can be sent.
    struct Case {
        const char* name;
        std::function<void(RoomFixture&)> send;
    };
    // The cases cover both ends of the range, 8 above and -3 below, over three routes: the login
    // reply, the player's own sit-down reply and the broadcast to the table.
    const Case cases[] = {
        {"own seat 8 in a table login",
         [](RoomFixture& f) { f.logIn({player(OTHER, 0), player(ME, 8)}); }},
        {"a player at -3 in a table login",
         [](RoomFixture& f) { f.logIn({player(OTHER, -3), player(ME, 1)}); }},
        {"own sit-down reply at seat 8",
         [](RoomFixture& f) {
             f.logIn({player(OTHER, 0)});
             f.handle(packet(P::SVR_REDOREV_REQUEST_SEAT, {{"ret", 0}, {"seatId", 8}, {"money", 2500}}));
         }},
        {"a sit-down broadcast at -3",
         [](RoomFixture& f) {
             f.logIn({player(OTHER, 0), player(ME, 1)});
             f.handle(packet(P::SVR_REDOREV_BROADCAST_DOWN, {{"uid", THIRD}, {"seatId", -3}, {"money", 800}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the refusal logged by an earlier case would satisfy the check for a later
        // one that logged nothing.
        logs.lines.clear();
        RoomFixture f;
        c.send(f);
        f.shell.headless().runFrames(2);
        EXPECT_TRUE(logs.contains("outside the table"));
        // Either a real seat or -1 is accepted, because some cases leave the player seated at 1
        // and others without a seat. What must not be stored is the refused number itself.
        EXPECT_TRUE(RedorevUtil::isTableSeat(f.model().getMSeatId()) || f.model().getMSeatId() == -1);
        // A record may carry -1 for having no seat, so that is the lower bound here, not 0.
        for (const auto& record : f.seats().players()) EXPECT_GE(record.seatId, -1) << record.uid;
        for (const auto& record : f.seats().players()) EXPECT_LT(record.seatId, RedorevConst::UserNum) << record.uid;
        // Every seat view stands on one of the five places.
        for (int seat = 0; seat < RedorevConst::UserNum; ++seat) {
            const int spot = f.seats().getSeatByIndex(seat)->getNowPos();
            EXPECT_TRUE(RedorevUtil::isTableSeat(spot)) << seat;
        }
        // A turn and a bubble at the refused seat's owner change nothing and index nothing.
        f.handle(packet(P::SVR_REDOREV_BROADCAST_BET, {{"uid", ME}, {"time", 5}, {"blindBet", 100}, {"vsNum", 0}}));
        f.handle(packet(P::SVR_SEND_CHAT, {{"uid", THIRD}, {"message", "hi"}}));
        // Lets half a second of timed work started by the turn and the chat run while the fixture
        // still exists, so trouble that shows up late still falls within this case.
        f.shell.headless().advance(0.5);
    }
}
