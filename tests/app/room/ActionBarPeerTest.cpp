// What the action bar, the see button, the tip and the side-show answer send, against the local
// peer's dealer: the client sends what was tapped and lets the dealer decide.
#include <gtest/gtest.h>

#include "PeerRoad.h"
#include "app/module/redorevroom/RoomManager.h"

using namespace rdv;
using roomtest::ME;
using P = SocketProtocol;

namespace {

struct BarAtTable : roomtest::PeerRoad {
    RoomManager& bar() { return *room()->getController().ctx().roomManager; }
    RoomInfo& model() { return RoomInfo::getInstance(); }
    bool tap(const char* name) {
        const bool hit = app().tap(name);
        app().advance(0.5);  // past the double-tap guard
        return hit;
    }
    // Waits until the dealer has received n requests of the command.
    bool got(int cmd, std::size_t n) {
        return until([&] { return received(cmd).size() >= n; });
    }
};

Json sent(int cmd, Json fields) {
    fields["cmd"] = cmd;
    return fields;
}

}  // namespace

TEST(ActionBarAtTheDealer, EachButtonSendsWhatItSaysAndTheDealerDecides) {
    BarAtTable t;
    ASSERT_TRUE(t.seatAtChipTable());
    // The table counts down to its first hand as the player sits, and a countdown clears the
    // table, the bar with it: the bar comes up after it.
    ASSERT_TRUE(t.until([&] { return !t.sentToMe(P::SVR_REDOREV_COUNTDOWN).empty(); }));
    ASSERT_TRUE(t.dispatched([&] { return t.room()->getController().packetQueue().packets().empty(); }));
    t.model().calcMyCurRoundBetInfo(false, 100);
    t.model().setShowPermission(0);
    t.bar().showOperBtn({{"vsNum", 0}, {"isSeen", false}});
    t.app().advance(0.7);

    // Blind, then raise: the amounts the model holds at the moment of the tap.
    ASSERT_TRUE(t.tap("operBtn3"));
    t.model().calcMyCurRoundBetInfo(true, 100);
    ASSERT_TRUE(t.tap("operBtn4"));
    ASSERT_TRUE(t.got(P::CLI_REDOREV_ACTION, 2));
    auto actions = t.received(P::CLI_REDOREV_ACTION);
    EXPECT_EQ(actions[0], sent(P::CLI_REDOREV_ACTION, {{"uid", ME}, {"ptype", 2}, {"money", 100}}));
    EXPECT_EQ(actions[1], sent(P::CLI_REDOREV_ACTION, {{"uid", ME}, {"ptype", 2}, {"money", 400}}));
    // No hand runs yet: the dealer refuses both, and the bar stays up.
    ASSERT_TRUE(t.until([&] { return t.sentToMe(P::SVR_REDOREV_ACTION).size() >= 2; }));
    for (const auto& reply : t.sentToMe(P::SVR_REDOREV_ACTION)) EXPECT_NE(reply.value("ret", 0), 0);
    EXPECT_TRUE(t.bar().operBtn[1]->isVisible());

    // The show button sends only while the model allows a show or a side show.
    ASSERT_TRUE(t.tap("operBtn2"));
    t.model().setShowPermission(1);
    t.bar().updateShowBtnStatus(1);
    ASSERT_TRUE(t.tap("operBtn2"));
    ASSERT_TRUE(t.got(P::CLI_REDOREV_VS_USER, 1));
    EXPECT_EQ(t.received(P::CLI_REDOREV_VS_USER), std::vector<Json>{sent(P::CLI_REDOREV_VS_USER, {{"uid", ME}})});

    ASSERT_TRUE(t.tap("seeCardBtn"));
    ASSERT_TRUE(t.got(P::CLI_REDOREV_SEE_CARD, 1));
    EXPECT_EQ(t.received(P::CLI_REDOREV_SEE_CARD).front(), sent(P::CLI_REDOREV_SEE_CARD, {{"uid", ME}}));

    ASSERT_TRUE(t.tap("heart"));
    ASSERT_TRUE(t.got(P::CLI_REWAED_DEALER, 1));
    EXPECT_EQ(t.received(P::CLI_REWAED_DEALER).front(),
              sent(P::CLI_REWAED_DEALER, {{"uid", ME}, {"fee", t.model().getSmallBet()}}));

    t.bar().respVsUser(true);
    t.bar().respVsUser(false);
    ASSERT_TRUE(t.got(P::CLI_REDOREV_VS_USER_REP, 2));
    auto answers = t.received(P::CLI_REDOREV_VS_USER_REP);
    EXPECT_EQ(answers[0], sent(P::CLI_REDOREV_VS_USER_REP, {{"uid", ME}, {"op", 0}}));
    EXPECT_EQ(answers[1], sent(P::CLI_REDOREV_VS_USER_REP, {{"uid", ME}, {"op", 1}}));

    // Fold, tapped while the bar slides out, still goes.
    t.bar().hideOperBtn();
    t.app().advance(0.3);
    ASSERT_TRUE(t.tap("operBtn1"));
    ASSERT_TRUE(t.got(P::CLI_REDOREV_ACTION, 3));
    EXPECT_EQ(t.received(P::CLI_REDOREV_ACTION).back(), sent(P::CLI_REDOREV_ACTION, {{"uid", ME}, {"ptype", 1}, {"money", 0}}));
}

TEST(ActionBarAtTheDealer, TwoTapsSendOnceWithinTheGuardAndTwiceAfterIt) {
    BarAtTable t;
    ASSERT_TRUE(t.seatAtChipTable());
    t.model().calcMyCurRoundBetInfo(false, 100);
    t.bar().showOperBtn({{"vsNum", 0}, {"isSeen", false}});
    t.app().advance(0.7);

    ASSERT_TRUE(t.app().tap("operBtn3"));
    t.app().advance(0.05);
    ASSERT_TRUE(t.app().tap("operBtn3"));
    t.app().advance(0.5);
    ASSERT_TRUE(t.app().tap("operBtn3"));
    ASSERT_TRUE(t.got(P::CLI_REDOREV_ACTION, 2));
    // Both answered, so nothing else is on its way.
    ASSERT_TRUE(t.until([&] { return t.sentToMe(P::SVR_REDOREV_ACTION).size() >= 2; }));
    EXPECT_EQ(t.received(P::CLI_REDOREV_ACTION).size(), 2u);
}
