// The table's chat popup and expression picker on the UI kit alone: where they dock, their
// opening, the tabs, the phrase and history entries, the input's checks and limit, and closing.
// What they send and what comes back are tested against the dealer (RoomChatAtTheDealerTest).
#include <gtest/gtest.h>

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/module/redorevroom/popup/FacePopup.h"
#include "app/module/redorevroom/popup/RoomChatPopup.h"
#include "app/support/PopupLayout.h"
#include "app/support/UiKitFixture.h"
#include "core/Poker.h"
#include "engine/Label.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

// Seconds the tests let pass after opening, tapping or closing. The docking test finds the panel
// at scale 1 and opacity 255 after this wait, so a popup that opens more slowly needs a larger
// value here.
constexpr double OPENED = 0.25;

struct ChatScreen {
    UiKitFixture f;
    ChatScreen() { f.runScene("RedorevRoomScene"); }

    // The default phrases are looked up at each call, as C++ evaluates default arguments then, so
    // the language data is read after the fixture has been set up. The popup comes back already
    // shown and grown in; a test that wants its first moment has to build it by hand.
    RoomChatPopupPtr open(Json phrases = poker().LangUtil->getData("REDOREVCHAT")) {
        auto popup = std::make_shared<RoomChatPopup>(std::move(phrases));
        popup->show();
        f.app.advance(OPENED);
        return popup;
    }
    bool isOpen(const PanelPtr& popup) const { return f.popups->hasPopup(popup).first; }
    // The tip on the screen comes first, then those still queued. Comparing the whole list with
    // one text therefore also proves that no second tip is waiting.
    std::vector<std::string> tips() const {
        std::vector<std::string> all;
        if (f.tips->current()) all.push_back(f.tips->current()->text);
        for (const auto& t : f.tips->getQueue()) all.push_back(t.text);
        return all;
    }
    // The wait also covers a closing animation, so isOpen() right afterwards tells whether the tap
    // closed the popup.
    void tapAndSettle(const engine::Node& node) {
        f.tap(node);
        f.app.advance(OPENED);
    }
};

// A missing node and a node that is no Label both end as a null `text`, because dynamic_cast
// passes null through. The marker then makes the caller's comparison fail with a readable message
// instead of a crash.
std::string entryText(const engine::NodePtr& listCell) {
    // A list cell holds the entry, which holds its label.
    auto label = listCell->findByName("chatText");
    auto* text = dynamic_cast<engine::Label*>(label.get());
    return text ? text->getString() : "<no label>";
}

}  // namespace

TEST(RoomChatPopup, DocksBottomRightAndGrowsInOnThePhrasesTab) {
    ChatScreen s;
    // Built by hand instead of with open(), which would advance the clock: the hidden state before
    // show() and the starting scale right after it can be seen only while no time has passed.
    auto popup = std::make_shared<RoomChatPopup>(poker().LangUtil->getData("REDOREVCHAT"));
    EXPECT_FALSE(popup->backGround()->isVisible()) << "hidden until it is shown";
    popup->show();
    EXPECT_FLOAT_EQ(popup->backGround()->getScale(), RoomChatPopup::START_SCALE);
    EXPECT_TRUE(popup->backGround()->isVisible());
    s.f.app.advance(OPENED);
    EXPECT_FLOAT_EQ(popup->backGround()->getScale(), 1);
    EXPECT_EQ(popup->backGround()->getOpacity(), 255);

    const engine::Size win = s.f.app.director().getWinSize();
    // Measured from the right edge, so the panel follows the window's width: at 1280 wide, x is
    // 1280 - 228 - 16 = 1036.
    EXPECT_EQ(popup->getPosition(), engine::Vec2(win.width - 228 - 16, 290 + 8));
    // The helper returns its findings as texts; comparing with an empty list makes a failure print
    // them.
    EXPECT_EQ(uitest::popupLayoutFaults(*popup), std::vector<std::string>{});

    // Tab 1: one entry per phrase in order, the input and the send button; the history hidden.
    const Json phrases = popup->msgData();
    // An ASSERT, because the next line indexes the list and must not run when entries are missing.
    ASSERT_EQ(popup->msgList()->getItems().size(), phrases.size());
    EXPECT_EQ(entryText(popup->msgList()->getItems()[0]), RoomChatPopup::phraseText(phrases[0]));
    EXPECT_EQ(popup->tabClick, RoomChatPopup::PHRASES);
    EXPECT_FALSE(popup->tabButton(RoomChatPopup::PHRASES)->isEnabled()) << "the selected tab shows as disabled";
    EXPECT_TRUE(popup->input()->isVisible());
    EXPECT_FALSE(popup->historyList()->isVisible());
    EXPECT_EQ(popup->sendButton()->getLabel()->getString(), "Send");
}

TEST(RoomChatPopup, AnEntryIsItsLabelAnd35TallOnABackgroundOfAtLeast56) {
    struct Case {
        float label, pad, background;
    } cases[] = {{30, 10, 56}, {46, 10, 56}, {60, 10, 70}, {30, 20, 56}, {60, 20, 80}};
    // The background is label plus pad but at least 56: 30 + 10 = 40 is raised to 56, 46 + 10
    // meets the limit exactly, and 60 + 10 = 70 is kept. The entry's height ignores the pad: a
    // label of 60 gives 95 with either pad. No ChatScreen exists yet, so both functions must work
    // from their arguments alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "label " << c.label << " pad " << c.pad);
        EXPECT_FLOAT_EQ(RoomChatPopup::entryBackgroundHeight(c.label, c.pad), c.background);
        EXPECT_FLOAT_EQ(RoomChatPopup::entryHeight(c.label), c.label + 35);
    }
    ChatScreen s;
    // The second phrase is one word of 120 letters plus " end", far too long for one line, so its
    // cell must come out taller than its neighbour's. The checks below tie the formula of 35 extra
    // to cells the popup really built.
    auto popup = s.open(
        Json::array({{{"messageContent", "one short line"}}, {{"messageContent", std::string(120, 'w') + " end"}}}));
    auto& items = popup->msgList()->getItems();
    ASSERT_EQ(items.size(), 2u);
    auto label = std::dynamic_pointer_cast<engine::Label>(items[1]->findByName("chatText"));
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getDimensions().width, RoomChatPopup::WRAP_WIDTH);
    EXPECT_FLOAT_EQ(items[1]->getContentSize().height, label->getContentSize().height + 35);
    EXPECT_GT(items[1]->getContentSize().height, items[0]->getContentSize().height) << "a long phrase wraps";
}

TEST(RoomChatPopup, TabsSwitchOnlyToTheOtherTabAndKeepTheTypedText) {
    ChatScreen s;
    auto popup = s.open();
    ASSERT_TRUE(popup->input()->getBox()->insertText("see you"));

    s.tapAndSettle(*popup->tabButton(RoomChatPopup::HISTORY));
    EXPECT_EQ(popup->tabClick, RoomChatPopup::HISTORY);
    EXPECT_TRUE(popup->historyList()->isVisible());
    EXPECT_FALSE(popup->msgList()->isVisible());
    EXPECT_FALSE(popup->input()->isVisible());
    EXPECT_FALSE(popup->sendButton()->isVisible());
    EXPECT_FALSE(popup->tabButton(RoomChatPopup::HISTORY)->isEnabled());
    EXPECT_TRUE(popup->tabButton(RoomChatPopup::PHRASES)->isEnabled());

    // Called directly because the button of the selected tab is disabled by now.
    popup->selectTab(RoomChatPopup::HISTORY);  // the selected tab: nothing changes
    EXPECT_TRUE(popup->historyList()->isVisible());

    s.tapAndSettle(*popup->tabButton(RoomChatPopup::PHRASES));
    EXPECT_EQ(popup->tabClick, RoomChatPopup::PHRASES);
    EXPECT_TRUE(popup->msgList()->isVisible());
    EXPECT_FALSE(popup->historyList()->isVisible());
    // The input was hidden while the history showed; the text must survive that, so a switch of
    // tabs may not clear or rebuild it.
    EXPECT_EQ(popup->input()->getText(), "see you");
    EXPECT_TRUE(s.isOpen(popup));
}

TEST(RoomChatPopup, TheHistoryIsReadWhenThePopupIsBuilt) {
    ChatScreen s;
    auto& player = *qz().PlayerManager;
    // The history belongs to the player manager and not to the popup. Emptying it first makes the
    // counts of 0 and 2 below depend on this test's lines alone.
    player.removeAllMsg();
    auto empty = s.open();
    EXPECT_TRUE(empty->historyList()->getItems().empty());
    // A line that arrives while the popup is open waits for the next one.
    player.insertChatMsg("first");
    player.insertChatMsg("second");
    EXPECT_TRUE(empty->historyList()->getItems().empty());
    // No wait is needed here, since open() advances the clock for the next popup and the closing
    // gets its time from that.
    s.f.app.pressBack();

    auto next = s.open();
    auto& items = next->historyList()->getItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(entryText(items[0]), "first");
    EXPECT_EQ(entryText(items[1]), "second");
}

TEST(RoomChatPopup, TheInputTakes224CharactersAndAnEmptyOneOnlyTips) {
    ChatScreen s;
    auto popup = s.open();
    auto& box = *popup->input()->getBox();
    // 223 letters leave room for exactly one more character, so the next two inserts stand on
    // either side of the limit.
    ASSERT_TRUE(box.insertText(std::string(223, 'a')));
    EXPECT_TRUE(box.insertText("\xE4\xB8\xAD")) << "the 224th character, whatever its bytes";
    EXPECT_FALSE(box.insertText("b")) << "the 225th is refused";
    // The limit counts characters while size() counts bytes: 224 characters, the last of them
    // three bytes long in UTF-8, make 226. A refused "b" that slipped in would make it 227.
    EXPECT_EQ(popup->input()->getText().size(), 223u + 3u);

    popup->input()->setText("");
    s.tapAndSettle(*popup->sendButton());
    EXPECT_TRUE(s.isOpen(popup));
    EXPECT_EQ(s.tips(), std::vector<std::string>{poker().LangUtil->getText("CHAT", "INPUT_EMPTAY")});
}

TEST(RoomChatPopup, APhraseWithoutTextStillClosesAndSoDoTheBackKeyAndATapOutside) {
    ChatScreen s;
    // The first phrase has no messageContent at all. It must read as an empty text, and choosing
    // it must still close the popup.
    auto popup = s.open(Json::array({Json::object(), {{"messageContent", "hi"}}}));
    EXPECT_EQ(RoomChatPopup::phraseText(popup->msgData()[0]), "");
    popup->onItemClick(0);
    s.f.app.advance(OPENED);
    EXPECT_FALSE(s.isOpen(popup));
    // Gone from the manager's list and also detached from the scene; the test's own pointer keeps
    // the object alive for this check.
    EXPECT_FALSE(popup->getParent());

    auto second = s.open();
    s.f.app.pressBack();
    s.f.app.advance(OPENED);
    EXPECT_FALSE(s.isOpen(second));

    auto third = s.open();
    s.f.app.tapAt({100, 600});
    s.f.app.advance(OPENED);
    EXPECT_FALSE(s.isOpen(third)) << "a tap beside the panel closes it";
    // Three popups have been opened and closed by now, and a listener left behind by one of them
    // would still be counted here.
    EXPECT_EQ(PushCenter::eventCount(), 0u);
    EXPECT_EQ(s.f.errors, std::vector<std::string>{});
}

TEST(FacePopup, DocksBottomLeftWithTwentyExpressionsInFiveRowsAndClosesOnATap) {
    ChatScreen s;
    auto picker = std::make_shared<FacePopup>();
    picker->show();
    s.f.app.advance(OPENED);
    // Half the panel's size plus a margin of 8 on both axes gives (230.5, 292). The float literals
    // matter, as 445 / 2 in integers would lose the half.
    EXPECT_EQ(picker->getPosition(), engine::Vec2(445.f / 2 + 8, 568.f / 2 + 8));
    EXPECT_EQ(uitest::popupLayoutFaults(*picker), std::vector<std::string>{});
    ASSERT_EQ(picker->list()->getItems().size(), 5u);
    // Twenty expressions in five rows make four to a row: 1 and 4 are the ends of the first row, 5
    // begins the second and 20 ends the last.
    for (int n : {1, 4, 5, 20}) {
        auto face = std::dynamic_pointer_cast<UIButton>(picker->findByName("face" + std::to_string(n)));
        ASSERT_TRUE(face) << n;
        EXPECT_EQ(face->options().normal, "image/chat/" + std::to_string(n) + ".png");
        EXPECT_FLOAT_EQ(face->getScale(), FacePopup::FACE_SCALE);
    }
    // Expression 5 opens the second row.
    EXPECT_TRUE(picker->list()->getItems()[1]->findByName("face5"));
    EXPECT_EQ(PushCenter::eventCount(), 1u) << "the open picker listens for the taps";

    // Choosing an expression has to remove the listener counted above as well as the popup.
    s.f.tap(*picker->findByName("face12"));
    s.f.app.advance(OPENED);
    EXPECT_FALSE(s.isOpen(picker));
    EXPECT_EQ(PushCenter::eventCount(), 0u);
}
