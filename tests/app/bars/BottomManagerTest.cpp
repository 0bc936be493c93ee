// The lobby's player block and bottom bar: the bar's order on screen and in its layer, the buttons'
// popups, the dots, the chips and name, the avatar, the shop's swing and the slide-in.
#include <gtest/gtest.h>

#include "app/bars/LobbyBarsFixture.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/SafeBoxPopup.h"
#include "app/pokerUI/Panel.h"
#include "app/popup/FeedbackPopup.h"
#include "app/popup/MessagePopup.h"
#include "app/popup/SettingPopup.h"
#include "app/popup/UserInfoPopup.h"
#include "engine/Director.h"

using namespace rdv;
using barstest::LobbyBarsFixture;
using testpeer::HttpPeer;

using BottomTest = LobbyBarsFixture;

TEST_F(BottomTest, TheBarReadsLogoSettingsSafeBoxMessagesFeedbackShopOverItsLayersOrder) {
    auto& hall = enterSettled();
    // The order of the children is also the order in which the slide-in raises them, so it is
    // checked apart from the order on screen, which is read from the x positions.
    std::vector<std::string> layerOrder;
    for (const auto& child : hall.nodes().bottomNode->getChildren()) layerOrder.push_back(child->getName());
    EXPECT_EQ(layerOrder, (std::vector<std::string>{"bottomBg", "logo", "btnMessage", "btnSafeBox", "btnFeedback",
                                                    "btnSetting", "btnMall"}));
    const char* screenOrder[] = {"logo", "btnSetting", "btnSafeBox", "btnMessage", "btnFeedback", "btnMall"};
    for (size_t i = 1; i < std::size(screenOrder); ++i)
        EXPECT_LT(headless().find(screenOrder[i - 1])->getPositionX(), headless().find(screenOrder[i])->getPositionX())
            << screenOrder[i];
    EXPECT_FLOAT_EQ(headless().find("btnMall")->getPositionY() - headless().find("btnSetting")->getPositionY(), 30);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(headless().find("logo"))->getTexture()->getPath().find(
                  "resource/hall/hall_logo_2.png") != std::string::npos,
              true)
        << "every platform but iOS";
}

// No button of the bar lies over another or over a tile of the game list (the level cards and
// the gold tile), at 16:9, on wider screens and on a 4:3 one, which shows the whole 1280 wide
// design; the shop's swinging part is checked at both ends of its swing.
TEST_F(BottomTest, NoButtonOfTheBarLiesOverAnotherOrOverATile) {
    const engine::Size frames[] = {{1280, 720}, {1560, 720}, {1680, 720}, {2400, 1080}, {960, 720}};
    for (const engine::Size frame : frames) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height)));
        // The size is set before the lobby is entered, so that each round lays out a new hall for
        // it.
        engine::Director::getInstance()->setFrameSize(frame.width, frame.height);
        enterSettled();
        bottom().marketConfig(1);
        headless().advance(1);  // the slide-in is over
        // The width in design units, not in pixels of the frame: at 960x720 the visible width is
        // still 1280.
        const float width = engine::Director::getInstance()->getWinSize().width;
        std::vector<engine::Rect> boxes;
        for (const char* name : {"logo", "btnSetting", "btnSafeBox", "btnMessage", "btnFeedback", "btnMall"})
            boxes.push_back(headless().find(name)->getWorldBoundingBox());
        // The names are listed from left to right, so comparing neighbours is enough to show that
        // no two buttons overlap.
        for (size_t i = 1; i < boxes.size(); ++i) EXPECT_LE(boxes[i - 1].getMaxX(), boxes[i].getMinX()) << i;
        EXPECT_LE(boxes.back().getMaxX(), width);

        auto swing = headless().find("spriteRight");
        ASSERT_TRUE(swing && swing->isVisible());
        // The swing is stopped so that the angles set by hand below hold. Its two boxes join the
        // list only after the neighbour check, so they are held against the tiles but not against
        // the buttons.
        swing->stopAllActions();
        for (float degrees : {-10.f, 10.f}) {
            swing->setRotation(degrees);
            boxes.push_back(swing->getWorldBoundingBox());
        }
        std::vector<std::pair<std::string, engine::Rect>> tiles;
        for (const char* name : {"btnGoldShow1", "btnGoldShow2", "hallItemBtn1", "hallItemBtn2", "hallItemBtn3"})
            if (auto tile = headless().find(name)) tiles.emplace_back(name, tile->getWorldBoundingBox());
        // Names that are not in the hall are skipped above. Without this minimum the loops below
        // could run over nothing and still pass.
        ASSERT_GE(tiles.size(), 2u);
        // A box passes if it ends below the tile or lies wholly to its left or right. A button
        // above a tile is not accepted.
        for (const auto& [name, tile] : tiles)
            for (const auto& box : boxes)
                EXPECT_TRUE(box.getMaxY() < tile.getMinY() || box.getMaxX() < tile.getMinX() || tile.getMaxX() < box.getMinX())
                    << name << " lies over a bar button at x " << box.getMinX() << ".." << box.getMaxX() << ", top "
                    << box.getMaxY() << " (tile from " << tile.getMinY() << ")";
    }
}

TEST_F(BottomTest, EachButtonOpensItsPopupAndNoneOpensUnderAPopup) {
    enterSettled();
    // State 1 makes the swinging part of the shop visible, which the last case has to tap.
    bottom().marketConfig(1);
    struct Case {
        const char* button;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {"headerBtn", [this] { return topPopup<UserInfoPopup>() != nullptr; }},
        {"moneyAddBtn", [this] { return topPopup<MallPopup>() != nullptr; }},
        {"btnSetting", [this] { return topPopup<SettingPopup>() != nullptr; }},
        {"btnSafeBox", [this] { return topPopup<SafeBoxPopup>() != nullptr; }},
        {"btnMessage", [this] { return topPopup<MessagePopup>() != nullptr; }},
        {"btnFeedback",
         [this] {
             auto feedback = topPopup<FeedbackPopup>();
             // The button opens the feedback without choosing a type beforehand.
             return feedback && !feedback->type().has_value();
         }},
        {"btnMall", [this] { return topPopup<MallPopup>() != nullptr; }},
        {"spriteRight", [this] { return topPopup<MallPopup>() != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tapLater(c.button));
        EXPECT_TRUE(c.opened());
        // A count of one shows that the tap opened this popup alone; the second tap must leave the
        // count as it is.
        EXPECT_EQ(qz().PopupManager->getPopups().size(), 1u);
        // With that popup open the button does nothing more.
        ASSERT_TRUE(tapLater(c.button));
        EXPECT_EQ(qz().PopupManager->getPopups().size(), 1u);
        // An open popup blocks the buttons, so each case has to clear it or the next tap would do
        // nothing.
        closeAllPopups();
    }
}

TEST_F(BottomTest, TheFeedbackButtonClearsItsDotButTheLaunchTargetLeavesIt) {
    enterSettled();
    // The counter and the dot are both set by hand, so each half of the test can tell whether it
    // was left or cleared.
    constants().faqPoint = 1;
    bottom().isShowFeedbackNew(true);
    // Called directly, the handler opens the popup and leaves counter and dot alone. Both are
    // cleared only on the way through a real tap, below.
    bottom().onFeedbackBtnClicked();
    EXPECT_NE(topPopup<FeedbackPopup>(), nullptr);
    EXPECT_EQ(constants().faqPoint, 1);
    EXPECT_TRUE(bottom().feedbackNew()->isVisible());
    // The tap below does nothing while a popup is open, so the first one is closed.
    closeAllPopups();

    ASSERT_TRUE(tapLater("btnFeedback"));
    EXPECT_NE(topPopup<FeedbackPopup>(), nullptr);
    EXPECT_EQ(constants().faqPoint, 0);
    EXPECT_FALSE(bottom().feedbackNew()->isVisible());
}

TEST_F(BottomTest, DotsAnswerOnlyTheirOwnKindAndTheSettingsNeverShowOne) {
    enterSettled();
    // The dot is the child named "new" inside the button. The button itself must exist, while a
    // missing dot comes back as null and is caught by the assertion.
    auto dotOf = [this](const char* button) {
        return std::dynamic_pointer_cast<engine::Sprite>(headless().find(button)->getChildByName("new"));
    };
    auto message = dotOf("btnMessage");
    auto settings = dotOf("btnSetting");
    ASSERT_TRUE(message && settings);
    EXPECT_EQ(message, bottom().messageNew());
    // 32 right of and 17 above the button's centre.
    const engine::Size size = headless().find("btnMessage")->getContentSize();
    // The position is counted from the button's lower left corner: a button of 100 by 80 would
    // have its dot at (82, 57).
    EXPECT_EQ(message->getPosition(), engine::Vec2(size.width / 2 + 32, size.height / 2 + 17));

    // Kind 1 is the messages. Kind 2 neither shows this dot here nor hides it further down, once
    // it is on.
    bottom().showNew(2);
    EXPECT_FALSE(message->isVisible());
    bottom().showNew(1);
    EXPECT_TRUE(message->isVisible());
    bottom().hideNew(2);
    EXPECT_TRUE(message->isVisible());
    bottom().hideNew(1);
    EXPECT_FALSE(message->isVisible());
    // Even an explicit request to show the settings dot leaves it hidden.
    bottom().isShowSettingNew(true);
    EXPECT_FALSE(settings->isVisible());
}

TEST_F(BottomTest, TheChipsAreTheRecordsAndTheNameIsCutByTheNativeSide) {
    enterSettled();
    player().setMoney(1234567);
    // The 5 passed in is ignored: the label is written from the player record, so the record has
    // to be set first.
    bottom().updateGameCoin(5);
    EXPECT_EQ(bottom().coinLabel()->getString(), "1,234,567");

    shell.bridge().fixedWidthText = "Maharaja of...";
    bottom().updateName("Maharaja of the Tables");
    EXPECT_EQ(bottom().nameLabel()->getString(), "Maharaja of...");
    // The last request is read, because entering the lobby may have had a name fitted already.
    const auto& ask = shell.bridge().fixedWidthAsks.back();
    EXPECT_EQ(ask.font, "");
    EXPECT_EQ(ask.size, 28);
    EXPECT_EQ(ask.text, "Maharaja of the Tables");
    EXPECT_EQ(ask.width, 120);
    // Without a name the label keeps its text and is not emptied.
    bottom().updateName(std::nullopt);
    EXPECT_EQ(bottom().nameLabel()->getString(), "Maharaja of...");
}

TEST_F(BottomTest, ADefaultAvatarIsSetAtOnceAndAnIconIsDownloadedOnce) {
    enterSettled();
    // The requests made so far are counted first, so the check below measures only what the update
    // adds.
    const size_t before = peer.countFor(std::string(HttpPeer::IMAGE_PATH) + "me.png");
    bottom().updateIcon(std::string(ResTable::Common_default_woman));
    // No frame has run since the update, so the built-in picture is already in place when the call
    // returns.
    EXPECT_NE(bottom().headerImage()->getPicture()->getTexture()->getPath().find(ResTable::Common_default_woman),
              std::string::npos);

    // The record's icon, a path under the picture base address.
    peer.setPicture("me.png", HttpPeer::png(64, 64));
    player().setImgUrl(peer.baseUrl() + HttpPeer::IMAGE_PATH);
    player().setIcon("me.png");
    auto shown = bottom().headerImage()->getPicture();
    bottom().updateIcon(qz().Util->getIconUrl("me.png"));
    // The picture shown before is kept in `shown`, and the wait ends when another takes its place,
    // which happens only after the download.
    ASSERT_TRUE(waitUntil([&] { return bottom().headerImage()->getPicture() != shown; }));
    EXPECT_EQ(peer.countFor(std::string(HttpPeer::IMAGE_PATH) + "me.png"), before + 1);

    // A picture that fails to come keeps the one shown.
    peer.setPicture("gone.png", HttpPeer::Reply::error(404));
    player().setIcon("gone.png");
    shown = bottom().headerImage()->getPicture();
    bottom().updateIcon(qz().Util->getIconUrl("gone.png"));
    // The peer counts the request, not the handling of its answer. The five frames that follow
    // give the 404 time to arrive and be dealt with before the picture is compared.
    ASSERT_TRUE(waitUntil([&] { return peer.countFor(std::string(HttpPeer::IMAGE_PATH) + "gone.png") == 1; }));
    headless().runFrames(5);
    EXPECT_EQ(bottom().headerImage()->getPicture(), shown);

    // One that comes after the lobby has gone reaches nothing.
    peer.setPicture("late.png", [] {
        auto late = HttpPeer::png(64, 64);
        // The delay keeps the answer on its way while the scene is changed below, so that it finds
        // the lobby gone.
        late.delay = std::chrono::milliseconds(150);
        return late;
    }());
    player().setIcon("late.png");
    bottom().updateIcon(qz().Util->getIconUrl("late.png"));
    poker().enterScene("app.scenes.GoldLobbyScene");
    headless().runFrames(1);
    ASSERT_TRUE(waitUntil([&] { return peer.countFor(std::string(HttpPeer::IMAGE_PATH) + "late.png") >= 1; }));
    // There is nothing left to compare here: the test passes if these frames run through while the
    // late picture is handled.
    headless().runFrames(20);
}

TEST_F(BottomTest, OnlyStateOneStartsTheShopSwingAndNothingStopsIt) {
    // A configuration without red points leaves the shop still.
    Json config = testpeer::LobbyCommands::configLoadInfo();
    // The usual configuration carries red points, which would show the shop's moving part before
    // the test does. The reply must be in place before the lobby is entered and asks for it.
    config.erase("redPoint");
    peer.setReply("Config-load", HttpPeer::Reply::json({{"ret", 0}, {"info", config}}));
    enterSettled();
    auto right = bottom().spriteRight();
    // Another number, a text that is no number and a null all count as not one.
    for (const Json& state : {Json(0), Json(2), Json("x"), Json()}) {
        bottom().marketConfig(state);
        EXPECT_FALSE(right->isVisible()) << state.dump();
    }
    // The state may also come as text: "1" works like the number 1.
    bottom().marketConfig("1");
    EXPECT_TRUE(right->isVisible());
    // The swing takes 2.5 s from one end to the other here: it is at 10 degrees after 2.5 s and at
    // -10 after 5 s.
    headless().advance(2.5);
    EXPECT_NEAR(right->getRotation(), 10, 0.5);
    headless().advance(2.5);
    EXPECT_NEAR(right->getRotation(), -10, 0.5);
    // State 0 does not stop the swing, and a second 1 must not add another. 7.5 s after the start
    // the first swing is due at 10 degrees again.
    bottom().marketConfig(0);
    bottom().marketConfig(1);
    headless().advance(2.5);
    EXPECT_NEAR(right->getRotation(), 10, 0.5) << "still the one swing, on its own beat";
}

TEST_F(BottomTest, TheSlideInRaisesTheItemsOneAfterAnotherAndNeverMovesTheBackdrop) {
    auto& hall = enterSettled();
    // Item 0 is the backdrop, bottomBg, which is why the loops about moving items begin at 1. This
    // is a reference to the bar's own list, so the indices stay those of its layers.
    const auto& items = hall.nodes().bottomNode->getChildren();
    // The heights are noted once the lobby has settled and before resetPosition moves anything;
    // every later check is measured against them.
    std::vector<float> rest;
    for (const auto& child : items) rest.push_back(child->getPositionY());

    // Each item but the backdrop is put 170 below its place and hidden: one resting at 60 would
    // now be at -110.
    bottom().resetPosition(-170);
    EXPECT_FLOAT_EQ(bottom().offset(), -170);
    EXPECT_TRUE(items[0]->isVisible());
    for (size_t k = 1; k < items.size(); ++k) {
        EXPECT_FLOAT_EQ(items[k]->getPositionY(), rest[k] - 170) << k;
        EXPECT_FALSE(items[k]->isVisible()) << k;
    }
    bottom().playItemInAnim();
    // All items show as soon as the slide-in begins, even those still waiting for their turn
    // below.
    for (const auto& child : items) EXPECT_TRUE(child->isVisible());
    // Item k (from 1) waits (k - 2) x 0.02 s and rises for 0.32, 0.35, 0.38, 0.42, 0.46, 0.51 s: the
    // logo lands at 0.32 s, the messages at 0.37, the safe box at 0.42, the feedback at 0.48, the
    // settings at 0.54 and the shop at 0.61, each a frame later still: an action's first step counts
    // no time.
    const double checks[] = {0.355, 0.405, 0.455, 0.515, 0.575, 0.645};
    double now = 0;
    for (size_t landed = 0; landed < std::size(checks); ++landed) {
        // The checks are times since the start, so only the difference is advanced: the second
        // step is 0.405 - 0.355 = 0.05 s.
        headless().advance(checks[landed] - now);
        now = checks[landed];
        for (size_t k = 1; k < items.size(); ++k) {
            // At the first check, landed is 0 and only item 1 is at rest; at the next, items 1 and
            // 2 are, and so on up to the shop. The others must merely be off their place, above or
            // below it.
            if (k <= landed + 1) {
                EXPECT_FLOAT_EQ(items[k]->getPositionY(), rest[k]) << "at " << now << " item " << k;
            } else {
                EXPECT_NE(items[k]->getPositionY(), rest[k]) << "at " << now << " item " << k;
            }
        }
        EXPECT_FLOAT_EQ(items[0]->getPositionY(), rest[0]);
    }

    // Without the slide-in everything stands in place and shows.
    bottom().resetPosition(0);
    // This loop begins at 0, as the backdrop too has to stand in place and show.
    for (size_t k = 0; k < items.size(); ++k) {
        EXPECT_FLOAT_EQ(items[k]->getPositionY(), rest[k]);
        EXPECT_TRUE(items[k]->isVisible());
    }
}
