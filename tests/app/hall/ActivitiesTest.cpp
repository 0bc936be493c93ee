// The activity centre in the lobby against the local peer: its tabs from the peer's list with red
// dots by the seen flags, pages reopened from the details cache, the action button's labels,
// claims into the reward panel or the delivery forms, the jumps, the rule bubble and the gift
// codes.
#include <gtest/gtest.h>

#include "app/common/GameState.h"
#include "app/hall/LobbyFixture.h"
#include "app/manager/TopTipManager.h"
#include "app/module/activity/ActivityJumps.h"
#include "app/module/activity/ActivityPage.h"
#include "app/module/activity/ActivityPopup.h"
#include "app/module/activity/ActivityUtil.h"
#include "app/module/store/AlmsPopup.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/PointsMallPopup.h"
#include "app/popup/AddressPopup.h"
#include "app/popup/ConfirmPhoneCardPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/popup/GiftMallPopup.h"
#include "engine/ui/OpenUrl.h"
#include "testpeer/http/ActivityCommands.h"
#include "testpeer/http/RewardCommands.h"

using namespace rdv;
using namespace hallttest;
using testpeer::ActivityCommands;

namespace {

// The seen flag's key joins the entry's update time and its id with nothing between them; an entry
// without a time has just the id, so {id: 7} gives "7". The quotes inside the time are deliberate
// test data: the stored flag must survive them.
const std::string GOLD_RUSH_KEY = R"(2026-12-28 "winter")" + std::to_string(ActivityCommands::GOLD_RUSH_ID);

// Each test begins in a settled lobby with no activity centre open. What a test writes into the
// shared peer state, such as details, claimInfo or rets, decides the peer's later replies, so it
// has to be written before the opening or tap that asks for it.
class Activities : public LobbyFixture {
protected:
    // The peer's commands are installed before the lobby is entered, so the entry's own requests
    // already meet them. DEBUG is a global that a test may have left at 1, and the tab reports are
    // sent only at 0, so it is set here for each test.
    Activities() {
        activities = ActivityCommands::install(peer);
        testpeer::RewardCommands::install(peer);
        player().setHallIP(hallAddress());
        player().setImgUrl(peer.imageUrl(""));
        settings::DEBUG = 0;
        enterLobby();
        EXPECT_TRUE(settle());
        engine::setOpenUrlLogger([this](const std::string& line) { opened.push_back(line); });
    }
    // The logger is global and its lambda holds this fixture's pointer, so it has to be taken out
    // before the members go; otherwise a later URL would be written into a destroyed vector.
    ~Activities() override { engine::setOpenUrlLogger(nullptr); }

    // Every request answered and every picture arrived.
    bool loaded() {
        // Both counts must be zero in the same check: answered requests alone would still leave
        // pictures on their way.
        return waitUntil([] {
            return poker().HttpService->getPendingCount() == 0 && qz().ImageLoader->getLoadingCount() == 0;
        });
    }
    // Without an id the centre opens on its first tab. The close callback adds to the fixture's
    // counter, so closings add up over several openings in one test.
    std::shared_ptr<ActivityPopup> open(std::optional<int> id = std::nullopt) {
        auto popup = std::make_shared<ActivityPopup>(id, [this] { ++closed; });
        popup->show();
        headless().advance(0.35);
        EXPECT_TRUE(loaded());
        return popup;
    }
    // Tabs are counted from 0 in the order shown. An ASSERT that fails in a helper leaves only the
    // helper, not the test, so the lines after a failed choose still run; the same holds for
    // tapAction.
    void choose(ActivityPopup& popup, size_t tab) {
        ASSERT_TRUE(headless().tap("activityTab" + std::to_string(tab)));
        EXPECT_TRUE(loaded());
        EXPECT_EQ(popup.chosenTab(), tab);
    }
    // The time is advanced after the reply has come, not before, so that a panel opened by that
    // reply has also had its 0.35 s when the test looks at it.
    void tapAction() {
        ASSERT_TRUE(headless().tap("actionBtn"));
        EXPECT_TRUE(loaded());
        headless().advance(0.35);
    }
    // A tip raised while another is showing waits in the queue, so both places are read, the
    // showing one first.
    std::vector<std::string> tips() const {
        std::vector<std::string> out;
        const auto& t = *qz().TopTipManager;
        if (t.current()) out.push_back(t.current()->text);
        for (const auto& q : t.getQueue()) out.push_back(q.text);
        return out;
    }
    // Finds the tip whether it is new or left from an earlier step. It therefore shows that a tip
    // was raised at some point, not that the last action raised it.
    bool tipped(const char* section, const char* key) const {
        const std::string text = PopupKit::text(section, key);
        auto all = tips();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    std::string topName() {
        auto top = topPopup<Panel>();
        return top ? top->getName() : "";
    }
    // Counts the reports the peer has received since the test began. The parameter arrives as JSON
    // text and is decoded first; a report without a type counts as "" and so matches no named
    // type.
    size_t clickEvents(const std::string& type) const {
        size_t n = 0;
        for (const auto& r : peer.receivedCommand("Activity-clickEvent"))
            n += json::decode(r.field("param")).value("type", "") == type;
        return n;
    }
    // Gives "" both for a page without a label and for a label with empty text.
    std::string label(const ActivityPopup& popup) { return popup.actionLabel() ? popup.actionLabel()->getString() : ""; }

    // Shared with the peer's command handlers: tests change it to steer replies.
    std::shared_ptr<ActivityCommands::State> activities;
    int closed = 0;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(Activities, TabsComeSortedFromThePeerWithRedDotsUntilSeen) {
    qz().GameState->putString(GOLD_RUSH_KEY, "1");
    auto popup = open();
    ASSERT_EQ(popup->tabs().size(), 4u);
    std::vector<int> ids;
    for (const auto& entry : popup->activities()) ids.push_back(ActivityPage::idOf(entry));
    // The -1 is the gift code page's entry, which has a place in the sorted list like the others,
    // here the second.
    EXPECT_EQ(ids, (std::vector<int>{ActivityCommands::DAILY_ID, -1, ActivityCommands::GOLD_RUSH_ID,
                                     ActivityCommands::TIERS_ID}));
    EXPECT_EQ(player().getActivityInfo(), popup->activities()) << "kept for the login";
    EXPECT_EQ(popup->chosenTab(), 0u);
    EXPECT_FALSE(popup->redDots()[0]->isVisible()) << "the first tab is seen as it opens";
    EXPECT_TRUE(popup->redDots()[1]->isVisible());
    EXPECT_FALSE(popup->redDots()[2]->isVisible()) << "seen before, under a key with a quote";
    EXPECT_EQ(clickEvents("actLeftWindow"), 1u);
    EXPECT_TRUE(popup->pages()[0]->isVisible());
    EXPECT_EQ(label(*popup), "Claim");

    // A new update time is a new key: the dot shows again; the flag is stored as the tab opens.
    qz().GameState->putString(GOLD_RUSH_KEY, "");
    popup->hide();
    headless().advance(0.35);
    EXPECT_EQ(closed, 1);
    // This opening reads the list the first one stored in the player, and the dots are worked out
    // afresh from the flags, so clearing the flag is enough to light the third one.
    auto again = open();
    EXPECT_EQ(posted("Activity-conf"), 1u) << "the stored list serves the second opening";
    EXPECT_TRUE(again->redDots()[2]->isVisible());
    choose(*again, 2);
    EXPECT_EQ(qz().GameState->getString(GOLD_RUSH_KEY), "1");
    EXPECT_FALSE(again->redDots()[2]->isVisible());
}

TEST_F(Activities, APageComesBackFromTheCacheWithTheClaimsMadeMeanwhile) {
    auto popup = open();
    tapAction();
    EXPECT_EQ(topName(), "GetRewardPopup");
    topPopup<Panel>()->hide();
    headless().advance(0.35);
    choose(*popup, 2);
    EXPECT_TRUE(popup->pages()[0]->getChildren().empty()) << "the page left is emptied";
    EXPECT_FALSE(popup->giftCodePage()->isVisible());
    choose(*popup, 0);
    // The two requests are the first tab's at the opening and the third tab's. Coming back adds
    // none, and the label below is "Claimed" because the claim was written into the cached
    // details, not only onto the page.
    EXPECT_EQ(posted("Activity-details"), 2u) << "the first page came from the cache";
    EXPECT_EQ(label(*popup), "Claimed");
    EXPECT_TRUE(popup->actionButton()->isGray());
    const size_t reports = clickEvents("actLeftWindow");
    popup->gotoItemIndex(0);
    EXPECT_TRUE(loaded());
    // The count was taken just before, so this holds however many reports the earlier tab changes
    // sent.
    EXPECT_EQ(clickEvents("actLeftWindow"), reports) << "the chosen tab again does nothing";
    EXPECT_EQ(posted("Activity-details"), 2u);
}

TEST_F(Activities, TheStartIdPicksTheTabAndAnEmptyListIsAskedForAgain) {
    EXPECT_EQ(open(-1)->chosenTab(), 1u);
    EXPECT_TRUE(open(-1)->giftCodePage()->isVisible());
    EXPECT_EQ(open(ActivityCommands::GOLD_RUSH_ID)->chosenTab(), 2u);
    // An id that is not in the list falls back to the first tab.
    EXPECT_EQ(open(777)->chosenTab(), 0u);

    // Both copies are emptied. With only the peer's list empty, the player's stored one would
    // still serve the opening and no request would go out.
    player().setActivityInfo(Json::array());
    activities->activities = Json::array();
    auto empty = open();
    EXPECT_TRUE(empty->tabs().empty());
    EXPECT_FALSE(empty->chosenTab());
    open();
    // One request served the four openings above; the two openings with an empty list add one
    // each, which makes three.
    EXPECT_EQ(posted("Activity-conf"), 3u) << "an empty list is asked for on every opening";
}

TEST_F(Activities, TheLabelFollowsTheClaimStateAndThePagesOwnTexts) {
    struct Case {
        const char* what;
        Json details;
        int type;
        ActivityPage::Label label;
        std::string text;
    };
    const Json own = {{"buttonFont", {"A", "B", "C"}}};
    // Tiers count differently from reward: the fourth entry, the claimable one, has can 1, while a
    // reward of 1 means claimed and 2 claimable.
    const Json tiers = {{"details", {{"desc", {{{"can", 2}}, {{"can", 0}}, {{"can", 0}}, {{"can", 1}}}}}}};
    // Own texts are ordered goal not met, claimable, claimed, so they are not indexed by the
    // reward number: reward 2 takes the second text, "B". They count only as a full set of three;
    // with two, the standard text stays. Details without a state give no label for type 1, but for
    // type 8 they are taken as goal not met.
    const Case cases[] = {
        {"goal not met", {{"reward", 0}}, 1, ActivityPage::Label::NotYet, "Go"},
        {"claimed", {{"reward", 1}}, 1, ActivityPage::Label::Claimed, "Claimed"},
        {"claimable, as text", {{"reward", "2"}}, 2, ActivityPage::Label::Claimable, "Claim"},
        {"an unknown state", {{"reward", 5}}, 1, ActivityPage::Label::None, ""},
        {"three own texts", {{"reward", 2}, {"buttonFont", {"A", "B", "C"}}}, 1, ActivityPage::Label::Claimable, "B"},
        {"two own texts are not used", {{"reward", 0}, {"buttonFont", {"A", "B"}}}, 1, ActivityPage::Label::NotYet, "Go"},
        {"a claimable fourth tier", tiers, 3, ActivityPage::Label::Claimable, "Claim"},
        {"no state, type 8", own, 8, ActivityPage::Label::NotYet, "A"},
        {"no state, type 1", own, 1, ActivityPage::Label::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ActivityPage::labelOf(c.details, c.type), c.label);
        EXPECT_EQ(ActivityPage::labelText(c.details, c.type), c.text);
    }
    // This answer decides what the action button does: claim the reward, or report the click and
    // follow the page's target.
    EXPECT_TRUE(ActivityPage::claims(tiers));
    EXPECT_FALSE(ActivityPage::claims({{"reward", 0}}));

    EXPECT_EQ(ActivityPage::offset("12,-7"), engine::Vec2(12, -7));
    EXPECT_EQ(ActivityPage::offset(""), engine::Vec2(0, 0));
    // Each half is read on its own: the unreadable one becomes 0 and the 5 is kept.
    EXPECT_EQ(ActivityPage::offset("x,5"), engine::Vec2(0, 5));
    EXPECT_EQ(ActivityPage::offset(Json()), engine::Vec2(0, 0));
    // An empty size is treated like a missing one and gives the default of 26.
    EXPECT_EQ(ActivityPage::fontSize({{"buttonFontSize", ""}}), 26);
    // Fields not named here keep their defaults, so each line states only what a type lacks: type
    // 6 has no button, label or rule, type 42 no label alone.
    EXPECT_EQ(ActivityPage::partsOf(6), (ActivityPage::Parts{.button = false, .label = false, .rule = false}));
    EXPECT_FALSE(ActivityPage::partsOf(5).page);
    EXPECT_EQ(ActivityPage::partsOf(42), (ActivityPage::Parts{.label = false}));
    EXPECT_EQ(ActivityPage::seenKey({{"id", 7}}), "7");
}

TEST_F(Activities, AClaimOpensTheRewardPanelAndARefusalShowsTheGoalAgain) {
    auto popup = open();
    tapAction();
    // A page without tiers still sends arg, as an empty text.
    EXPECT_EQ(paramOf("Activity-reward"), (Json{{"id", ActivityCommands::DAILY_ID}, {"arg", ""}}));
    ASSERT_EQ(topName(), "GetRewardPopup");
    EXPECT_EQ(headless().labelText("moneyAmount"), "+8000");
    // The player enters with 20000 chips, so the claim of 8000 makes 28000.
    EXPECT_EQ(player().getMoney(), 28000);
    EXPECT_EQ(popup->detailsCache().at(ActivityCommands::DAILY_ID)["reward"], 1);
    EXPECT_EQ(label(*popup), "Claimed");
    topPopup<Panel>()->hide();
    headless().advance(0.35);

    popup->hide();
    headless().advance(0.35);

    // The page says claimable, the server finds the goal not met: ret 2.
    activities->details[ActivityCommands::DAILY_ID]["reward"] = 2;
    activities->rets["Activity-reward"] = 2;
    // The new popup shows "Claim" although the closed one had 1 in its cache: the details cache
    // belongs to one opening and is not carried over to the next.
    auto again = open();
    EXPECT_EQ(label(*again), "Claim");
    tapAction();
    // The refusal is written into the cache as 0, so the button goes back to "Go" and the next tap
    // would not claim again. No panel opens and the chips stay as they were.
    EXPECT_EQ(again->detailsCache().at(ActivityCommands::DAILY_ID)["reward"], 0);
    EXPECT_EQ(label(*again), "Go");
    EXPECT_EQ(topName(), "ActivityPopup");
    EXPECT_EQ(player().getMoney(), 28000);
}

TEST_F(Activities, AClaimWhoseReplyComesAfterTheCentreClosedStillPaysAndShowsIt) {
    auto popup = open();
    ASSERT_TRUE(headless().tap("actionBtn"));
    // Hidden before the reply is waited for, so the answer finds the centre already closing. The
    // reward must therefore not depend on the popup; the test's own pointer only keeps the object
    // alive for the check of isClear.
    popup->hide();
    EXPECT_TRUE(loaded());
    headless().advance(0.35);
    EXPECT_TRUE(popup->isClear);
    EXPECT_EQ(player().getMoney(), 28000);
    EXPECT_EQ(topName(), "GetRewardPopup");
}

TEST_F(Activities, TheTabReportIsSentOnlyInAReleaseBuild) {
    // Set after the fixture's constructor, which puts it to 0, and before the opening, since the
    // opening itself reports the first tab.
    settings::DEBUG = 1;
    auto popup = open();
    choose(*popup, 1);
    EXPECT_EQ(clickEvents("actLeftWindow"), 0u);
    settings::DEBUG = 0;
    choose(*popup, 2);
    // Only the third tab is reported; the two tabs shown while DEBUG was 1 are not sent
    // afterwards.
    EXPECT_EQ(clickEvents("actLeftWindow"), 1u);
    EXPECT_EQ(json::decode(peer.receivedCommand("Activity-clickEvent").back().field("param")),
              (Json{{"type", "actLeftWindow"}, {"args", {{"id", ActivityCommands::GOLD_RUSH_ID}}}}));
}

TEST_F(Activities, AClickMakesTheGoalClaimableAndTheNextTapClaims) {
    // A jump that does nothing keeps the centre open for the click's reply.
    activities->details[ActivityCommands::GOLD_RUSH_ID]["target"] = {{"to", "vip"}};
    auto popup = open(ActivityCommands::GOLD_RUSH_ID);
    EXPECT_EQ(label(*popup), "Play gold") << "the page's own three texts";
    // With reward 0 the tap sends the click instead of a claim. Its reply raises the cached reward
    // to 2, which moves the label to the second own text and makes the next tap claim.
    tapAction();
    EXPECT_EQ(paramOf("Activity-click"), (Json{{"id", ActivityCommands::GOLD_RUSH_ID}}));
    EXPECT_EQ(posted("Activity-reward"), 0u);
    EXPECT_EQ(popup->detailsCache().at(ActivityCommands::GOLD_RUSH_ID)["reward"], 2);
    EXPECT_EQ(label(*popup), "Collect");
    tapAction();
    EXPECT_EQ(posted("Activity-reward"), 1u);
    EXPECT_EQ(topName(), "GetRewardPopup");
    EXPECT_EQ(label(*popup), "Done");
}

TEST_F(Activities, TheRoomJumpClosesTheCentreAndEntersTheGoldGame) {
    // The counter has to exist before the tap, as it sees only events sent while it listens.
    EventCounter events{EVENT_NAMES.EVT_ENTER_ROOM};
    auto popup = open(ActivityCommands::GOLD_RUSH_ID);
    tapAction();
    EXPECT_TRUE(waitUntil([this] { return posted("Activity-click") == 1; })) << "the click goes out with the jump";
    EXPECT_EQ(closed, 1);
    // An ASSERT, because the next line reads the first recorded event and there must be one.
    ASSERT_EQ(events.count("EVT_ENTER_ROOM"), 1u);
    EXPECT_EQ(events.seen["EVT_ENTER_ROOM"][0], (Json{{"roomId", 12000}})) << "the text 12000 as a number";
}

TEST_F(Activities, AGoodsPrizeOpensItsDeliveryForm) {
    struct Case {
        const char* what;
        Json info;
        std::string popup;
    };
    // The target alone does not choose the form. A phone card needs its goodName, and a prize with
    // chips goes to the reward panel even when an address target comes with it.
    const Case cases[] = {
        {"a phone card", {{"target", {{"to", "poinshopMsisdn"}, {"pointshopId", 31}, {"telco", {"Telkomsel"}},
                                       {"goodName", "Pulsa 50.000"}, {"method", "point"}}}},
         "ConfirmPhoneCardPopup"},
        {"a phone card without a name", {{"target", {{"to", "poinshopMsisdn"}, {"pointshopId", 31}}}}, "GetRewardPopup"},
        {"an address", {{"target", {{"to", "poinshopAddress"}, {"pointshopId", 12}, {"method", "gold"}}}},
         "AddressPopup"},
        {"chips with an address target", {{"addMoney", 10}, {"money", 5}, {"target", {{"to", "poinshopAddress"}}}},
         "GetRewardPopup"},
        {"another target", {{"target", {{"to", "room"}, {"gameid", 2000}}}}, "GetRewardPopup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The claim of the round before left the goal claimed, so it is made claimable again or
        // the tap would not claim.
        activities->details[ActivityCommands::DAILY_ID]["reward"] = 2;
        activities->claimInfo[ActivityCommands::DAILY_ID] = c.info;
        auto popup = open();
        tapAction();
        EXPECT_TRUE(loaded());
        EXPECT_EQ(topName(), c.popup);
        // Clears the form and the centre under it, so the next round's top popup can only come
        // from that round.
        qz().PopupManager->removeAllPopup();
        headless().advance(0.35);
    }
    // The address form's record is exchanged for the goods with the target's method.
    activities->details[ActivityCommands::DAILY_ID]["reward"] = 2;
    // Taken by position: a case added above the address one would move it and change what is
    // exchanged here.
    activities->claimInfo[ActivityCommands::DAILY_ID] = cases[2].info;
    open();
    tapAction();
    auto form = topPopup<AddressPopup>();
    ASSERT_TRUE(form);
    form->nameInput().setText("Budi");
    form->phoneInput().setText("0812");
    form->zipInput().setText("10110");
    form->setAddress("Jl. Merdeka 1");
    form->onOk();
    EXPECT_TRUE(loaded());
    // The goods' id is the target's pointshopId, not the activity's id.
    EXPECT_EQ(paramOf("Pointshop-exchange")["id"], 12);
    EXPECT_EQ(paramOf("Pointshop-exchange")["method"], "gold");
    EXPECT_TRUE(tipped("ACTIVITY", "WRITE_SUCCESS"));
}

TEST_F(Activities, EachJumpClosesTheCentreAndOpensItsScreenOrOpensTheBrowser) {
    using R = ActivityJumps::Result;
    std::vector<std::string> calls;
    ActivityJumps::Openers openers{.shop = [&] { calls.push_back("shop"); },
                                   .goldShop = [&] { calls.push_back("goldShop"); },
                                   .propShop = [&] { calls.push_back("propShop"); },
                                   .giftShop = [&] { calls.push_back("giftShop"); },
                                   .alms = [&] { calls.push_back("alms"); }};
    constants().fbIndex = "https://fans.example/redorev";
    constants().fansURL = "https://store.example/redorev";
    // Full of characters a shell would act on; the expected line below shows that the address is
    // passed on whole and unchanged.
    const std::string shell = "https://x.example/a?b=1;rm -rf ~&c=$(id)|`id`";
    struct Case {
        Json target;
        R result;
        std::string opened;
    };
    // Nothing and Nowhere differ: Nothing is a known target that has no action, Nowhere an unknown
    // or missing target, or one that lacks what it needs, such as a room without an id or a url
    // without an address. The centre closes for neither.
    const Case cases[] = {
        {{{"to", "shop"}}, R::ClosedCentre, "shop"},
        {{{"to", "goldShop"}}, R::ClosedCentre, "goldShop"},
        {{{"to", "propShop"}}, R::ClosedCentre, "propShop"},
        {{{"to", "giftShop"}}, R::ClosedCentre, "giftShop"},
        {{{"to", "alms"}}, R::ClosedCentre, "alms"},
        {{{"to", "room"}}, R::Nowhere, ""},
        {{{"to", "url"}, {"url", shell}}, R::Browser, "openURL: " + shell},
        {{{"to", "url"}}, R::Nowhere, ""},
        {{{"to", "fbIndex"}}, R::Browser, "openURL: https://fans.example/redorev"},
        {{{"to", "store"}}, R::Browser, "openURL: https://store.example/redorev"},
        {{{"to", "friendInvite"}}, R::Nothing, ""},
        {{{"to", "inviteCode"}}, R::Nothing, ""},
        {{{"to", "vip"}}, R::Nothing, ""},
        {{{"to", "pointShop"}}, R::Nothing, ""},
        {{{"to", "push"}}, R::Nothing, ""},
        {{{"to", "elsewhere"}}, R::Nowhere, ""},
        {Json(), R::Nowhere, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.dump());
        calls.clear();
        opened.clear();
        int closes = 0;
        std::string order;
        // A fresh copy for each case, so the wrappers do not pile up and their references to this
        // round's locals are not used after it ends.
        ActivityJumps::Openers watched = openers;
        // Each opener is wrapped to note whether the centre had closed when it was called. The
        // inner copy is captured before the assignment replaces the opener; calling through the
        // pointer instead would make the wrapper call itself without end.
        for (auto* screen : {&watched.shop, &watched.goldShop, &watched.propShop, &watched.giftShop, &watched.alms})
            *screen = [&order, &closes, inner = *screen] {
                order = closes ? "closed, then opened" : "opened first";
                inner();
            };
        EXPECT_EQ(ActivityJumps::follow(c.target, watched, [&] { ++closes; }), c.result);
        EXPECT_EQ(closes, c.result == R::ClosedCentre ? 1 : 0);
        // At most one of the two lists is filled in a case: a screen's name comes from the
        // openers, a browser line from the URL logger, and "" means neither happened.
        const std::string got = !calls.empty() ? calls[0] : !opened.empty() ? opened[0] : "";
        EXPECT_EQ(got, c.opened);
        if (!calls.empty()) EXPECT_EQ(order, "closed, then opened");
    }

    // The standard openers open the screens themselves: the props shop on its argument 3, the gift
    // shop for the player (fromActivity).
    const std::pair<std::function<void()>, std::string> standard[] = {
        {ActivityJumps::Openers::standard().shop, "MallPopup"},
        {ActivityJumps::Openers::standard().goldShop, "PointsMallPopup"},
        {ActivityJumps::Openers::standard().alms, "AlmsPopup"},
        {ActivityJumps::Openers::standard().propShop, "MallPopup"},
        {ActivityJumps::Openers::standard().giftShop, "GiftMallPopup"},
    };
    // Bound by reference, since the argument check compares the opener's address with the fourth
    // element of the array. Name and order matter there: the shop and the props shop are both a
    // MallPopup and differ only in their argument, 0 or 3.
    for (const auto& [openScreen, name] : standard) {
        openScreen();
        headless().advance(0.35);
        EXPECT_EQ(topName(), name);
        if (auto shop = topPopup<MallPopup>())
            EXPECT_EQ(shop->arg(), &openScreen == &standard[3].first ? 3 : 0);
        if (auto gifts = topPopup<GiftMallPopup>())
            EXPECT_EQ(gifts->fromType(), GiftMallPopup::FROM_ACTIVITY);
        qz().PopupManager->removeAllPopup();
    }
}

TEST_F(Activities, APopupJumpFromTheButtonClosesTheCentreAndCallsItsOpener) {
    activities->details[ActivityCommands::GOLD_RUSH_ID]["target"] = {{"to", "giftShop"}};
    auto popup = open(ActivityCommands::GOLD_RUSH_ID);
    int giftShops = 0;
    // Replaced after the centre has opened, which works because the button looks up its opener
    // when it is tapped.
    popup->openers().giftShop = [&] { ++giftShops; };
    tapAction();
    EXPECT_EQ(giftShops, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->isClear);
    EXPECT_TRUE(waitUntil([this] { return posted("Activity-click") == 1; }));
}

TEST_F(Activities, TwoRuleTapsWithinTheGapOpenOneBubble) {
    auto popup = open();
    ASSERT_TRUE(headless().tap("ruleBtn"));
    headless().advance(0.35);
    auto first = popup->ruleBubble();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleLabel()->getString(), "Daily bonus");
    EXPECT_EQ(first->textLabel()->getString(), "Claim 8,000 chips once a day.");
    // The second call comes at 0.35 + 0.3 = 0.65 s, still inside the gap.
    headless().advance(0.3);
    popup->onHelpClick();
    EXPECT_EQ(popup->ruleBubble(), first) << "within 0.8 s of the first";
    // Now 1.25 s after the first tap but only 0.6 s after the ignored one. That a bubble opens
    // shows that an ignored tap does not start the gap anew.
    headless().advance(0.6);
    popup->onHelpClick();
    headless().advance(0.35);
    ASSERT_TRUE(popup->ruleBubble());
    EXPECT_NE(popup->ruleBubble(), first) << "a later tap opens a fresh bubble";
    EXPECT_TRUE(first->isClear) << "and closes the one before";
}

TEST_F(Activities, GiftCodesAreReportedByRet) {
    auto popup = open(-1);
    ASSERT_TRUE(popup->giftCodePage()->isVisible());
    // Types a code, taps the button and waits until a tip or panel from the reply is up. A text
    // set here replaces the one before.
    auto redeem = [&](const std::string& typed) {
        popup->codeBox().setText(typed);
        ASSERT_TRUE(headless().tap("redeemBtn"));
        EXPECT_TRUE(loaded());
        headless().advance(0.35);
    };
    // The text is trimmed before it is checked, so blanks count as no code and no request is sent.
    redeem("   ");
    EXPECT_TRUE(tipped("ACTIVITY", "CODENULLTIPS"));
    EXPECT_EQ(posted("Activity-giftcodeReward"), 0u);

    redeem("GIFT01");
    EXPECT_EQ(paramOf("Activity-giftcodeReward"), (Json{{"code", "GIFT01"}}));
    EXPECT_EQ(topName(), "GetRewardPopup");
    EXPECT_EQ(headless().labelText("moneyAmount"), "+2000");
    EXPECT_EQ(player().getMoney(), 22000);
    EXPECT_EQ(popup->codeBox().getText(), "GIFT01") << "the box keeps its text";
    topPopup<Panel>()->hide();
    headless().advance(0.35);

    // The same code a second time: the peer now refuses it and the player gets a tip instead of
    // chips.
    redeem("GIFT01");
    EXPECT_TRUE(tipped("ACTIVITY", "CODELIMITED1"));
    redeem(" NOPE ");
    EXPECT_EQ(paramOf("Activity-giftcodeReward"), (Json{{"code", "NOPE"}})) << "sent without the blanks";
    EXPECT_TRUE(tipped("ACTIVITY", "CODEERRORTIPS"));
    redeem("ABCDEFGH");
    EXPECT_EQ(popup->codeBox().getText(), "ABCDEF") << "the box takes six characters";
    // The ret set in rets overrides the peer's own judgement of the code, so "ANY" need not be a
    // code it knows. Ret 5 ends in the same general tip as a missing ret, which is passed as -1
    // below.
    for (auto [ret, key] : {std::pair{3, "CODELIMITED2"}, {7, "CODELIMITED3"}, {5, "CODEFAIL"}}) {
        activities->rets["Activity-giftcodeReward"] = ret;
        redeem("ANY");
        EXPECT_TRUE(tipped("ACTIVITY", key)) << ret;
    }
    // A success without info changes nothing.
    activities->rets.clear();
    peer.answerCommand("Activity-giftcodeReward", [](const testpeer::HttpPeer::ReceivedRequest&) {
        return std::optional(testpeer::HttpPeer::Reply::json({{"ret", 0}}));
    });
    redeem("GIFT02");
    EXPECT_EQ(topName(), "ActivityPopup");
    EXPECT_EQ(player().getMoney(), 22000);
    EXPECT_EQ(std::string(ActivityUtil::codeFailureTip(-1).second), "CODEFAIL") << "a missing ret";
}

TEST_F(Activities, TheCodeHelpIsAskedForOnceAndTheFansButtonReportsAndOpens) {
    constants().fbIndex = "https://fans.example/redorev";
    auto popup = open(-1);
    // Two rounds, so that the second shows the bubble from the help text already fetched; the
    // single request is checked after the loop.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(headless().tap("codeHelpBtn"));
        EXPECT_TRUE(loaded());
        headless().advance(0.35);
        ASSERT_TRUE(popup->ruleBubble());
        EXPECT_EQ(popup->ruleBubble()->titleLabel()->getString(), "Gift codes");
        popup->ruleBubble()->hide();
        headless().advance(0.35);
    }
    EXPECT_EQ(posted("Activity-giftcodeConfig"), 1u);

    ASSERT_TRUE(headless().tap("fansBtn"));
    EXPECT_TRUE(loaded());
    EXPECT_EQ(clickEvents("giftcodeToFbIndex"), 1u);
    // Exactly one line, and an ASSERT because the next check reads it.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "openURL: https://fans.example/redorev");
    EXPECT_FALSE(popup->isClear) << "the centre stays open";
}
