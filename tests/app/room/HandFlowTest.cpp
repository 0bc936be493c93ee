// A hand as the room's messages play it, handed straight to the dispatch: the turn and what it
// offers, the player's own actions and their replies, seeing the cards, the result with its delay,
// the show and the side show from every side, and a table login into a running hand.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/HandFlowHandlers.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/ShowHandlers.h"
#include "app/module/redorevroom/popup/SideShowVsPopup.h"
#include "app/common/MoneyUtil.h"
#include "app/popup/PopupKit.h"
#include "app/common/Audio.h"
#include "engine/audio/SilentAudioEngine.h"
#include "app/manager/PopupManager.h"

#include <algorithm>

using namespace rdv;
using roomtest::ME;
using roomtest::packet;
using roomtest::player;
using P = SocketProtocol;

namespace {

constexpr long long LEFT = 501;   // seat 0
constexpr long long RIGHT = 502;  // seat 1
// The server's seat number, as used in the messages and by seat() below, not a position on the
// screen.
constexpr int MY_SEAT = 2;

std::string text(const char* key) { return PopupKit::text("REDOREV", key); }

// Walks the tree parent first and children in order, so the texts come out in drawing-tree order.
// The cast is unchecked: the name operMsgText must belong to labels only.
void collectTexts(const engine::Node& node, std::vector<std::string>& out) {
    if (node.getName() == "operMsgText") out.push_back(static_cast<const engine::Label&>(node).getString());
    for (const auto& child : node.getChildren()) collectTexts(*child, out);
}

// A three-player hand that is already dealt, with no turn given yet. Each player has paid 100 and
// holds 4900, so the pot begins at 300. Messages go through handle(), which acts at once, and
// timed effects move only when a test calls advance().
struct Hand : roomtest::RoomFixture {
    Hand() {
        // LEFT's nickname matters later: the winner tip of the side show is built from it.
        logIn({player(LEFT, 0, RedorevConst::USER_SEAT, 5000, "Ravi"), player(RIGHT, 1), player(ME, MY_SEAT)});
        handle(packet(P::SVR_REDOREV_GAME_START,
                      {{"dSeatId", 0},
                       {"users", Json::array({{{"uid", LEFT}, {"money", 4900}, {"betNum", 100}},
                                              {{"uid", RIGHT}, {"money", 4900}, {"betNum", 100}},
                                              {{"uid", ME}, {"money", 4900}, {"betNum", 100}}})}}));
        // Lets the deal finish, so that no flying card or late end of the deal disturbs the test
        // that follows.
        advance(4);
    }
    RoomManager& bar() { return *ctx().roomManager; }
    SeatView& seat(int s) { return *seats().getSeatByServerSeatId(s); }
    void advance(double s) { shell.headless().advance(s); }
    // By default nothing can be shown (vsNum 0), the blind is 100 and the ring runs for 15 s.
    void turn(long long uid, int vsNum = 0, long long blind = 100, int time = 15) {
        handle(packet(P::SVR_REDOREV_BROADCAST_BET, {{"uid", uid}, {"time", time}, {"blindBet", blind}, {"vsNum", vsNum}}));
    }
    // The operation bubbles now over the table.
    std::vector<std::string> bubbles() {
        std::vector<std::string> out;
        collectTexts(*room, out);
        return out;
    }
    // The fold button speaks for the whole bar. It stays visible during the slide out, so tests
    // that expect the bar gone first advance past SLIDE_OUT_TIME.
    bool barShown() { return bar().operBtn[1]->isVisible(); }
    // Gives the first side-show dialog among the open popups, or nullptr when none is open.
    std::shared_ptr<SideShowVsPopup> dialog() {
        for (const auto& entry : qz().PopupManager->getPopups())
            if (auto d = std::dynamic_pointer_cast<SideShowVsPopup>(entry.popup)) return d;
        return nullptr;
    }
    // A request from src to dest: isForce 1 is a show, which asks nobody, and 0 is a side show
    // that dest has to answer.
    static Json vsRequest(long long src, long long dest, int isForce, Json extra = Json::object()) {
        Json m = {{"srcUid", src}, {"destUid", dest}, {"money", 4000}, {"fee", 200}, {"isForce", isForce},
                  {"leftOperSec", 10}, {"betAll", 900}};
        // Fields in extra replace the defaults of the same name, so {"money", 1500} overrides the
        // 4000 above.
        for (const auto& [k, v] : extra.items()) m[k] = v;
        return packet(P::SVR_REDOREV_BROADCAST_VS_USER, m);
    }
    // The table's word on the answer: op 0 agrees and op 1 refuses. winUid counts for an agreed
    // side show; the refusal below passes 0.
    static Json vsAnswer(long long uid, int op, long long winUid) {
        return packet(P::SVR_REDOREV_BROADCAST_VS_USER_REP, {{"ret", 0}, {"uid", uid}, {"op", op}, {"winUid", winUid}});
    }
};

}  // namespace

TEST(HandFlow, TheOwnTurnOffersWhatItsVsNumAllowsAndItsRingRunningOutTakesTheBarAway) {
    struct Case {
        int vsNum;
        bool enabled;
        const char* label;
    };
    // Each row gets a new hand, so neither the ring nor the bar of the row before is still
    // running.
    for (const Case& c : {Case{0, false, "SIDE_SHOW"}, Case{1, true, "SIDE_SHOW"}, Case{2, true, "SHOW"}}) {
        SCOPED_TRACE(c.vsNum);
        Hand f;
        f.turn(ME, c.vsNum);
        f.advance(0.7);
        EXPECT_TRUE(f.barShown());
        EXPECT_EQ(f.bar().operBtn[2]->isEnabled(), c.enabled);
        EXPECT_EQ(f.bar().operBtn[2]->getLabel()->getString(), text(c.label));
        EXPECT_EQ(f.bar().operBtn[3]->getLabel()->getString(), text("BLIND") + " 100");
        EXPECT_TRUE(f.bar().seeCardBtn->isVisible());
        EXPECT_TRUE(f.seat(MY_SEAT).isCountingDown());
        // With the 0.7 s already run, the ring ends 14.3 s into this step, which leaves the slide
        // out its full time and 0.7 s to spare.
        f.advance(15 + RoomManager::SLIDE_OUT_TIME);
        EXPECT_FALSE(f.barShown()) << "the ring ran out";
    }
}

TEST(HandFlow, AnotherPlayersTurnLightsTheirSeatAndTheirActionStopsTheRing) {
    Hand f;
    f.turn(LEFT);
    EXPECT_TRUE(f.seat(0).isCountingDown());
    EXPECT_FALSE(f.barShown());
    // ptype 2 is a bet and 1 a fold, in the table's broadcast as in the player's own reply.
    f.handle(packet(P::SVR_REDOREV_BROADCAST_ACTION,
                    {{"uid", LEFT}, {"ptype", 2}, {"betMoney", 200}, {"money", 4700}, {"betAll", 500}}));
    EXPECT_FALSE(f.seat(0).isCountingDown());
    // The pot is taken from the message's betAll: the 300 paid at the start and this bet of 200.
    EXPECT_EQ(f.model().getTotalPots(), 500);
    f.turn(RIGHT);
    f.handle(packet(P::SVR_REDOREV_BROADCAST_ACTION, {{"uid", RIGHT}, {"ptype", 1}, {"betMoney", 0}, {"betAll", 500}}));
    EXPECT_EQ(f.seat(1).getUState(), RedorevConst::USER_FOLD);
    // No engine time passes between the two actions, so this also rules out a bubble still up from
    // LEFT's bet.
    EXPECT_EQ(f.bubbles(), std::vector<std::string>{text("FOLD")});
    // A uid without a seat changes no seat; the pot still follows.
    f.handle(packet(P::SVR_REDOREV_BROADCAST_ACTION, {{"uid", 777}, {"ptype", 2}, {"betMoney", 100}, {"betAll", 600}}));
    // The unknown uid must not stop the handler before the pot is updated from betAll.
    EXPECT_EQ(f.model().getTotalPots(), 600);
}

TEST(HandFlow, TheOwnFoldTakesTheBarTheSeeButtonAndTheWarningAwayAndEndsTheOwnHand) {
    Hand f;
    // The icon is put up by hand, so that the fold has something to take away.
    f.seats().showWarnIcon();
    f.turn(ME);
    f.advance(0.7);
    f.handle(packet(P::SVR_REDOREV_ACTION, {{"ret", 0}, {"ptype", 1}, {"betMoney", 0}, {"money", 4900}, {"betAll", 300}}));
    // Covers the slide out, after which the buttons are really hidden and not only on their way.
    f.advance(1.7);
    EXPECT_FALSE(f.barShown());
    EXPECT_FALSE(f.bar().seeCardBtn->isVisible());
    EXPECT_FALSE(f.seats().warnIconShown());
    EXPECT_FALSE(f.seat(MY_SEAT).isCountingDown());
    EXPECT_FALSE(RedorevConst::isMeInGames) << "leaving asks no more";
    // The table's broadcast of the same fold folds nothing again.
    const std::size_t flying = f.room->nodes.animNode->getChildrenCount();
    f.handle(packet(P::SVR_REDOREV_BROADCAST_ACTION, {{"uid", ME}, {"ptype", 1}, {"betMoney", 0}, {"betAll", 300}}));
    EXPECT_EQ(f.room->nodes.animNode->getChildrenCount(), flying);
    // The first bubble is still up, so a second fold handled in full would make two entries here.
    EXPECT_EQ(f.bubbles(), std::vector<std::string>{text("FOLD")});
}

TEST(HandFlow, OwnBetsWarnOfALowBalanceAndALaterSafeBalanceTakesTheIconAway) {
    Hand f;
    f.turn(ME, 0, 1000);  // blind: chaal 1000, raise 2000; the chaal limit is 12800
    auto bet = [&](long long money) {
        f.handle(packet(P::SVR_REDOREV_ACTION, {{"ret", 0}, {"ptype", 2}, {"betMoney", 1000}, {"money", money}, {"betAll", 1300}}));
    };
    // At a blind of 1000 a balance of 3000 counts as low and 4000 does not. The test pins the
    // border only to somewhere between the two.
    bet(3000);
    EXPECT_TRUE(f.seats().warnIconShown());
    f.advance(RoomManager::SLIDE_OUT_TIME + 0.1);
    // An accepted bet takes the bar away through its reply alone, without waiting for the table's
    // broadcast.
    EXPECT_FALSE(f.barShown());
    // The icon is judged again on each own bet, even without a new turn in between, and goes once
    // the balance suffices.
    bet(4000);
    EXPECT_FALSE(f.seats().warnIconShown());
    // Another refusal than a low balance leaves the bar as it is.
    f.turn(ME);
    f.advance(0.7);
    // A refusal has no amounts in it, only ret. The player may still act, so the bar must outlast
    // the slide-out time that follows.
    f.handle(packet(P::SVR_REDOREV_ACTION, {{"ret", 2}}));
    f.advance(1.7);
    EXPECT_TRUE(f.barShown());
}

TEST(HandFlow, SeeingTheCardsBeforeTheFirstTurnLeavesTheAmountsForThatTurn) {
    Hand f;
    // No blind bet in the model stands for a hand whose first turn has not come; there is nothing
    // yet to double.
    f.model().setBlindBet(std::nullopt);
    const std::string before = f.bar().operBtn[3]->getLabel()->getString();
    f.handle(packet(P::SVR_REDOREV_SEE_CARD, {{"mCards", {0x1C, 0x2C, 0x3C}}, {"cardType", 6}, {"vsNum", 1}}));
    // Without a blind the bet label must keep its text, where a calculation would have shown a
    // made-up amount.
    EXPECT_EQ(f.bar().operBtn[3]->getLabel()->getString(), before);
    EXPECT_FALSE(f.bar().seeCardBtn->isVisible());
    EXPECT_EQ(f.model().getMCards(), (std::vector<int>{0x1C, 0x2C, 0x3C}));
    // The look still records the cards and the permission from vsNum 1, so the first turn can use
    // them.
    EXPECT_TRUE(f.model().isMCanSideShow());
    EXPECT_EQ(f.bubbles(), std::vector<std::string>{text("SEE")});
    // From the turn on, a look doubles the amounts at once.
    f.turn(ME, 0, 100);
    f.handle(packet(P::SVR_REDOREV_SEE_CARD, {{"mCards", {0x1C, 0x2C, 0x3C}}, {"cardType", 6}, {"vsNum", 2}}));
    // The turn set the blind to 100, so the same message now gives 200 at once, and vsNum 2 turns
    // the side show into a show.
    EXPECT_EQ(f.bar().operBtn[3]->getLabel()->getString(), text("CHAAL") + " 200");
    EXPECT_EQ(f.bar().operBtn[2]->getLabel()->getString(), text("SHOW"));
}

TEST(HandFlow, AGameOverAtThePotLimitTipsAtOnceAndMovesTheChipsOnlyAfterItsDelay) {
    Hand f;
    const Json over = packet(P::SVR_REDOREV_GAME_OVER,
                             {{"betAll", 102400},
                              {"users", Json::array({{{"uid", ME}, {"money", 100000}, {"winMoney", 102400},
                                                      {"cards", {0x1C, 0x2C, 0x3C}}, {"cardType", 6}},
                                                     {{"uid", LEFT}, {"money", 0}, {"winMoney", 0},
                                                      {"cards", {0x12, 0x23, 0x34}}, {"cardType", 1}}})}});
    f.handle(over);
    // The final-game flag and the tip come with the message itself, while the cards and the own
    // state wait for the delay.
    EXPECT_TRUE(RedorevConst::isFinalGame);
    EXPECT_EQ(f.bar().middleTip->getString(), text("REACH_POT_LIMIT_TIP"));
    EXPECT_TRUE(f.bar().middleBg->isVisible());
    // The seat must not turn its cards up early; the check after the delay expects them shown.
    EXPECT_FALSE(f.seat(0).getIsShow());
    EXPECT_TRUE(RedorevConst::isMeInGames) << "nobody sits out before the delay";
    // The extra 0.05 s puts the clock safely past the delay, whatever the frame length rounds to.
    f.advance(HandFlowHandlers::GAME_OVER_DELAY + 0.05);
    EXPECT_TRUE(f.seat(0).getIsShow());
    EXPECT_FALSE(RedorevConst::isMeInGames);
    f.advance(1.2);
    // The tip's time counts from the message and not from the delayed part: GAME_OVER_DELAY + 0.05
    // + 1.2 s have passed by now.
    EXPECT_FALSE(f.bar().middleBg->isVisible()) << "the tip lasts 2 s";
}

TEST(HandFlow, AShowShowsOnlyItsBubble) {
    Hand f;
    f.handle(Hand::vsRequest(LEFT, RIGHT, 1));
    EXPECT_EQ(f.bubbles(), std::vector<std::string>{text("SHOW")});
    EXPECT_EQ(f.dialog(), nullptr);
    // A show leaves RIGHT nothing to answer, so there is no ring and no dialog.
    EXPECT_FALSE(f.seat(1).isCountingDown());
    // The pot jumps from 300 to the message's 900; it is neither added up from the fee nor from
    // the bets.
    EXPECT_EQ(f.model().getTotalPots(), 900);
    EXPECT_EQ(f.model().getReqVsUid(), LEFT);
}

TEST(HandFlow, ABystanderOfAnAgreedSideShowSeesTheWinnerTipAndTheLoserFoldLater) {
    Hand f;
    f.handle(Hand::vsRequest(LEFT, RIGHT, 0));
    EXPECT_EQ(f.dialog(), nullptr);
    EXPECT_TRUE(f.seat(1).isCountingDown()) << "the player asked has the ring";
    // RIGHT agrees and LEFT wins, so RIGHT is the loser although RIGHT gave the answer.
    f.handle(Hand::vsAnswer(RIGHT, 0, LEFT));
    EXPECT_FALSE(f.seat(1).isCountingDown());
    // "Ravi" is LEFT's nickname from the login, found through winUid.
    EXPECT_EQ(f.bar().middleTip->getString(), ShowHandlers::winnerTip("Ravi"));
    // The tip comes first and the fold only after LOSER_FOLD_DELAY, so the two are checked on both
    // sides of that delay.
    EXPECT_FALSE(f.seat(1).foldTextVisible());
    f.advance(ShowHandlers::LOSER_FOLD_DELAY + 0.05);
    EXPECT_TRUE(f.seat(1).foldTextVisible()) << "the loser folds";
    EXPECT_FALSE(f.seat(0).foldTextVisible());
}

TEST(HandFlow, ARefusedSideShowShowsTheRefusalAndNothingElse) {
    Hand f;
    f.handle(Hand::vsRequest(LEFT, RIGHT, 0));
    f.handle(Hand::vsAnswer(RIGHT, 1, 0));
    f.advance(1);
    // The request's bubble is still up a second later, so both are listed, the request before the
    // refusal.
    EXPECT_EQ(f.bubbles(), (std::vector<std::string>{text("SIDE_SHOW"), text("REFUSE")}));
    EXPECT_FALSE(f.seat(0).foldTextVisible());
    EXPECT_FALSE(f.seat(1).foldTextVisible());
    // The answer has no betAll, so the pot of the request has to stand.
    EXPECT_EQ(f.model().getTotalPots(), 900);
}

TEST(HandFlow, TheOwnSideShowRequestLeavingALowBalanceWarns) {
    Hand f;
    f.turn(ME, 1, 1000);
    // The reply to the player's own request takes the bar away; the amounts follow in the table's
    // broadcast.
    f.handle(packet(P::SVR_REDOREV_VS_USER, {{"ret", 0}}));
    f.advance(1.7);
    EXPECT_FALSE(f.barShown());
    // The warning uses the money left after the request: 1500 at a blind of 1000, less than the
    // 3000 that already warns after a bet.
    f.handle(Hand::vsRequest(ME, RIGHT, 0, {{"money", 1500}}));
    EXPECT_TRUE(f.seats().warnIconShown());
    EXPECT_TRUE(f.seat(1).isCountingDown());
}

TEST(HandFlow, TheLoserOfASideShowSeesTheWinnersCardsFoldsAndSeesThemTurnedBack) {
    Hand f;
    // The player's own hand is in the model before the result comes, with the same cards that the
    // result gives for srcUid.
    f.model().setMCards({0x12, 0x23, 0x34});
    f.handle(Hand::vsRequest(ME, RIGHT, 0));
    f.handle(packet(P::SVR_REDOREV_VS_USER_RESULT,
                    {{"srcUid", ME}, {"srcCardType", 1}, {"srcCards", {0x12, 0x23, 0x34}},
                     {"destUid", RIGHT}, {"destCardType", 6}, {"destCards", {0x1C, 0x2C, 0x3C}}, {"winUid", RIGHT}}));
    EXPECT_TRUE(f.seat(1).getIsShow()) << "the winner's cards, face up";
    // The duel panel is found by name under animNode, so renaming it or moving it to another layer
    // breaks this check.
    EXPECT_NE(f.room->nodes.animNode->getChildByName("vsPanelMe"), nullptr);
    EXPECT_FALSE(f.seat(MY_SEAT).foldTextVisible());
    f.advance(ShowHandlers::LOSER_FOLD_DELAY + 0.05);
    // The player's own fold waits like a bystander's view of the loser, while the winner's cards
    // stay up.
    EXPECT_TRUE(f.seat(MY_SEAT).foldTextVisible());
    EXPECT_TRUE(f.seat(1).getIsShow());
    // Both delays count from the result, so advancing by their difference brings the clock to
    // WINNER_CARDS_BACK_DELAY plus the 0.05 s from before.
    f.advance(ShowHandlers::WINNER_CARDS_BACK_DELAY - ShowHandlers::LOSER_FOLD_DELAY);
    EXPECT_FALSE(f.seat(1).getIsShow());
}

TEST(HandFlow, TheWinnerOfASideShowSeesTheOpponentFoldAtOnce) {
    Hand f;
    // The result is handled without a request before it, so it must carry all that the handler
    // needs: both uids, cards, card types and the winner.
    f.handle(packet(P::SVR_REDOREV_VS_USER_RESULT,
                    {{"srcUid", LEFT}, {"srcCardType", 1}, {"srcCards", {0x12, 0x23, 0x34}},
                     {"destUid", ME}, {"destCardType", 6}, {"destCards", {0x1C, 0x2C, 0x3C}}, {"winUid", ME}}));
    // No time has passed. The loser's delay does not apply when the player is the winner.
    EXPECT_TRUE(f.seat(0).foldTextVisible());
    // The winner is not shown the cards of the beaten opponent.
    EXPECT_FALSE(f.seat(0).getIsShow());
}

TEST(HandFlow, ASideShowAskedOfThePlayerOpensTheDialogWhoseAnswerGoesOnce) {
    Hand f;
    f.handle(Hand::vsRequest(LEFT, ME, 0));
    auto dialog = f.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->srcUid(), LEFT);
    // The dialog counts one second less than the server allows, 9 for a leftOperSec of 10, so that
    // its end comes before the server's.
    EXPECT_EQ(dialog->time(), 9);
    EXPECT_EQ(f.bubbles(), std::vector<std::string>{text("SIDE_SHOW")});
    EXPECT_FALSE(f.seat(MY_SEAT).isCountingDown()) << "the dialog counts, not the ring";
}

TEST(HandFlow, ALoginIntoARunningHandReplaysThePendingSideShowWithTheSecondsLeft) {
    // The plain fixture and not Hand, since Hand has already logged in and begun a hand of its
    // own.
    roomtest::RoomFixture f;
    Json players = Json::array({player(LEFT, 0, RedorevConst::USER_PLAY, 3300), player(ME, MY_SEAT, RedorevConst::USER_PLAY)});
    // vsUid names the player who is asked and operSeatId the acting seat. Seat 0 is LEFT, who is
    // therefore expected as the one asking.
    f.logInWith(players, {{"state", 1}, {"totalBet", 1700}, {"blindBet", 200}, {"vsUid", ME}, {"operSeatId", 0},
                          {"vsNum", 0}, {"leftOperSec", 6}, {"mCards", Json::array()}, {"cardType", 0},
                          {"users", Json::array({{{"uid", LEFT}, {"isFold", 0}, {"isSeen", 1}, {"betNum", 800}},
                                                 {{"uid", ME}, {"isFold", 0}, {"isSeen", 0}, {"betNum", 900}}})}});
    EXPECT_FALSE(RedorevConst::isFinalGame);
    std::shared_ptr<SideShowVsPopup> dialog;
    for (const auto& entry : qz().PopupManager->getPopups())
        if (auto d = std::dynamic_pointer_cast<SideShowVsPopup>(entry.popup)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->srcUid(), LEFT);
    // The same second less as for a live request: 6 left gives 5.
    EXPECT_EQ(dialog->time(), 5);
    EXPECT_EQ(f.model().getReqVsUid(), LEFT);
    EXPECT_EQ(f.model().getTotalPots(), 1700) << "the pot of the reply";
    EXPECT_EQ(f.seats().getSeatByServerSeatId(0)->getMoneyText(), MoneyUtil::splitMoneyForThree(Json(3300)));
    // The player is neither folded nor listed as seen, so the cards can still be looked at behind
    // the dialog.
    EXPECT_TRUE(f.ctx().roomManager->seeCardBtn->isVisible());
}

TEST(HandFlow, ALoginIntoARunningHandTheFoldedPlayerWatchesReplaysTheTurnAndLeavesTheSeeButton) {
    roomtest::RoomFixture f;
    Json players = Json::array({player(LEFT, 0, RedorevConst::USER_PLAY), player(ME, MY_SEAT, RedorevConst::USER_FOLD)});
    // A vsUid of 0 means that no side show is pending, so the login replays an ordinary turn for
    // seat 0.
    f.logInWith(players, {{"state", 1}, {"totalBet", 900}, {"blindBet", 100}, {"vsUid", 0}, {"operSeatId", 0},
                          {"vsNum", 0}, {"leftOperSec", 7}, {"mCards", Json::array()}, {"cardType", 0},
                          {"users", Json::array({{{"uid", LEFT}, {"isFold", 0}, {"isSeen", 0}, {"betNum", 400}},
                                                 {{"uid", ME}, {"isFold", 1}, {"isSeen", 0}, {"betNum", 500}}})}});
    EXPECT_TRUE(f.seats().getSeatByServerSeatId(0)->isCountingDown());
    // isSeen is 0, but the player has folded, and the fold alone keeps the button away.
    EXPECT_FALSE(f.ctx().roomManager->seeCardBtn->isVisible());
    // The ring must run for the 7 s left and not for a full turn: it is still on at 6.9 s and off
    // at 7.1 s.
    f.shell.headless().advance(6.9);
    EXPECT_TRUE(f.seats().getSeatByServerSeatId(0)->isCountingDown());
    f.shell.headless().advance(0.2);
    EXPECT_FALSE(f.seats().getSeatByServerSeatId(0)->isCountingDown()) << "the ring of the seconds left";
}

TEST(HandFlow, ALookAskedForDuringTheDealKeepsTheSeeButtonAwayWhenTheDealEnds) {
    roomtest::RoomFixture f;
    f.logIn({player(LEFT, 0), player(RIGHT, 1), player(ME, MY_SEAT)});
    f.handle(packet(P::SVR_REDOREV_GAME_START,
                    {{"dSeatId", 0},
                     {"users", Json::array({{{"uid", LEFT}, {"money", 4900}, {"betNum", 100}},
                                            {{"uid", RIGHT}, {"money", 4900}, {"betNum", 100}},
                                            {{"uid", ME}, {"money", 4900}, {"betNum", 100}}})}}));
    f.shell.headless().advance(1.5);  // the cards are flying
    // The reply arrives before the deal has ended, and the end of the deal is what would otherwise
    // bring the see button up.
    f.handle(packet(P::SVR_REDOREV_SEE_CARD, {{"mCards", {0x1C, 0x2C, 0x3C}}, {"cardType", 6}, {"vsNum", 0}}));
    EXPECT_FALSE(f.ctx().roomManager->seeCardBtn->isVisible());
    f.shell.headless().advance(4);
    // Makes sure that the deal is really over; while cards still fly, the hidden button below
    // would prove nothing.
    EXPECT_TRUE(f.seats().dealCardsInFlight().empty()) << "the deal has ended";
    EXPECT_FALSE(f.ctx().roomManager->seeCardBtn->isVisible()) << "the player has seen already";
}

TEST(HandFlow, TheOwnBetFliesAndSoundsOnceThoughItComesAsTheReplyAndAsTheBroadcast) {
    // The reply and the broadcast may come in either order, so whichever is first must do the bet
    // and the other must add no chips or sound.
    for (const bool replyFirst : {true, false}) {
        SCOPED_TRACE(replyFirst ? "reply first" : "broadcast first");
        engine::SilentAudioEngine audio;
        // Installed before the hand is built. The inner block destroys the hand while this engine
        // still exists, and the instance is reset before audio goes out of scope.
        engine::AudioEngine::setInstance(&audio);
        {
            Hand f;
            f.turn(ME, 0, 100);
            // Drops the sounds of the deal and the turn, so that the counts below start from this
            // bet.
            audio.calls.clear();
            const Json reply = packet(P::SVR_REDOREV_ACTION,
                                      {{"ret", 0}, {"ptype", 2}, {"betMoney", 100}, {"money", 4800}, {"betAll", 400}});
            const Json broadcast = packet(P::SVR_REDOREV_BROADCAST_ACTION,
                                          {{"uid", ME}, {"ptype", 2}, {"betMoney", 100}, {"money", 4800}, {"betAll", 400}});
            f.handle(replyFirst ? reply : broadcast);
            f.handle(replyFirst ? broadcast : reply);
            const auto raises = std::count(audio.calls.begin(), audio.calls.end(),
                                           "playEffect " + std::string(AudioTable::REDOREV_RAISE));
            EXPECT_EQ(raises, 1);
            EXPECT_EQ(f.model().getTotalPots(), 400);
            // Both messages state the same balance of 4800, which is set and not subtracted twice.
            EXPECT_EQ(f.seat(MY_SEAT).getMoney(), 4800);

            // The next own turn's bet flies again; another player's bet is never held back.
            f.turn(LEFT);
            f.handle(packet(P::SVR_REDOREV_BROADCAST_ACTION,
                            {{"uid", LEFT}, {"ptype", 2}, {"betMoney", 100}, {"money", 4800}, {"betAll", 500}}));
            f.turn(ME, 0, 100);
            // Only the reply comes this time. The new turn must have cleared the mark of the
            // earlier bet, or this one would be silent.
            f.handle(reply);
            // The calls are not cleared in between, so 3 is the first own bet, LEFT's bet and this
            // one.
            EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(),
                                 "playEffect " + std::string(AudioTable::REDOREV_RAISE)),
                      3);
        }
        engine::AudioEngine::setInstance(nullptr);
    }
}

TEST(HandFlow, ACountdownStopsEveryRingAndTakesAStrandedBarAway) {
    Hand f;
    f.turn(LEFT);
    f.turn(ME);  // a turn whose end never came: the messages between were dropped
    f.advance(0.7);
    ASSERT_TRUE(f.barShown());
    // The next hand's countdown has to clean up by itself here, as no action or game over came to
    // end the turn.
    f.handle(packet(P::SVR_REDOREV_COUNTDOWN, {{"leftSec", 3}}));
    // All three seats are checked, since two turns were given and neither was closed by an action.
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(f.seat(s).isCountingDown()) << s;
    EXPECT_FALSE(f.bar().seeCardBtn->isVisible());
    f.advance(RoomManager::SLIDE_OUT_TIME + 0.1);
    EXPECT_FALSE(f.barShown());
}

TEST(HandFlow, AReplayedTableLoginOfAHandThatIsOverStartsNoRingAndNoBar) {
    roomtest::RoomFixture f;
    f.logIn({player(LEFT, 0), player(ME, MY_SEAT)});
    // Held in the background: the login of a running hand on the own turn, then two hands over.
    Json players = Json::array({player(LEFT, 0, RedorevConst::USER_PLAY), player(ME, MY_SEAT, RedorevConst::USER_PLAY)});
    // Built as a raw packet and not through logInWith, so that it can wait in the queue. Taken
    // alone it would give the player 12 s of turn, with the ring and the bar.
    Json login = packet(P::SVR_REDOREV_LOGIN_ROOM,
                        {{"ret", 0}, {"tid", app().tid}, {"level", 2001}, {"state", 1}, {"smallbet", 100},
                         {"dSeatId", 0}, {"chaalLimit", 12800}, {"players", players}, {"totalBet", 900},
                         {"blindBet", 100}, {"vsUid", 0}, {"operSeatId", MY_SEAT}, {"vsNum", 0}, {"leftOperSec", 12},
                         {"mCards", Json::array()}, {"cardType", 0},
                         {"users", Json::array({{{"uid", LEFT}, {"isFold", 0}, {"isSeen", 0}, {"betNum", 400}},
                                                {{"uid", ME}, {"isFold", 0}, {"isSeen", 0}, {"betNum", 500}}})}});
    const Json over = packet(P::SVR_REDOREV_GAME_OVER, {{"betAll", 200}, {"users", Json::array()}});
    // receive() puts the messages into the packet queue where handle() would act at once. The
    // login is thus replayed with the end of its hand already waiting behind it.
    for (const Json& m : {login, over, packet(P::SVR_REDOREV_GAME_START, {{"dSeatId", 0}}), over}) f.receive(m);
    f.receive(packet(P::SVR_SEND_CHAT, {{"uid", LEFT}, {"message", "hi"}}));
    // Twelve passes for five messages; the check on the empty queue below makes sure that they
    // were enough.
    for (int i = 0; i < 12; ++i) f.passes(1);
    EXPECT_TRUE(f.controller().packetQueue().packets().empty());
    EXPECT_FALSE(f.seats().getSeatByServerSeatId(MY_SEAT)->isCountingDown());
    EXPECT_FALSE(f.seats().getSeatByServerSeatId(0)->isCountingDown());
    // Time for a bar to slide in, had the old turn started one.
    f.shell.headless().advance(0.7);
    EXPECT_FALSE(f.ctx().roomManager->operBtn[1]->isVisible());
    EXPECT_FALSE(f.ctx().roomManager->seeCardBtn->isVisible());
    // Only the hand of the replayed login is passed over; its seating still has to take effect.
    EXPECT_EQ(f.model().getMSeatId(), MY_SEAT) << "the table and the seats stand";
}
