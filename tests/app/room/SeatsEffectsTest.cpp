// What players do at their seats, as the seat manager shows it: chat, props, gifts, the friend
// request and its banner, bubbles and the low-balance warning.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/manager/TopTipManager.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/popup/AddFriendPopup.h"
#include "app/popup/GiftMallPopup.h"
#include "app/popup/PopupKit.h"
#include "app/common/Res.h"
#include "app/pokerUI/UIButton.h"
#include "app/manager/PopupManager.h"
#include "app/module/friend/FriendUtil.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/RoomCommands.h"

using namespace rdv;
using roomtest::ME;
using roomtest::player;
using roomtest::RoomFixture;

namespace {

constexpr long long A = 501, B = 502;

// The table with a backend: A at seat 0, B at seat 1, the player at seat 2, 777 watching.
struct EffectsFixture : RoomFixture {
    // Built after the room in the base class and destroyed before it, so the server address is
    // known only in the constructor body and has to be set there.
    testpeer::HttpPeer peer;
    EffectsFixture() {
        testpeer::RoomCommands::install(peer);
        // The address has to be set before logIn, because the login itself makes the seats look up
        // gifts; set later, those requests would not go to this peer.
        poker().HttpService->setDefaultURL(peer.apiUrl());
        logIn({player(A, 0), player(B, 1), player(ME, 2), player(777, -1)});
        shell.headless().runFrames(2);
    }
    // Runs frames until no HTTP request is pending and returns false if that is never reached. It
    // is also true at once when nothing was sent, so a test still has to check the effect it
    // waited for.
    bool backendDone() {
        return testsupport::runFramesUntil(shell.headless(), [] { return poker().HttpService->getPendingCount() == 0; });
    }
    // Counts direct children of the scene. Tests compare it before and after a call, so a rise
    // shows that a bubble or a flying prop was added without naming the node.
    std::size_t sceneChildren() { return shell.headless().scene()->getChildrenCount(); }
    // Looks at the top of the popup stack alone: the result is null when the stack is empty and
    // also when another popup lies over the banner.
    std::shared_ptr<AddFriendPopup> banner() {
        const auto& stack = qz().PopupManager->getPopups();
        return stack.empty() ? nullptr : std::dynamic_pointer_cast<AddFriendPopup>(stack.back().popup);
    }
};

// The profile travels as JSON text inside the packet, hence the dump: userinfo is a string, not a
// nested object.
Json info(const std::string& name) { return Json{{"nickName", name}, {"gender", 1}}.dump(); }

}  // namespace

TEST(SeatsEffects, ChatFromASeatGoesInTheHistoryAndAStandingPlayersChatNowhere) {
    EffectsFixture f;
    auto& history = qz().PlayerManager->getChatHistory();
    // The history belongs to the player manager, not to the table, so the test counts from
    // whatever it already holds.
    const auto before = history.size();
    const auto children = f.sceneChildren();
    f.seats().showChatMsg({{"uid", A}, {"message", "nice hand"}});
    EXPECT_EQ(history.size(), before + 1);
    EXPECT_EQ(history.back(), "nice hand");
    EXPECT_GT(f.sceneChildren(), children) << "the bubble opens";
    // 777 is at the table but has no seat, and the next message names no sender at all. Neither
    // may add a line, so the count stays at one more than before.
    f.seats().showChatMsg({{"uid", 777}, {"message", "from the rail"}});
    f.seats().showChatMsg({{"message", "nobody"}});
    EXPECT_EQ(history.size(), before + 1);
}

TEST(SeatsEffects, APropNeedsASeatedTargetAndASeatedOrDealerSender) {
    struct Case {
        const char* what;
        // The money in a prop is what the thrower has left, not its price. When the thrower is the
        // player, it replaces his own balance: 10 becomes 2500 in the third case, although nothing
        // flies because 777 has no seat. An unknown id or a missing target drops the prop before
        // the balance is touched.
        Json prop;
        bool flies;
        long long ownChips;  // after it; 10 = unchanged
    };
    const Case cases[] = {
        {"between two seats", {{"uid", A}, {"tuid", B}, {"money", 4000}, {"id", 3}}, true, 10},
        {"the dealer's answer to a tip", {{"uid", 0}, {"tuid", ME}, {"id", 1}}, true, 10},
        {"the player's own throw at a standing player", {{"uid", ME}, {"tuid", 777}, {"money", 2500}, {"id", 2}}, false, 2500},
        {"an unknown prop", {{"uid", ME}, {"tuid", A}, {"money", 2500}, {"id", 7}}, false, 10},
        {"no target", {{"uid", A}, {"money", 2500}, {"id", 2}}, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case, so that nodes still flying from the case before cannot count
        // as this one's.
        EffectsFixture f;
        qz().PlayerManager->setMoney(10);
        const auto children = f.sceneChildren();
        f.seats().showProp(c.prop);
        EXPECT_EQ(f.sceneChildren() > children, c.flies);
        EXPECT_EQ(qz().PlayerManager->getMoney(), c.ownChips);
    }
    EffectsFixture f;
    f.seats().showProp({{"uid", A}, {"tuid", B}, {"money", 4000}, {"id", 3}});
    EXPECT_EQ(f.seats().getSeatByIndex(0)->getMoneyText(), "4,000") << "the thrower's seat shows what he has left";
}

TEST(SeatsEffects, AGiftToOneselfIsWornOnceTheBackendListsItAndOneToAnotherSeatWhenItLands) {
    EffectsFixture f;
    // The list names gift 9 and no other, which makes 9 a gift the player owns and 5, sent further
    // down, one he does not.
    f.peer.setReply("Gift-getMyGift",
                    testpeer::HttpPeer::Reply::json({{"ret", 0}, {"info", {{{"giftid", 9}, {"expire", 3}}}}}));
    // The seats' own gift lookups of the login are answered first.
    ASSERT_TRUE(f.backendDone());
    // A start value different from both gifts sent, so the checks can tell an unchanged record
    // from a written one.
    qz().PlayerManager->setGiftId(2);
    // The arguments are the sender, the receivers and the gift. No frame runs between this call
    // and the next check, so the reply cannot have been handled yet.
    f.seats().showSendGift(ME, {ME}, 9);
    EXPECT_EQ(qz().PlayerManager->getGiftId(), 2) << "not before the backend says the player owns it";
    ASSERT_TRUE(f.backendDone());
    EXPECT_EQ(f.seats().getSeatByIndex(2)->getGiftId(), 9);
    EXPECT_EQ(qz().PlayerManager->getGiftId(), 9);
    // A gift the player does not own leaves the record and the seat as they were.
    f.seats().showSendGift(ME, {ME}, 5);
    ASSERT_TRUE(f.backendDone());
    EXPECT_EQ(f.seats().getSeatByIndex(2)->getGiftId(), 9);
    EXPECT_EQ(qz().PlayerManager->getGiftId(), 9);
    // Between two seats the gift is worn when it lands; the standing player gets none.
    f.seats().showSendGift(A, {B, 777}, 4);
    EXPECT_NE(f.seats().getSeatByIndex(1)->getGiftId(), 4);
    f.shell.headless().advance(2);
    EXPECT_EQ(f.seats().getSeatByIndex(1)->getGiftId(), 4);
    // The two lookups come from the player's own sends of 9 and 5; the gift from A to B adds none.
    EXPECT_EQ(f.peer.receivedCommand("Gift-getMyGift").size(), 2u) << "only the player's own gifts are checked";
}

TEST(SeatsEffects, OnlyAListOfOwnGiftsThatNamesTheGiftLetsThePlayerWearIt) {
    struct Case {
        const char* what;
        Json reply;
        bool owns;
    };
    // The depth of the braces matters: three levels make info an array holding an object, two make
    // it a bare object, which is the "no list" case. The first case also shows that an id sent as
    // the text "9" counts as 9, and the refusal shows that ret is checked even when the list names
    // the gift.
    const Case cases[] = {
        {"listed", {{"ret", 0}, {"info", {{{"giftid", 3}}, {{"giftid", "9"}}}}}, true},
        {"not listed", {{"ret", 0}, {"info", {{{"giftid", 3}}}}}, false},
        {"an empty list", {{"ret", 0}, {"info", Json::array()}}, false},
        {"a refusal", {{"ret", 1}, {"info", {{{"giftid", 9}}}}}, false},
        {"no list", {{"ret", 0}, {"info", {{"giftid", 9}}}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(SeatEffects::ownsGift(c.reply, 9), c.owns) << c.what;
}

TEST(SeatsEffects, TheTableGivesTheUidsOfEveryPlayerItHolds) {
    EffectsFixture f;
    // The vectors are compared in order, so this also fixes the order of the login list, with the
    // standing player included.
    EXPECT_EQ(f.seats().getAllUids(), (std::vector<long long>{A, B, ME, 777}));
}

TEST(SeatsEffects, ASeatedPlayerWithoutAGiftInHisProfileIsAskedTheBackend) {
    EffectsFixture f;
    // Seat 3 is free and the profile holds just a name and a gender. With no gift in it, the seat
    // has to ask the backend which one to show.
    f.seats().broadcastSitDown({{"uid", 600}, {"seatId", 3}, {"money", 900}, {"userinfo", info("Dev")}});
    ASSERT_TRUE(f.backendDone());
    EXPECT_EQ(f.seats().getSeatByIndex(3)->getGiftId(), testpeer::RoomCommands::WORN_GIFT);
    EXPECT_EQ(f.seats().getSeatByIndex(3)->getNickName(), "Dev");
    int asked = 0;
    // The log can hold requests about other players too, so only those naming 600 are counted;
    // each match adds one.
    for (const auto& r : f.peer.receivedCommand("User-infoByField"))
        asked += Json::parse(r.field("param"))["other_uid"] == 600;
    EXPECT_EQ(asked, 1);
}

TEST(SeatsEffects, BubblesStandOverTheSeatAndTheWarningIconComesBackAfterItWasHidden) {
    EffectsFixture f;
    const auto own = f.seats().getOperBubblePos(ME);
    ASSERT_TRUE(own);
    // The heights come to -86 here and 255 for A. The offset differs too, 98 over the player's own
    // seat and 84 over A's.
    EXPECT_EQ(own->y, -184 + 98);
    // A at seat 0 stands on spot 0 with the player at seat 2.
    EXPECT_EQ(f.seats().getOperBubblePos(A)->y, 171 + 84);
    // A player without a seat has no place for a bubble, so the result is empty and a caller must
    // test it before reading a position.
    EXPECT_FALSE(f.seats().getOperBubblePos(777));

    f.seats().showWarnIcon();
    // Shown twice, hidden once: repeated calls must not stack, or the single hide below would
    // leave an icon behind.
    f.seats().showWarnIcon();
    EXPECT_TRUE(f.seats().warnIconShown());
    f.seats().hideWarnIcon();
    EXPECT_FALSE(f.seats().warnIconShown());
    f.seats().showWarnIcon();
    EXPECT_TRUE(f.seats().warnIconShown());
    f.seats().clearTable();
    EXPECT_FALSE(f.seats().warnIconShown());
}

TEST(SeatsEffects, TheFriendBannerShowsTheNameAsWrittenAndAnswersOnce) {
    // A name with markup of its own is text, not colours.
    const Json text = AddFriendPopup::bannerText("[color=ffe400]%s[/color][color=ffffff] wants to add you[/color]",
                                                 "[color=ff0000]Boss[/color]");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0]["text"], "[color=ff0000]Boss[/color]");
    EXPECT_EQ(text[0]["color"], "ffe400");

    EffectsFixture f;
    f.seats().broadcastSitDown({{"uid", 600}, {"seatId", 3}, {"money", 900}, {"userinfo", info("Riya")}});
    f.seats().showAddFriendPopup(600);
    // Had this opened a banner, it would lie on top of the stack, and banner() would return it
    // instead of the one for Riya.
    f.seats().showAddFriendPopup(999);  // not at the table: no banner
    auto banner = f.banner();
    ASSERT_TRUE(banner);
    EXPECT_NE(banner->text().find("Riya"), std::string::npos);
    // Just short of the six seconds after which the banner closes by itself, so the answer is
    // given while its timer is still running.
    f.shell.headless().advance(5.9);
    banner->onAgree();
    ASSERT_TRUE(f.backendDone());
    auto answers = f.peer.receivedCommand("Friend-updateFriendStatus");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Json::parse(answers[0].field("param")), (Json{{"fid", 600}, {"status", 1}}));
    EXPECT_FALSE(f.banner());
    f.shell.headless().advance(0.5);  // the timer finds nothing to close

    // Left alone, it closes after six seconds and answers nothing.
    f.seats().showAddFriendPopup(600);
    f.shell.headless().advance(6.1);
    EXPECT_FALSE(f.banner());
    // Still the one answer from onAgree above: closing by timeout is not sent as a refusal.
    EXPECT_EQ(f.peer.receivedCommand("Friend-updateFriendStatus").size(), 1u);
}

TEST(SeatsEffects, TheTableStaysInPlayUnderTheFriendBanner) {
    EffectsFixture f;
    // A button of the table, which ignores taps while a popup holds the scene.
    int tapped = 0;
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.popModel = true;
    o.callback = [&](UIButton&) { ++tapped; };
    auto tableButton = UIButton::create(std::move(o));
    tableButton->setScale9Enabled(true);
    tableButton->setContentSize({200, 100});
    tableButton->setPosition(640, 300);
    f.shell.headless().scene()->addChild(tableButton, 500);  // above the table's own layers

    f.seats().broadcastSitDown({{"uid", 600}, {"seatId", 3}, {"money", 900}, {"userinfo", info("Riya")}});
    f.seats().showAddFriendPopup(600);
    auto banner = f.banner();
    ASSERT_TRUE(banner);
    f.shell.headless().runFrames(2);
    EXPECT_EQ(banner->getChildByName("closingStrip"), nullptr);
    // A tap beside the banner leaves it be and reaches the table's button.
    f.shell.headless().tapAt({640, 300});
    f.shell.headless().runFrames(2);
    EXPECT_EQ(tapped, 1);
    // A point away from the table's button. Comparing pointers afterwards shows that the same
    // banner is still open, not a new one.
    f.shell.headless().tapAt({60, 700});
    f.shell.headless().runFrames(2);
    EXPECT_EQ(f.banner(), banner);
    // A popup that holds the scene still stops the table's buttons.
    f.seats().showAddFriendPopup(600);
    // The dialog is opened with the panel's default options and the tap goes to the same point as
    // before, so the missing second count is due to the dialog.
    auto dialog = std::make_shared<Panel>(engine::Size{300, 200});
    dialog->show();
    f.shell.headless().runFrames(2);
    f.shell.headless().tapAt({640, 300});
    f.shell.headless().runFrames(2);
    EXPECT_EQ(tapped, 1);
}

TEST(SeatsEffects, AtAGoldTableTheTipAndTheStandUpWriteTheGoldBalanceNotTheChips) {
    using P = SocketProtocol;
    RoomFixture f(12000);
    f.logIn({player(A, 0), player(ME, 2)});
    // A chip balance unlike any figure in the packets, so a write to the wrong purse would show in
    // the last check.
    qz().PlayerManager->setMoney(777);
    f.handle(roomtest::packet(P::SVR_REWAED_DEALER, {{"ret", 0}, {"uid", ME}, {"tips", 100}, {"money", 4900}}));
    EXPECT_EQ(qz().PlayerManager->getGold(), 4900);
    // This packet carries no uid: it answers the player's own request. Gold takes the balance as
    // sent, 4800.
    f.handle(roomtest::packet(P::SVR_REDOREV_REQ_STAND, {{"ret", 0}, {"money", 4800}}));
    EXPECT_EQ(qz().PlayerManager->getGold(), 4800);
    EXPECT_EQ(qz().PlayerManager->getMoney(), 777);
}

TEST(SeatsEffects, TheHiddenGiftButtonOfASeatOpensTheShopForItsPlayerAndTheTable) {
    EffectsFixture f;
    SeatView* seat = f.seats().getSeatByIndex(0);
    ASSERT_TRUE(seat->giftButton());
    EXPECT_FALSE(seat->giftButton()->isVisible()) << "made hidden, and nothing shows it";
    EXPECT_EQ(seat->giftButton()->getContentSize(), engine::Size(70, 70));
    // Shown by hand so that the tap by name below can reach it.
    seat->giftButton()->setVisible(true);
    f.shell.headless().runFrames(2);
    ASSERT_TRUE(f.shell.headless().tap("giftBtn0"));
    f.shell.headless().runFrames(2);
    auto shop = std::dynamic_pointer_cast<GiftMallPopup>(qz().PopupManager->getPopups().back().popup);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->fromType(), "");
    EXPECT_EQ(shop->clickUid(), A);
    EXPECT_TRUE(shop->sendAllBtn()->isVisible()) << "table mode";
    // The own seat decides whether the shop sells: standing up makes the buttons tell the player to sit.
    f.seats().standUp(ME);
    // The shop was opened while the player was seated and is still open, so his seat has to be
    // looked up at the moment of buying, not remembered from the opening.
    shop->onBuy(true);
    EXPECT_EQ(qz().TopTipManager->current()->text, PopupKit::text("GIFTMALL", "STAND_BUY"));
}

TEST(SeatsEffects, TheHiddenAddFriendButtonOfThePlayerCardAsksFromThisGameAndClosesTheCard) {
    EffectsFixture f;
    std::vector<Json> announced;
    // The listener refers to a local vector and is tagged with the fixture's address. It has to be
    // removed under the same tag before both go out of scope, which the last line does.
    PushCenter::addListener(qz().eventNames.EVT_REDOREV_ADD_FRIEND, [&](const Json& e) { announced.push_back(e); }, &f);
    auto card = RoomUserInfoPopup::open(A);
    f.shell.headless().advance(0.35);
    ASSERT_TRUE(f.backendDone());
    ASSERT_TRUE(card->addFriendBtn());
    EXPECT_FALSE(card->addFriendBtn()->isVisible());
    // The handler is called directly, since the button is hidden.
    card->onAddFriendBtnClicked();
    ASSERT_TRUE(f.backendDone());
    const auto sent = f.peer.receivedCommand("Friend-updateFriendStatus");
    ASSERT_EQ(sent.size(), 1u);
    // Status 0 asks for a friendship, where agreeing in the banner sends 1. The game id goes with
    // the request and not with the answer.
    EXPECT_EQ(Json::parse(sent[0].field("param")), (Json{{"fid", A}, {"status", 0}, {"gameid", 2000}}));
    EXPECT_EQ(announced, std::vector<Json>{(Json{{"fromuid", ME}, {"touid", A}})}) << "the table announces the request";
    // Closing the card may take some frames, so its absence from the stack is checked after they
    // have run.
    f.shell.headless().runFrames(30);
    EXPECT_FALSE(qz().PopupManager->hasPopup(card).first);
    PushCenter::removeListenersByTag(&f);
}
