// The activity page types against the local peer: the tier page with its marks and claim, the
// lottery results, the recharge tiers with their own claims, the gold-win ranking with its own
// line and its prize table, the picture pages and the types that draw nothing; and the rule popups.
#include <gtest/gtest.h>

#include "app/hall/LobbyFixture.h"
#include "app/module/activity/ActivityHelpPop2.h"
#include "app/module/activity/ActivityHelpPop3.h"
#include "app/module/activity/ActivityPage.h"
#include "app/module/activity/ActivityPopup.h"
#include "app/module/activity/ActivityUtil.h"
#include "app/pokerUI/UIButton.h"
#include "app/popup/PopupKit.h"
#include "testpeer/http/ActivityCommands.h"
#include "testpeer/http/RewardCommands.h"

using namespace rdv;
using namespace hallttest;
using testpeer::ActivityCommands;

namespace {

// Each id is both a row of the tab list and the key of that row's details. Two ids may share a
// type and differ only in their data, as 301 and 302 do with two and four tiers. 399 gets type 42.
constexpr int TIERS2 = 301, TIERS4 = 302, RESULTS = 306, RESULTS_NONE = 316, RECHARGE = 308, RANKING = 309,
              PICTURE10 = 310, NONE4 = 304, NONE5 = 305, NONE7 = 307, UNKNOWN = 399, RANKED7 = 319;

// Fills the peer with one activity per case and enters the lobby; a test then opens the popup on
// one id, finds nodes by name in the chosen tab's view and taps them. The peer answers from a
// state the tests share, so they can alter a page before opening it and afterwards read what a
// claim changed there.
class ActivityPages : public LobbyFixture {
protected:
    ActivityPages() {
        auto state = std::make_shared<ActivityCommands::State>();
        Json list = Json::array();
        // Adds the list row and the details together, so no tab lacks its page. The sort value
        // falls as the id rises: 301 gets 699 and 319 gets 681.
        auto add = [&](int id, int type, Json page) {
            list.push_back({{"id", id}, {"title", "Page " + std::to_string(id)}, {"type", type}, {"sort", 1000 - id}});
            state->details[id] = std::move(page);
        };
        add(TIERS2, 3, ActivityCommands::page(3, 2));
        add(TIERS4, 3, ActivityCommands::page(3, 4));
        add(RESULTS, 6, ActivityCommands::page(6, 3));
        add(RESULTS_NONE, 6, ActivityCommands::page(6, 0));
        add(RECHARGE, 8, ActivityCommands::page(8, 2));
        add(RANKING, 9, ActivityCommands::page(9, 10));
        // The same ranking type as 309, with a rank of the player's own and reward 0. Four rows
        // also stop short of the fifth, the one that is highlighted in the longer list.
        Json ranked = ActivityCommands::page(9, 4);
        ranked["myself"]["ranking"] = 7;
        ranked["reward"] = 0;
        add(RANKED7, 9, ranked);
        add(PICTURE10, 10, ActivityCommands::page(10));
        add(NONE4, 4, ActivityCommands::page(4));
        add(NONE5, 5, ActivityCommands::page(5));
        add(NONE7, 7, ActivityCommands::page(7));
        add(UNKNOWN, 42, ActivityCommands::page(42));
        state->activities = list;
        // The replies and the addresses are in place before the lobby is entered, so whatever it
        // asks for on entry meets this state.
        activities = ActivityCommands::install(peer, state);
        testpeer::RewardCommands::install(peer);
        player().setHallIP(hallAddress());
        player().setImgUrl(peer.imageUrl(""));
        enterLobby();
        EXPECT_TRUE(settle());
    }

    // Both counts must be zero at the same moment: a page's reply can name pictures that start
    // loading only after the request itself is finished.
    bool loaded() {
        return waitUntil([] {
            return poker().HttpService->getPendingCount() == 0 && qz().ImageLoader->getLoadingCount() == 0;
        });
    }
    // Opens the popup directly on one activity, without a tap on its tab. Time passes before the
    // wait and again after it, so that what the replies and pictures brought is in place when the
    // test looks.
    std::shared_ptr<ActivityPopup> open(int id) {
        auto popup = std::make_shared<ActivityPopup>(id);
        popup->show();
        headless().advance(0.35);
        EXPECT_TRUE(loaded());
        headless().advance(0.05);
        return popup;
    }
    // Null when no tab is chosen, which is why the tests assert the view before they reach into
    // it.
    engine::NodePtr view(const ActivityPopup& popup) {
        return popup.chosenTab() ? popup.typeView(*popup.chosenTab()) : nullptr;
    }
    static std::string textOf(const engine::NodePtr& node, const std::string& name) {
        auto label = node ? std::dynamic_pointer_cast<engine::Label>(node->getChildByName(name)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // Needs a view that is not null. The frame itself may be missing, and then the result is null,
    // as for index 3 on the page with four tiers.
    static engine::NodePtr frame(const engine::NodePtr& v, int i) { return v->getChildByName("tierFrame" + std::to_string(i)); }
    // A failed ASSERT here leaves only this helper; the test that called it goes on. After the tap
    // it waits for the reply and its pictures, so a claim is settled when it returns.
    void tap(const std::string& name) {
        ASSERT_TRUE(headless().tap(name)) << name;
        EXPECT_TRUE(loaded());
        headless().advance(0.35);
    }
    // A popup without an action label reads as empty text.
    std::string label(const ActivityPopup& popup) { return popup.actionLabel() ? popup.actionLabel()->getString() : ""; }

    // The peer's side of the story. Details changed before a page is opened shape that page, and a
    // paid claim is written back here; rets sets the result code by command name.
    std::shared_ptr<ActivityCommands::State> activities;
};

}  // namespace

TEST_F(ActivityPages, ATierPageWithTwoTiersDrawsThreeFramesAndMarksEachByItsCan) {
    auto popup = open(TIERS2);
    auto v = view(*popup);
    ASSERT_TRUE(v);
    EXPECT_EQ(textOf(v, "tierCounter"), "12");
    // Asserted before the checks below, which reach into the frames without testing them again.
    // The third one exists although the page has only two tiers.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame(v, i)) << i;
    EXPECT_EQ(textOf(frame(v, 0)->getChildByName("tierTag"), "tierAim"), "Win 10");
    EXPECT_EQ(textOf(frame(v, 1), "tierReward"), "2000 chips");
    EXPECT_TRUE(frame(v, 0)->getChildByName("tierPrize")) << "the prize picture came";
    // The first claimed, the second claimable, the third frame empty.
    EXPECT_TRUE(frame(v, 0)->getChildByName("tierCover"));
    EXPECT_TRUE(frame(v, 0)->getChildByName("tierTick"));
    EXPECT_FALSE(frame(v, 0)->getChildByName("tierLight"));
    EXPECT_TRUE(frame(v, 1)->getChildByName("tierLight"));
    EXPECT_FALSE(frame(v, 1)->getChildByName("tierCover"));
    EXPECT_FALSE(frame(v, 2)->getChildByName("tierReward"));
    EXPECT_FALSE(frame(v, 2)->getChildByName("tierLight"));
    EXPECT_TRUE(frame(v, 2)->getChildByName("tierTag")) << "every frame has its tag";
    EXPECT_EQ(label(*popup), PopupKit::text("ACTIVITY", "BUTTONLABLEL2"));

    // The claim pays the second tier: its light goes, its cover and tick come, the label says claimed.
    tap("actionBtn");
    EXPECT_EQ(activities->details[TIERS2]["details"]["desc"][1]["can"], 2);
    // The view fetched before the claim is used again, so the marks have to change in place on the
    // nodes already shown.
    EXPECT_FALSE(frame(v, 1)->getChildByName("tierLight"));
    EXPECT_TRUE(frame(v, 1)->getChildByName("tierCover"));
    // The peer's state and the popup's cache are checked separately: the claim must reach both.
    EXPECT_EQ(popup->detailsCache().at(TIERS2)["details"]["desc"][1]["can"], 2);
    EXPECT_NE(label(*popup), PopupKit::text("ACTIVITY", "BUTTONLABLEL2"));
}

TEST_F(ActivityPages, ATierPageWithFourTiersShowsThreeAndAClaimableFourthStillClaims) {
    // Moves the claimable mark from the second tier to the fourth, index 3. Were the second left
    // at 1, it alone would explain the claim label.
    activities->details[TIERS4]["details"]["desc"][1]["can"] = 0;
    activities->details[TIERS4]["details"]["desc"][3]["can"] = 1;
    auto popup = open(TIERS4);
    auto v = view(*popup);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getChildByName("tierFrame3"));
    // None of the three visible tiers is claimable, so the claim label can only come from the tier
    // that has no frame.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(frame(v, i)->getChildByName("tierLight")) << i;
    EXPECT_EQ(label(*popup), PopupKit::text("ACTIVITY", "BUTTONLABLEL2"));
    tap("actionBtn");
    EXPECT_EQ(activities->details[TIERS4]["details"]["desc"][3]["can"], 2) << "the fourth was paid";
}

TEST_F(ActivityPages, TheLotteryResultsNumberRowsAndTakeThePrizeOfTheWinnersRanking) {
    auto popup = open(RESULTS);
    auto v = view(*popup);
    ASSERT_TRUE(v);
    EXPECT_EQ(textOf(v, "LUCKY_CODE"), PopupKit::text("ACTIVITY", "LUCKY_CODE"));
    EXPECT_FALSE(popup->actionButton()) << "no action button";
    EXPECT_FALSE(headless().find("ruleBtn")) << "no rule button";
    auto list = std::dynamic_pointer_cast<UIListView>(v->getChildByName("resultsList"));
    ASSERT_TRUE(list);
    // The row lookups index the items directly, so the size has to be certain first.
    ASSERT_EQ(list->getItems().size(), 3u);
    auto row = [&](int i) { return list->getItems()[i]->getChildByName("resultRow" + std::to_string(i)); };
    EXPECT_EQ(textOf(row(1), "number"), "2") << "rows are counted, not ranked";
    EXPECT_EQ(textOf(row(1), "uid"), "UID:900101");
    EXPECT_TRUE(row(1)->getChildByName("prize")) << "ranking 2 takes reward[\"2\"]";
    EXPECT_FALSE(row(2)->getChildByName("prize")) << "ranking 3 has no entry";
    EXPECT_TRUE(row(0)->getChildByName("stripe"));
    EXPECT_FALSE(row(1)->getChildByName("stripe")) << "only odd rows";
    EXPECT_TRUE(row(2)->getChildByName("stripe"));
}

TEST_F(ActivityPages, AnEmptyResultsListShowsOnlyTheHeadings) {
    auto popup = open(RESULTS_NONE);
    auto v = view(*popup);
    ASSERT_TRUE(v);
    // The count covers all children of the view, so any extra node would fail as well, whatever
    // its name.
    EXPECT_EQ(v->getChildren().size(), 4u);
    EXPECT_FALSE(v->getChildByName("resultsList"));
}

TEST_F(ActivityPages, ARechargeTierClaimsByItsAimAndARefusedOneCanBeClaimedAgain) {
    auto popup = open(RECHARGE);
    auto v = view(*popup);
    ASSERT_TRUE(v);
    EXPECT_EQ(textOf(v, "aimDesc0"), "Recharge 100");
    EXPECT_EQ(textOf(v, "process1"), "40/200") << "a tier of reward 0 shows its progress";
    EXPECT_FALSE(v->getChildByName("tierClaim1"));
    EXPECT_EQ(textOf(v, "ruleTitle"), "Recharge bonus");

    // Refused: the button greys at the tap, then the row comes back from the cache.
    activities->rets["Activity-reward"] = 5;
    tap("tierClaim0");
    // Looked up through the popup again rather than through v, so the check follows the row even
    // when it has been replaced.
    auto again = std::dynamic_pointer_cast<UIButton>(view(*popup)->getChildByName("tierClaim0"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->getChildByName("claimedText")) << "claimable again";
    auto sent = peer.receivedCommand("Activity-reward");
    ASSERT_EQ(sent.size(), 1u);
    // The param field is itself JSON text and has to be decoded first. The tier is named by its
    // aim, the text 100, not by its index 0.
    EXPECT_EQ(json::decode(sent[0].field("param"))["arg"], Json({{"aim", "100"}}));

    // Paid: it stays grey with the claimed text.
    activities->rets.clear();
    tap("tierClaim0");
    auto paid = view(*popup)->getChildByName("tierClaim0");
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->getChildByName("claimedText"));
    // The peer now holds reward 0 for this tier, the value with which the other tier shows its
    // progress; in the open popup the paid tier keeps its claimed button instead.
    EXPECT_EQ(activities->details[RECHARGE]["details"][0]["reward"], 0);
}

TEST_F(ActivityPages, ARankingWithoutOwnRankShowsTheLastRankPlusAndHighlightsItsFifthRow) {
    auto popup = open(RANKING);
    auto v = view(*popup);
    ASSERT_TRUE(v);
    const std::string head = PopupKit::text("RANK", "RANK_TEXT");
    // The 50 cannot be the row count, as the list below has ten rows.
    EXPECT_EQ(textOf(v, "ownRank"), head + "50+");
    EXPECT_EQ(textOf(v, "changes"), "3") << "the own line drops the sign of a fall";
    EXPECT_TRUE(v->getChildByName("changeArrow"));
    auto list = std::dynamic_pointer_cast<UIListView>(v->getChildByName("rankingList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getItems().size(), 10u);
    auto row = [&](int i) { return list->getItems()[i]->getChildByName("rankRow" + std::to_string(i)); };
    EXPECT_TRUE(row(0)->getChildByName("medal"));
    EXPECT_EQ(textOf(row(3), "rank"), "4");
    EXPECT_EQ(textOf(row(1), "changes"), "-3") << "a row keeps the sign";
    EXPECT_EQ(textOf(row(2), "changes"), "<none>");
    // Turning the node into a bool lets one line check that index 4 has the highlight and that the
    // other nine rows lack it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bool(row(i)->getChildByName("highlight")), i == 4) << i;

    // reward 2: the receive button starts enabled; a tap claims and disables it for good.
    auto receive = std::dynamic_pointer_cast<UIButton>(v->getChildByName("receiveBtn"));
    ASSERT_TRUE(receive);
    EXPECT_TRUE(receive->isEnabled());
    tap("receiveBtn");
    // The pointer from before the tap is still the one checked, so the button must be disabled in
    // place.
    EXPECT_FALSE(receive->isEnabled());
    EXPECT_EQ(peer.receivedCommand("Activity-reward").size(), 1u);
    // On this page reward 2 means claimable, and the paid claim leaves 1 at the peer. The page
    // with reward 0 starts with the button disabled.
    EXPECT_EQ(activities->details[RANKING]["reward"], 1);

    // The rule button opens the prize table.
    tap("ruleBtn");
    auto table = std::dynamic_pointer_cast<ActivityHelpPop3>(popup->rulePopup());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rankCells()[0]->getString(), "1");
    EXPECT_EQ(table->rankCells()[1]->getString(), "2-5");
    EXPECT_EQ(table->prizeCells()[1]->getString(), "10,000 gold");
    // Joining both texts lets one comparison prove both empty: the table has five lines, and those
    // without an entry stay blank.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(table->rankCells()[i]->getString() + table->prizeCells()[i]->getString(), "") << i;
}

TEST_F(ActivityPages, ARankingWithAnOwnRankShowsItAndFourRowsHaveNoHighlight) {
    auto popup = open(RANKED7);
    auto v = view(*popup);
    ASSERT_TRUE(v);
    EXPECT_EQ(textOf(v, "ownRank"), PopupKit::text("RANK", "RANK_TEXT") + "7");
    auto list = std::dynamic_pointer_cast<UIListView>(v->getChildByName("rankingList"));
    ASSERT_EQ(list->getItems().size(), 4u);
    // The rows hang one level below the list's items, hence the inner loop.
    for (const auto& item : list->getItems())
        for (const auto& row : item->getChildren()) EXPECT_FALSE(row->getChildByName("highlight"));
    auto receive = std::dynamic_pointer_cast<UIButton>(v->getChildByName("receiveBtn"));
    ASSERT_TRUE(receive);
    EXPECT_FALSE(receive->isEnabled()) << "reward 0: nothing to receive";
}

TEST_F(ActivityPages, PicturePagesAndTheTypesThatDrawNothing) {
    struct Case {
        int id;
        bool page, button, label;
    };
    // Type 42 still gets a background and a button but no label, while types 4, 5 and 7 get none
    // of the three.
    for (const Case& c : {Case{PICTURE10, true, true, true}, Case{UNKNOWN, true, true, false},
                          Case{NONE4, false, false, false}, Case{NONE5, false, false, false},
                          Case{NONE7, false, false, false}}) {
        SCOPED_TRACE(c.id);
        auto popup = open(c.id);
        ASSERT_TRUE(popup->chosenTab());
        const auto& page = popup->pages()[*popup->chosenTab()];
        EXPECT_EQ(bool(page->getChildByName("pageBackground")), c.page);
        EXPECT_EQ(bool(popup->actionButton()), c.button);
        EXPECT_EQ(bool(popup->actionLabel()), c.label);
        if (c.id == PICTURE10) {
            EXPECT_EQ(popup->detailsCache().at(c.id)["reward"], 2) << "taken from details.reward";
            EXPECT_EQ(label(*popup), PopupKit::text("ACTIVITY", "BUTTONLABLEL2"));
        }
        // Each popup is hidden and given time to go before the next one opens, so the cases do not
        // stack up.
        popup->hide();
        headless().advance(0.35);
    }
}

// Needs no fixture: the popups are built straight from their JSON and never shown, so neither
// lobby nor peer takes part.
TEST(ActivityHelpPops, TheRulePopupsCloseButtonAndTextsByType) {
    ActivityHelpPop2 plain(Json{{"ruleTitle", "Rules"}, {"ruleContent", "Text"}, {"type", 3}});
    EXPECT_EQ(plain.titleLabel()->getString(), "Rules");
    EXPECT_EQ(plain.textLabel()->getString(), "Text");
    // The type moves the close button: type 3 puts it 30 and 26 in from half the width and height,
    // type 7 puts it 28 and 28 in.
    EXPECT_EQ(plain.closeButton()->getPosition(), engine::Vec2(ActivityHelpPop2::WIDTH / 2 - 30, ActivityHelpPop2::HEIGHT / 2 - 26));
    ActivityHelpPop2 seventh(Json{{"type", 7}});
    EXPECT_EQ(seventh.closeButton()->getPosition(), engine::Vec2(ActivityHelpPop2::WIDTH / 2 - 28, ActivityHelpPop2::HEIGHT / 2 - 28));
    // A missing title gives an empty label, not a missing one.
    EXPECT_EQ(seventh.titleLabel()->getString(), "");

    struct Range {
        Json entry;
        std::string shown;
    };
    // Equal ends shrink to one number, even when one is text and the other a number. A range with
    // a single end, or an entry that is null, gives an empty text.
    for (const auto& r : {Range{{{"ranking", {3, 3}}}, "3"}, Range{{{"ranking", {"4", 4}}}, "4"},
                          Range{{{"ranking", {6, 10}}}, "6-10"}, Range{{{"ranking", {6}}}, ""}, Range{Json(), ""}})
        EXPECT_EQ(ActivityHelpPop3::rankRange(r.entry), r.shown) << r.entry.dump();
}
