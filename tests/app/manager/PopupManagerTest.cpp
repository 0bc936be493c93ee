/*
 * Tests the popup stack and the panels on it against a headless app whose clock moves only when a
 * test advances it. Most tests build a Stack, which holds the fixture, a running scene and one log
 * shared by the recording popups, so the order of hooks across several popups can be compared as a
 * list. Popups are added and removed through the manager or through their own show and hide, and
 * then the z-orders, the dimmer and the log are checked at chosen moments of the animations. Some
 * tests put a held HTTP client behind the backend service, so a request stays open until the test
 * answers or fails it. That service is global and has to be reset before the test's transport
 * goes.
 */
#include <gtest/gtest.h>

#include "app/common/Res.h"
#include "app/manager/PopupManager.h"
#include "app/pokerUI/Panel.h"
#include "app/support/HeldHttpClient.h"
#include "app/support/UiKitFixture.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

// An action takes its first step a frame after it starts, so every animation ends a frame late.
constexpr double FRAME = testsupport::HeadlessApp::FRAME;
// Long enough for the show animation (0.29 s) and the dismiss (0.15 s) to be over.
constexpr double SHOWN = 0.29 + 2 * FRAME;
constexpr double GONE = 0.15 + 2 * FRAME;

// A popup that writes down its hooks.
struct Recorder : Panel {
    // A reference and not a copy: all recorders of a test write into the same list, which is what
    // makes their order comparable.
    std::vector<std::string>& log;
    std::string tag;
    // The `model` flag goes through to Panel, where true builds the popup without the closing
    // strips around it, so a tap outside does not close it.
    Recorder(std::vector<std::string>& l, std::string t, engine::Size size = {400, 300}, bool model = false)
        : Panel(size, std::nullopt, model), log(l), tag(std::move(t)) {}
    void onShowPopUp() override { log.push_back(tag + " shown"); }
    void onShowed() override { log.push_back(tag + " showed"); }
    void onClearPopup() override { log.push_back(tag + " clear"); }
};

// A popup that plays an exit of its own and finishes it when told.
struct OwnExit : Recorder {
    Panel::RemoveFunc pending;
    using Recorder::Recorder;
    // Returning true tells the manager that the popup sees to its own exit. The manager then plays
    // no dismissal and keeps the popup on the stack until the function stored in `pending` is
    // called.
    bool onRemovePopup(const RemoveFunc& removeFunc) override {
        log.push_back(tag + " own exit");
        pending = removeFunc;
        return true;
    }
};

// A popup that, each time it is shown, listens on the bus, ticks a repeating timer and asks the
// backend, as the app's popups do; it counts what reaches it.
struct Armed : Recorder {
    int heard = 0, ticks = 0, replies = 0;
    using Recorder::Recorder;
    void onShowPopUp() override {
        // The base hook still has to run, so that the "shown" line also appears in the log for
        // this kind of popup.
        Recorder::onShowPopUp();
        listen("EVT_USERINFO_UPDATE", [this](const Json&) { ++heard; });
        schedulerPool().loopCall(
            [this](SchedulerPool&, int) {
                ++ticks;
                return true;
            },
            1);
        // Success and failure add to the same counter, so a reply that reaches the popup shows up
        // whichever way the request ended.
        ownRequest({{"cmd", "User-info"}}, [this](const Json&) { ++replies; }, [this](int) { ++replies; });
    }
};

// The members are initialised in this order: the fixture first, since the scene is run by it and
// `pm` refers to its popup manager.
struct Stack {
    UiKitFixture f;
    std::shared_ptr<engine::Scene> scene = f.runScene();
    std::vector<std::string> log;
    PopupManager& pm = *f.popups;

    std::shared_ptr<Recorder> make(const std::string& tag) { return std::make_shared<Recorder>(log, tag); }
    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    std::shared_ptr<engine::Scale9Sprite> dimmer() const { return pm.dimmer(); }
};

}  // namespace

TEST(PopupManager, StacksPopupsTwoApartWithTheDimmerUnderTheTopmostModalOne) {
    Stack s;
    auto a = s.make("a"), b = s.make("b"), c = s.make("c");
    s.pm.addPopup(a);
    s.pm.addPopup(b, {.modal = true});
    s.pm.addPopup(c, {.modal = false});
    EXPECT_EQ(s.pm.getContainer()->getParent(), s.scene.get());
    EXPECT_EQ(s.pm.getContainer()->getLocalZOrder(), PopupManager::CONTAINER_Z);
    // Popups take even z-orders, starting at 2, and leave the odd one beneath each free for the
    // dimmer or the touch catcher to slip in without renumbering the others.
    EXPECT_EQ(a->getLocalZOrder(), 2);
    EXPECT_EQ(b->getLocalZOrder(), 4);
    EXPECT_EQ(c->getLocalZOrder(), 6);
    // The number is the popup's place counted from 1 at the bottom, so b as the second gives 2,
    // and 0 goes with "not found".
    EXPECT_EQ(s.pm.hasPopup(b), std::make_pair(true, 2));
    EXPECT_EQ(s.pm.hasPopup(s.make("x")), std::make_pair(false, 0));
    EXPECT_TRUE(s.pm.isTopLevelPopUp(c));
    EXPECT_FALSE(s.pm.isTopLevelPopUp(b));
    ASSERT_TRUE(s.dimmer());
    EXPECT_EQ(s.dimmer()->getLocalZOrder(), 3) << "one below b, the topmost modal popup";
    // The catcher stays one below the topmost popup whether that is modal or not: c is at 6, which
    // gives 5, while the dimmer follows b at 4 and rests at 3.
    EXPECT_EQ(s.pm.touchCatcher()->getLocalZOrder(), 5);
    EXPECT_FALSE(s.pm.touchCatcher()->isEnabled());
    EXPECT_EQ(s.dimmer()->getContentSize(), s.f.app.director().getWinSize());
    EXPECT_EQ(a->getPosition(), engine::Vec2(640, 360)) << "centred";

    // The second argument removes the popup at once, without the dismissal, which is why no time
    // is advanced before the checks.
    s.pm.removePopup(c, true);
    s.pm.removePopup(b, true);
    EXPECT_EQ(s.dimmer()->getLocalZOrder(), 1) << "the dimmer goes down under a";
    EXPECT_EQ(s.pm.touchCatcher()->getLocalZOrder(), 1);
    EXPECT_EQ(s.pm.nextZOrder(), 4);
    s.pm.removePopup(a, true);
    EXPECT_FALSE(s.dimmer());
    EXPECT_EQ(s.pm.getContainer()->getChildrenCount(), 1u) << "only a fresh touch catcher";
    EXPECT_EQ(s.pm.nextZOrder(), 2);
}

TEST(PopupManager, TheDimmerFadesInForTheFirstModalPopupOnlyAndOutWithTheLast) {
    Stack s;
    auto a = s.make("a"), b = s.make("b");
    s.pm.addPopup(a);
    EXPECT_EQ(s.dimmer()->getOpacity(), 166) << "165.75 of 255";
    s.f.app.advance(0.09 + FRAME);
    // The fade runs from 166 to 255 in 0.18 s, so after 0.09 s it is near (166 + 255) / 2 = 210.5.
    // The extra frame is the late start of the action, and the tolerance covers rounding.
    EXPECT_NEAR(s.dimmer()->getOpacity(), 210, 2) << "half way";
    s.f.app.advance(0.09);
    EXPECT_EQ(s.dimmer()->getOpacity(), 255);

    s.pm.addPopup(b);
    EXPECT_EQ(s.dimmer()->getOpacity(), 255) << "no fade for the second modal popup";
    EXPECT_EQ(s.dimmer()->getNumberOfRunningActions(), 0u);
    s.f.app.advance(SHOWN);

    s.pm.removePopup(b);
    // This is about the middle of b's 0.15 s dismissal, where a fading dimmer would be clearly
    // below 255. Checking only after the end could miss a fade that was started and then undone.
    s.f.app.advance(0.07);
    EXPECT_EQ(s.dimmer()->getOpacity(), 255) << "a still needs it: no fade";
    s.f.app.advance(GONE);
    EXPECT_EQ(s.dimmer()->getLocalZOrder(), 1);

    s.pm.removePopup(a);
    s.f.app.advance(0.075 + FRAME);
    ASSERT_TRUE(s.dimmer());
    // Half of the 0.15 s fade-out from 255 to 0 leaves 127.5.
    EXPECT_NEAR(s.dimmer()->getOpacity(), 128, 3) << "half way out";
    s.f.app.advance(GONE);
    EXPECT_FALSE(s.dimmer());
    EXPECT_TRUE(s.pm.getPopups().empty());
}

// What keeps the dimmer is another modal popup and not merely another popup: the plain one stays
// open here, yet the dimmer fades and goes.
TEST(PopupManager, ClosingAModalPopupOverAPlainOneTakesTheDimmerAway) {
    Stack s;
    auto plain = s.make("plain"), modal = s.make("modal");
    s.pm.addPopup(plain, {.modal = false});
    EXPECT_FALSE(s.dimmer());
    s.pm.addPopup(modal);
    s.f.app.advance(SHOWN);
    s.pm.removePopup(modal);
    s.f.app.advance(0.05 + FRAME);
    EXPECT_LT(s.dimmer()->getOpacity(), 255) << "fading out with the modal popup";
    s.f.app.advance(GONE);
    EXPECT_FALSE(s.dimmer());
    EXPECT_TRUE(s.pm.isTopLevelPopUp(plain));
    EXPECT_EQ(s.pm.touchCatcher()->getLocalZOrder(), 1);
}

TEST(PopupManager, ShowAnimationGrowsThePopupAndEndsWithOnShowed) {
    Stack s;
    auto a = s.make("a");
    s.pm.addPopup(a);
    EXPECT_EQ(s.log, std::vector<std::string>{"a shown"}) << "onShowPopUp at once";
    EXPECT_FLOAT_EQ(a->getScale(), 0.82f);
    // The popup starts at 0.85 of full opacity: 0.85 * 255 = 216.75, rounded to 217.
    EXPECT_EQ(a->getOpacity(), 217);
    EXPECT_TRUE(a->backGround()->isCascadeOpacityEnabled()) << "the fade reaches the whole popup";
    // At 0.28 s the 0.29 s animation cannot be over yet; the next step adds the missing 0.01 s and
    // the late first frame. The two checks together pin the moment at which onShowed runs.
    s.f.app.advance(0.28);
    EXPECT_EQ(s.count("a showed"), 0);
    s.f.app.advance(0.01 + FRAME);
    EXPECT_EQ(s.count("a showed"), 1);
    EXPECT_FLOAT_EQ(a->getScale(), 1);
    EXPECT_EQ(a->getOpacity(), 255);

    auto still = s.make("still");
    // Without the animation the popup is at full size at once. onShowed belongs to the end of the
    // animation, so a popup that needs it to run cannot be added this way.
    s.pm.addPopup(still, {.closeWhenTouchModel = false, .animated = false});
    EXPECT_FLOAT_EQ(still->getScale(), 1);
    s.f.app.advance(1);
    EXPECT_EQ(s.count("still showed"), 0) << "never without the animation";
}

TEST(PopupManager, HideDuringTheShowAnimationEndsItWithoutOnShowed) {
    Stack s;
    auto a = s.make("a");
    a->show();
    s.f.app.advance(0.1);
    a->hide();
    // The clear hook runs as soon as hide() is called and not when the popup has left the screen,
    // so a hook may still find the popup on its parent.
    EXPECT_EQ(s.log, (std::vector<std::string>{"a shown", "a clear"})) << "the clear hook comes first";
    s.f.app.advance(0.08);
    EXPECT_TRUE(a->getParent()) << "still leaving";
    EXPECT_LT(a->getScale(), 1);
    s.f.app.advance(0.1);
    EXPECT_FALSE(a->getParent());
    // A full second goes past the point where the interrupted show animation would have ended, so
    // a leftover callback would have had time to run onShowed.
    s.f.app.advance(1);
    EXPECT_EQ(s.count("a showed"), 0);
    EXPECT_TRUE(s.pm.getPopups().empty());
    EXPECT_EQ(s.pm.nextZOrder(), 2);
}

TEST(PopupManager, ASecondRemovalDuringTheDismissRunsTheHooksOnce) {
    Stack s;
    auto a = s.make("a"), b = s.make("b");
    s.pm.addPopup(a);
    s.pm.addPopup(b);
    s.f.app.advance(SHOWN);
    s.pm.removePopup(b);
    s.f.app.advance(0.1);
    s.pm.removePopup(b);  // restarts the dismiss
    // The first dismissal would have ended 0.15 s after it began, and now 0.2 s have passed. The
    // second call started it anew at 0.1 s, so it runs until about 0.25 s and b is still there.
    s.f.app.advance(0.1);
    EXPECT_TRUE(b->getParent());
    s.f.app.advance(GONE);
    EXPECT_FALSE(b->getParent());
    EXPECT_EQ(s.count("b clear"), 1);
    // Two popups made the next z-order 6, and one removal makes it 4. Lowering it for the second
    // call as well would give 2, and the next popup would then share z-order 2 with a.
    EXPECT_EQ(s.pm.nextZOrder(), 4) << "lowered once";
    EXPECT_EQ(s.pm.getPopups().size(), 1u);
}

TEST(PopupManager, APopupWithItsOwnExitStaysUntilItCallsRemoveFunc) {
    Stack s;
    auto a = std::make_shared<OwnExit>(s.log, "a");
    s.pm.addPopup(a);
    s.f.app.advance(SHOWN);
    s.pm.removePopup(a);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a shown", "a showed", "a clear", "a own exit"}));
    s.f.app.advance(1);
    EXPECT_TRUE(a->getParent());
    EXPECT_EQ(s.dimmer()->getOpacity(), 255) << "the stack leaves the dimmer alone until then";
    // Calling the stored function is what completes the removal, and it takes effect at once: the
    // popup and the dimmer are gone without any time being advanced.
    a->pending();
    EXPECT_FALSE(a->getParent());
    EXPECT_FALSE(s.dimmer());

    // A removal begun before the popup was shown again does not take the new showing away.
    s.pm.addPopup(a);
    s.pm.removePopup(a);
    // A copy is kept because `pending` is overwritten by the next removal of a. The function
    // belongs to the showing it was made for, so when it is called after a has been added again it
    // must do nothing.
    auto stale = a->pending;
    s.pm.addPopup(a);
    stale();
    EXPECT_TRUE(s.pm.isTopLevelPopUp(a));
    EXPECT_TRUE(a->getParent());
}

TEST(PopupManager, ShowingAPopupAgainMovesItToTheTopOnce) {
    Stack s;
    auto a = s.make("a"), b = s.make("b");
    s.pm.addPopup(a);
    s.pm.addPopup(b);
    s.f.app.advance(SHOWN);
    s.pm.addPopup(a);
    // Adding a popup that is already on the stack moves it and does not list it twice. Its old
    // slot is given back before a new one is taken: with two popups the next z-order is 6 again,
    // where a second entry would have made it 8.
    ASSERT_EQ(s.pm.getPopups().size(), 2u);
    EXPECT_TRUE(s.pm.isTopLevelPopUp(a));
    EXPECT_EQ(a->getLocalZOrder(), 4);
    EXPECT_EQ(s.pm.nextZOrder(), 6);
    EXPECT_FLOAT_EQ(a->getScale(), 0.82f) << "with the show animation";
    EXPECT_EQ(s.count("a clear"), 1) << "it left its old place";
    s.f.app.advance(SHOWN);
    EXPECT_EQ(s.count("a showed"), 2);

    s.pm.removePopup(a, true);
    s.pm.addPopup(a);
    s.pm.removePopup(a, true);
    // The clear hook does not run again for later showings, although a was shown and removed again
    // after its first clear. Work that must be undone at every closing therefore cannot rest on
    // onClearPopup alone.
    EXPECT_EQ(s.count("a clear"), 1) << "once in its life";
}

TEST(PopupManager, RemoveAllClearsEachPopupOnceAndResetsTheContainer) {
    Stack s;
    auto a = s.make("a"), b = s.make("b"), c = s.make("c");
    std::shared_ptr<Recorder> late;
    // Opens another popup from inside its own clear hook, which changes the stack while
    // removeAllPopup is going through it.
    struct Opener : Recorder {
        std::function<void()> open;
        using Recorder::Recorder;
        void onClearPopup() override {
            Recorder::onClearPopup();
            if (open) open();
        }
    };
    auto opener = std::make_shared<Opener>(s.log, "opener");
    opener->open = [&] {
        late = s.make("late");
        s.pm.addPopup(late);
    };
    for (auto& p : {a, b}) s.pm.addPopup(p);
    s.pm.addPopup(opener);
    s.pm.addPopup(c);
    s.f.app.advance(SHOWN);
    // The lines from showing the popups are dropped, so the comparison below covers only what the
    // removal itself writes.
    s.log.clear();
    s.pm.removeAllPopup();
    // Hooks run from the bottom of the stack to the top. The popup opened on the way writes its
    // "shown" line but gets no clear, and c is still reached after it, so the walk is not upset by
    // the stack growing under it.
    EXPECT_EQ(s.log, (std::vector<std::string>{"a clear", "b clear", "opener clear", "late shown", "c clear"}));
    EXPECT_TRUE(s.pm.getPopups().empty());
    EXPECT_FALSE(late->getParent()) << "a popup opened by a hook goes with the reset, without hooks";
    EXPECT_EQ(s.pm.getContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(s.pm.nextZOrder(), 2);
    EXPECT_EQ(s.pm.getContainer()->getParent(), s.scene.get()) << "the container stays on its scene";
}

TEST(PopupManager, ASceneChangeDropsThePopupsWithoutHooks) {
    Stack s;
    auto a = s.make("a"), b = s.make("b"), c = s.make("c");
    for (auto& p : {a, b, c}) s.pm.addPopup(p);
    // The scene changes while the show animations are still running, which leaves three onShowed
    // calls outstanding for the check at the end.
    s.f.app.advance(0.1);
    s.log.clear();
    auto next = s.f.changeScene("LoginScene");
    EXPECT_TRUE(s.log.empty());
    EXPECT_TRUE(s.pm.getPopups().empty());
    // The container leaves the old scene at the change but is attached to the new one only when a
    // popup is added, so in between it has no parent.
    EXPECT_FALSE(s.pm.getContainer()->getParent());
    for (auto& p : {a, b, c}) EXPECT_FALSE(p->getParent());

    auto d = s.make("d");
    s.pm.addPopup(d);
    EXPECT_EQ(s.pm.getContainer()->getParent(), next.get());
    // The z-order starts again at 2: nothing of the three dropped popups is counted in the new
    // scene.
    EXPECT_EQ(d->getLocalZOrder(), 2);
    ASSERT_TRUE(s.dimmer());
    EXPECT_EQ(s.dimmer()->getLocalZOrder(), 1);
    EXPECT_EQ(s.dimmer()->getOpacity(), 166) << "a fresh dimmer, fading in";
    s.f.app.advance(1);
    EXPECT_EQ(s.count("a showed") + s.count("b showed") + s.count("c showed"), 0);
}

TEST(PopupManager, APopupDroppedWithItsSceneLeavesNothingThatCanFireIntoIt) {
    // Its listeners, its pool's timer, a timer on its own node and its backend request would each
    // call into the popup; none may run once the popup is gone. Under the address sanitizer a call
    // into it would fail.
    Stack s;
    uitest::HeldHttpClient transport(s.f.app.director());
    // The held client answers nothing by itself, so the popup's request is still open when the
    // scene changes.
    poker().HttpService = std::make_unique<HttpService>(transport);
    int calls = 0;
    std::weak_ptr<Panel> gone;
    {
        auto p = s.make("p");
        s.pm.addPopup(p);
        // Each callback reaches into the popup, as a popup's own handlers do.
        Recorder* self = p.get();
        // The callbacks hold a plain pointer. A shared one would keep the popup alive through its
        // own listeners and timers, and the check that it has expired would fail.
        auto into = [&calls, self] {
            ++calls;
            self->log.push_back(self->tag + " fired");
        };
        p->listen("EVT_USERINFO_UPDATE", [into](const Json&) { into(); });
        // This listener goes straight to the bus with the popup's address as its tag and not
        // through the popup's own listen(), and it has to be dropped along with the others.
        PushCenter::addListener("EVT_ENTER_FOREGROUND", [into](const Json&) { into(); }, p.get());
        // Both timers are due after 2 s. The scene changes at 0.5 s and the clock then moves on by
        // 3 s, so each would have fired by then if it were still running.
        p->schedulerPool().delayCall([into](SchedulerPool&) { into(); }, 2);
        p->scheduleOnce([into](float) { into(); }, 2);
        p->ownRequest({{"cmd", "User-info"}}, [into](const Json&) { into(); }, [into](int) { into(); });
        gone = p;
    }
    // Leaving the block above dropped the test's own shared pointer, so from here only the app's
    // side can keep the popup alive, and `gone` can watch for its end.
    s.f.app.advance(0.5);
    s.f.changeScene("LoginScene");
    EXPECT_TRUE(gone.expired()) << "nothing keeps the popup alive";
    EXPECT_EQ(PushCenter::eventCount(), 0u);
    PushCenter::pushEvent("EVT_USERINFO_UPDATE");
    PushCenter::pushEvent("EVT_ENTER_FOREGROUND");
    s.f.app.advance(3);
    // Failing the held request now would call its error callback, were it still connected to the
    // popup. The service must not report an error for it either.
    transport.failAll();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(s.f.errors.empty());
    // The service hangs on the global poker() but was built on the local transport, so it is taken
    // down before the transport goes out of scope.
    poker().HttpService.reset();
}

TEST(PopupManager, AClosedPopupDropsItsListenersAndTimersToo) {
    Stack s;
    int calls = 0;
    auto p = s.make("p");
    s.pm.addPopup(p);
    p->listen("EVT_USERINFO_UPDATE", [&calls](const Json&) { ++calls; });
    p->schedulerPool().delayCall([&calls](SchedulerPool&) { ++calls; }, 1);
    // The popup is held by `p` until the end, so it is closing that drops the listener and the
    // timer here and not the popup's destruction.
    p->hide();
    s.f.app.advance(2);
    PushCenter::pushEvent("EVT_USERINFO_UPDATE");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PushCenter::eventCount(), 0u);
}

TEST(PopupManager, APopupShownAgainHearsTicksAndIsAnsweredAsTheFirstTime) {
    Stack s;
    uitest::HeldHttpClient transport(s.f.app.director());
    poker().HttpService = std::make_unique<HttpService>(transport);
    auto p = std::make_shared<Armed>(s.log, "p");
    auto& http = *poker().HttpService;
    // One event, one timer interval and the held replies; what reached the popup since.
    struct Heard {
        int heard, ticks, replies;
        bool operator==(const Heard&) const = default;
    };
    // The counters run on for the popup's whole life, so each round returns the difference. The 1
    // s interval plus one frame lets a repeating timer tick once: two timers left running would
    // give 2, and none would give 0.
    auto round = [&] {
        const Heard before{p->heard, p->ticks, p->replies};
        PushCenter::pushEvent("EVT_USERINFO_UPDATE");
        s.f.app.advance(1 + FRAME);
        transport.answerAll(R"({"ret":0})");
        return Heard{p->heard - before.heard, p->ticks - before.ticks, p->replies - before.replies};
    };

    s.pm.addPopup(p);
    EXPECT_EQ(round(), (Heard{1, 1, 1})) << "the first show";
    p->hide();
    s.f.app.advance(GONE);
    EXPECT_EQ(round(), (Heard{0, 0, 0})) << "closed";

    s.pm.addPopup(p);
    EXPECT_EQ(round(), (Heard{1, 1, 1})) << "shown again after it was closed";
    // Showing it while open runs onShowPopUp again, so the earlier listener, timer and request
    // have to be dropped first. Otherwise each would be there twice and the next round would count
    // 2 of everything.
    s.pm.addPopup(p);
    EXPECT_EQ(p->schedulerPool().size(), 1u) << "shown again while open: one timer, not two";
    EXPECT_EQ(http.getPendingCount(p.get()), 1u);
    EXPECT_EQ(round(), (Heard{1, 1, 1}));

    // This makes a fresh request that no round has answered yet, so hide() has something under way
    // to cancel.
    s.pm.addPopup(p);
    p->hide();
    s.f.app.advance(GONE);
    EXPECT_EQ(http.getPendingCount(p.get()), 0u) << "closing cancels the request still under way";
    EXPECT_EQ(round(), (Heard{0, 0, 0}));
    EXPECT_TRUE(s.f.errors.empty());
    poker().HttpService.reset();
}

TEST(PopupManager, QueriesOnAnEmptyStack) {
    Stack s;
    auto a = s.make("a");
    EXPECT_FALSE(s.pm.isTopLevelPop());
    EXPECT_FALSE(s.pm.isTopLevelPopUp(a));
    EXPECT_FALSE(s.pm.removeTopPopupIf());
    EXPECT_FALSE(s.pm.isBackCanClosePopu());
    EXPECT_FALSE(s.pm.isAlreadyHasModal());
    // Removing null is accepted and leaves the stack untouched; the container is not even attached
    // to the scene.
    s.pm.removePopup(nullptr);
    EXPECT_FALSE(s.pm.getContainer()->getParent()) << "nothing shown, nothing attached";

    s.pm.addPopup(a);
    s.pm.addBackCanClosePopu(a, true);
    EXPECT_TRUE(s.pm.isBackCanClosePopu());
    EXPECT_TRUE(s.pm.isAlreadyHasModal());
    // The popup passed in is left out of the search. As a is the only modal one, no other needs
    // the dimmer, although isAlreadyHasModal is true.
    EXPECT_FALSE(s.pm.isOthersNeedModal(a));
    EXPECT_TRUE(s.pm.removeTopPopupIf());
}

TEST(PopupManager, RemovingAPopupWhoseNodeIsGoneOnlyRunsItsClearHook) {
    Stack s;
    auto a = s.make("a");
    // The popup was never shown, so there is no node to animate or to take off. The clear hook
    // runs all the same, and the second call shows that it is still limited to once.
    s.pm.removePopup(a);
    EXPECT_EQ(s.log, std::vector<std::string>{"a clear"});
    s.pm.removePopup(a);
    EXPECT_EQ(s.log, std::vector<std::string>{"a clear"});
}

TEST(PopupManager, AtAPointTheAnchorGoesToTheCornerAndWithoutOneItIsCentred) {
    Stack s;
    auto a = s.make("a");
    // A given point moves the anchor to (0, 0), so the popup's lower left corner lies at (100, 50)
    // and not its middle.
    s.pm.addPopup(a, {.modal = false, .animated = false, .at = {100, 50}});
    EXPECT_EQ(a->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(a->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FALSE(s.dimmer());
    auto b = s.make("b");
    // The position set beforehand is overwritten: a popup is placed through the `at` option, not
    // by setting its position before it is added.
    b->setPosition(100, 50);
    s.pm.addPopup(b, {.animated = false});
    EXPECT_EQ(b->getPosition(), engine::Vec2(640, 360)) << "without a point: the screen centre";
    EXPECT_EQ(s.pm.getPopups().back().closeWhenTouchModel, true);
}

TEST(Panel, ClosingStripsFillTheDesignAreaAroundIt) {
    UiKitFixture f;
    std::vector<std::string> log;
    Recorder wide(log, "w", {1280, 407});
    std::vector<engine::Size> sizes;
    std::vector<engine::Vec2> centres;
    for (auto& c : wide.getChildren())
        if (c->getName() == "closingStrip") {
            sizes.push_back(c->getContentSize());
            centres.push_back(c->getPosition());
        }
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0], engine::Size(0, 720)) << "a panel 1280 wide has side strips of zero width";
    // The strips above and below share what the panel leaves of the 720 height: (720 - 407) / 2 =
    // 156.5. Their order in the list is left, right, top, bottom, and their centres are measured
    // from the middle of the panel.
    EXPECT_EQ(sizes[2], engine::Size(1280, 156.5f));
    EXPECT_EQ(centres[2], engine::Vec2(0, 360 - 156.5f / 2));
    EXPECT_EQ(centres[3], engine::Vec2(0, -360 + 156.5f / 2));

    Recorder mid(log, "m", {400, 300});
    centres.clear();
    sizes.clear();
    for (auto& c : mid.getChildren())
        if (c->getName() == "closingStrip") {
            sizes.push_back(c->getContentSize());
            centres.push_back(c->getPosition());
        }
    // (1280 - 400) / 2 = 440 on each side. The left strip's centre is then half its width in from
    // the screen edge: -640 + 220 = -420.
    EXPECT_EQ(sizes[0], engine::Size(440, 720));
    EXPECT_EQ(centres[0], engine::Vec2(-640 + 220, 0)) << "the side strips as high as the screen";
    EXPECT_EQ(centres[1], engine::Vec2(640 - 220, 0));

    Recorder model(log, "model", {400, 300}, true);
    for (auto& c : model.getChildren()) EXPECT_NE(c->getName(), "closingStrip");
}

TEST(Panel, ATapOutsideClosesItUnlessItHasNoStrips) {
    Stack s;
    int sceneTaps = 0;
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.popModel = false;
    o.callback = [&](UIButton&) { ++sceneTaps; };
    auto under = UIButton::create(o);
    under->setScale9Enabled(true);
    under->setContentSize({100, 100});
    // The button sits near the lower left corner, clear of the 400 by 300 popup in the middle of
    // the screen, so a tap on it counts as a tap outside.
    under->setPosition(100, 100);
    s.scene->addChild(under);

    auto model = std::make_shared<Recorder>(s.log, "model", engine::Size{400, 300}, true);
    s.pm.addPopup(model);
    s.f.app.advance(SHOWN);
    s.f.tap(*under);
    // This popup is modal by default and has a dimmer, yet the tap goes through: it is the strips
    // that hold taps back, not the dimmer.
    EXPECT_EQ(sceneTaps, 1) << "the scene beneath gets the tap";
    EXPECT_TRUE(model->getParent());
    s.pm.removePopup(model, true);

    auto strips = s.make("strips");
    s.pm.addPopup(strips);
    s.f.app.advance(SHOWN);
    s.f.tap(*under);
    // The count stays at 1 from the earlier tap, so one tap outside closes the popup and does not
    // also press what lies beneath it.
    EXPECT_EQ(sceneTaps, 1) << "the strip swallows it";
    EXPECT_EQ(s.count("strips clear"), 1);
    s.f.app.advance(GONE);
    EXPECT_FALSE(strips->getParent());
}

TEST(Panel, HidingHidesTheBusySpinner) {
    Stack s;
    auto a = s.make("a");
    a->show();
    s.f.ui->Loading->show();
    EXPECT_TRUE(s.f.ui->Loading->isVisible());
    a->hide();
    // No time is advanced after hide(), so the spinner goes at once and not at the end of the
    // popup's dismissal.
    EXPECT_FALSE(s.f.ui->Loading->isVisible());
}

TEST(Panel, TheCloseButtonHidesIt) {
    Stack s;
    auto a = s.make("a");
    a->addClose(165, 115, {70, 70}, "resource/popup/dialog/close.png");
    a->show();
    s.f.app.advance(SHOWN);
    s.f.tap(*a->close);
    s.f.app.advance(GONE);
    EXPECT_EQ(s.count("a clear"), 1);
    EXPECT_FALSE(a->getParent());
    // The close button plays the click sound, and plays it a single time for the tap.
    EXPECT_EQ(s.f.played("sounds/effects/clickButton.ogg"), 1);
}
