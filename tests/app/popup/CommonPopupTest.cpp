/*
 * Opens a confirm dialog on a headless app, closes it by button, strip, back key or scene change,
 * and compares the callbacks that ran with the expected list. Dialog::open() shows the popup and
 * waits until its show animation is over; after closing, a test advances by GONE before it looks
 * at what is left, because a closing popup stays on the screen during its exit.
 */
#include <gtest/gtest.h>

#include "app/popup/CommonPopup.h"
#include "app/support/UiKitFixture.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

// Two frames on top of the 0.29 s give the last step of the animation room to run.
constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;
constexpr double GONE = 0.15 + 2 * testsupport::HeadlessApp::FRAME;

struct Dialog {
    UiKitFixture f;
    std::shared_ptr<engine::Scene> scene = f.runScene("HallScene");
    std::vector<std::string> calls;

    std::shared_ptr<CommonPopup> open(int kind, CommonPopup::Captions captions = {}, bool notNeedBg = false) {
        auto p = std::make_shared<CommonPopup>(
            "Leave the table?", kind, [this] { calls.push_back("ok"); }, [this] { calls.push_back("cancel"); },
            [this] { calls.push_back("hide"); }, false, "", std::move(captions), notNeedBg);
        p->show();
        f.app.advance(SHOWN);
        return p;
    }
    std::string caption(const UIButtonPtr& b) const { return b->getLabel()->getString(); }
};

}  // namespace

TEST(CommonPopup, OneButtonAndTwoButtonForms) {
    Dialog d;
    auto one = d.open(CommonPopup::SINGLEBTN);
    EXPECT_TRUE(one->getOneBtn()->isVisible());
    EXPECT_FALSE(one->getTwoBtn1()->isVisible());
    EXPECT_FALSE(one->getTwoBtn2()->isVisible());
    EXPECT_EQ(d.caption(one->getOneBtn()), "OK");
    EXPECT_EQ(d.f.app.labelText("title"), "Tips");
    EXPECT_EQ(d.f.app.labelText("message"), "Leave the table?");
    one->hide();
    d.f.app.advance(GONE);

    // Captions are given as OK first, then cancel. The nullopt leaves the default "OK", while
    // "Stay" becomes the text of getTwoBtn1, the cancel button.
    auto two = d.open(CommonPopup::TWOBTN, {std::nullopt, std::string("Stay")});
    EXPECT_FALSE(two->getOneBtn()->isVisible());
    EXPECT_TRUE(two->getTwoBtn1()->isVisible());
    EXPECT_TRUE(two->getTwoBtn2()->isVisible());
    EXPECT_EQ(d.caption(two->getTwoBtn2()), "OK");
    EXPECT_EQ(d.caption(two->getTwoBtn1()), "Stay");
    EXPECT_EQ(two->getTwoBtn2()->getPositionX(), -150) << "OK on the left";
    EXPECT_EQ(two->getTwoBtn1()->getPositionX(), 150) << "cancel on the right";

    two->showSingleBtn();
    EXPECT_TRUE(two->getOneBtn()->isVisible());
    EXPECT_FALSE(two->getTwoBtn2()->isVisible());
}

TEST(CommonPopup, ShowsModalAtTheCentreFourBelowIt) {
    Dialog d;
    auto p = d.open(CommonPopup::SINGLEBTN);
    // The centre of 1280 x 720 is (640, 360); four below it is y 356.
    EXPECT_EQ(p->getPosition(), engine::Vec2(640, 356));
    EXPECT_TRUE(d.f.popups->dimmer());
    ASSERT_EQ(d.f.popups->getPopups().size(), 1u);
    EXPECT_TRUE(d.f.popups->getPopups()[0].closeWhenTouchModel);
    p->hide();
    d.f.app.advance(GONE);

    // The returned pointer is dropped: the popup manager's own list keeps the dialog alive for the
    // checks.
    d.open(CommonPopup::SINGLEBTN, {}, true);
    EXPECT_FALSE(d.f.popups->dimmer()) << "the no-background flag: not modal";
    EXPECT_FALSE(d.f.popups->getPopups()[0].isModal);
}

TEST(CommonPopup, EachWayOfClosingRunsItsCallbacksOnce) {
    struct Case {
        const char* how;
        int kind;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"ok", CommonPopup::TWOBTN, {"ok", "hide"}},
        {"cancel", CommonPopup::TWOBTN, {"cancel", "hide"}},
        {"single ok", CommonPopup::SINGLEBTN, {"ok", "hide"}},
        {"close icon", CommonPopup::TWOBTN, {"hide"}},
        {"closing strip", CommonPopup::TWOBTN, {"hide"}},
        {"back key", CommonPopup::TWOBTN, {"hide"}},
        {"scene change", CommonPopup::TWOBTN, {"hide"}},
        {"ok twice", CommonPopup::TWOBTN, {"ok", "hide"}},
    };
    for (const Case& c : cases) {
        // A fresh app and an empty calls list for each case, so nothing carries over from the case
        // before.
        Dialog d;
        auto p = d.open(c.kind);
        std::string how = c.how;
        if (how == "ok") d.f.tap(*p->getTwoBtn2());
        if (how == "single ok") d.f.tap(*p->getOneBtn());
        if (how == "cancel") d.f.tap(*p->getTwoBtn1());
        if (how == "close icon") d.f.tap(*p->close);
        // Near the left edge, far outside the dialog, whose 672 wide body starts at 640 - 336 =
        // 304.
        if (how == "closing strip") d.f.app.tapAt({20, 360});
        if (how == "back key") d.f.app.pressBack();
        if (how == "scene change") {
            d.f.popups->removeAllPopup();
            d.f.changeScene("LoginScene");
        }
        if (how == "ok twice") {
            d.f.tap(*p->getTwoBtn2());
            // 0.11 s is longer than the 0.1 s in which a button ignores a second tap and shorter
            // than the 0.15 s exit. The button's own guard is therefore over, and it is the dialog
            // that must not run "ok" and "hide" again.
            d.f.app.advance(0.11);
            d.f.tap(*p->getTwoBtn2());  // still on screen, leaving
        }
        d.f.app.advance(GONE);
        EXPECT_EQ(d.calls, c.calls) << c.how;
        EXPECT_FALSE(p->getParent()) << c.how;
        EXPECT_TRUE(d.f.popups->getPopups().empty()) << c.how;
    }
}

TEST(CommonPopup, ACallbackMayOpenTheNextDialogWhileThisOneLeaves) {
    Dialog d;
    std::shared_ptr<CommonPopup> next;
    auto p = std::make_shared<CommonPopup>("First", CommonPopup::SINGLEBTN, [&] {
        next = std::make_shared<CommonPopup>("Second");
        next->show();
    });
    p->show();
    d.f.app.advance(SHOWN);
    d.f.tap(*p->getOneBtn());
    // Longer than GONE as well, so the first dialog has left and the stack holds just the second.
    d.f.app.advance(SHOWN);
    ASSERT_TRUE(next);
    EXPECT_TRUE(d.f.popups->isTopLevelPopUp(next));
    EXPECT_EQ(d.f.popups->getPopups().size(), 1u);
    EXPECT_TRUE(d.f.popups->dimmer()) << "the second dialog keeps its dimmer";
}
