/*
 * Boots the client without a window and checks the order in which its services come up, the state
 * a finished boot leaves, what an uncaught error leads to, and which values a rebuild of the
 * registries keeps. While a boot runs, a trace observer receives scope and name pairs; the tests
 * then compare slices of that log and positions in it. BootedApp boots in its constructor unless
 * it is given false, which leaves a test time to set the frame size or to run the boot itself.
 * Settings and registries are global, so each test works through a BootedApp of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/anim/AnimManager.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/SoundManager.h"
#include "app/manager/SpeakerManager.h"
#include "app/manager/TopTipManager.h"
#include "app/module/store/PurchaseManager.h"
#include "app/module/umeng/UmengUtil.h"
#include "app/net/GameSocket.h"
#include "app/net/ProxySelector.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/util/Util.h"
#include "core/http/ImageLoader.h"
#include "core/util/SchedulerPool.h"
#include "app/scenes/ErrorScene.h"
#include "app/scenes/LoginScene.h"
#include "core/AppHooks.h"
#include "core/BootTrace.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "engine/ErrorHandler.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "support/BootedApp.h"
#include "update/HallUpdateView.h"
#include "update/UpdateController.h"

using namespace rdv;
using testsupport::BootedApp;

namespace {

// Logs boot entries as scope and name pairs in order of arrival. The observer captures this, so a
// recorder has to stay where it was built and outlive the boot it watches; the destructor takes
// the observer away before the pointer goes stale.
struct TraceRecorder {
    std::vector<std::pair<std::string, std::string>> made;
    TraceRecorder() {
        BootTrace::setObserver([this](std::string_view scope, std::string_view name) {
            // Both views are copied, because the log is read long after the callback has returned.
            made.emplace_back(std::string(scope), std::string(name));
        });
    }
    ~TraceRecorder() { BootTrace::setObserver(nullptr); }

    // Order and duplicates are kept, so comparing the result with a full list also catches an
    // entry that was made twice.
    std::vector<std::string> namesIn(const std::string& scope) const {
        std::vector<std::string> names;
        for (const auto& [s, n] : made)
            if (s == scope) names.push_back(n);
        return names;
    }
    // Gives the first match, or made.size() if there is none. In an "is less than" check a missing
    // left entry therefore fails, but a missing right one would pass as the latest of all, so the
    // order checks rely on the full list comparisons made before them for presence.
    size_t indexOf(const std::string& scope, const std::string& name) const {
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i].first == scope && made[i].second == name) return i;
        return made.size();
    }
};

// The app registry's owned services in entry order, each with whether it is made at the moment.
const std::vector<std::pair<std::string, std::function<bool()>>>& qzServices() {
    // The table is built once, but each lambda asks the registry again when called, so the answer
    // is the state at that moment.
    static const std::vector<std::pair<std::string, std::function<bool()>>> services = {
        {"GameState", [] { return qz().GameState != nullptr; }},
        {"Const", [] { return qz().Const != nullptr; }},
        {"TopTipManager", [] { return qz().TopTipManager != nullptr; }},
        {"KeypadManager", [] { return qz().KeypadManager != nullptr; }},
        {"PopupManager", [] { return qz().PopupManager != nullptr; }},
        {"PlayerManager", [] { return qz().PlayerManager != nullptr; }},
        {"SchedulerPool", [] { return qz().SchedulerPool != nullptr; }},
        {"SpeakerManager", [] { return qz().SpeakerManager != nullptr; }},
        {"Native", [] { return qz().Native != nullptr; }},
        {"ImageLoader", [] { return qz().ImageLoader != nullptr; }},
        {"socket", [] { return qz().socket.GameSocket != nullptr; }},
        {"SoundManager", [] { return qz().SoundManager != nullptr; }},
        {"ui", [] { return qz().ui != nullptr; }},
        {"AnimManager", [] { return qz().AnimManager != nullptr; }},
        {"PurchaseManager", [] { return qz().PurchaseManager != nullptr; }},
        {"Umeng", [] { return qz().Umeng != nullptr; }},
        {"Util", [] { return qz().Util != nullptr; }},
    };
    return services;
}

// Throws a copy of an error that the caller built beforehand, so the caller can still read the
// trace from its own object and compare it with the one reported. The attribute keeps this a
// separate function instead of letting it merge into the timer's lambda.
[[gnu::noinline]] void failingTimerStep(const engine::Error& error) { throw error; }

}  // namespace

// Lists the expected entries in full for every scope, so a new, moved or dropped entry in a
// registry has to be changed here as well.
TEST(Boot, RunsItsStepsAndBuildsBothRegistriesEntryByEntryInTheDocumentedOrder) {
    TraceRecorder trace;
    // This list also holds entries without a service to test for null, such as Res and Audio; they
    // still count when positions are compared.
    const std::vector<std::string> qzOrder = {
        "Res",          "GameState",     "Const",          "dataKeys",        "MoneyUtil", "NameUtil",
        "TopTipManager", "KeypadManager", "PopupManager",  "PlayerManager",   "SchedulerPool",
        "SpeakerManager", "Native",      "ImageLoader",    "socket",          "eventNames", "SoundManager",
        "ui",           "Audio",         "AnimManager",    "PurchaseManager", "Umeng",     "Util"};
    // A name that is not in the list gets the list's size, which would demand that every service
    // already exists.
    auto position = [&](std::string_view name) {
        return std::find(qzOrder.begin(), qzOrder.end(), name) - qzOrder.begin();
    };
    // As each app entry is made, the services up to it exist and those below it do not yet.
    std::vector<std::string> orderFaults;
    // Setting this observer replaces the recorder's own, which is why it appends to trace.made
    // itself. It has to be in place before the shell is constructed, since that constructor runs
    // the boot.
    BootTrace::setObserver([&](std::string_view scope, std::string_view name) {
        trace.made.emplace_back(std::string(scope), std::string(name));
        if (scope == "socket") {
            // The proxy chooser has to exist at each socket entry. The connection must still be
            // missing when ProxySelector is reported and be there for GameSocket and PROTOCOL.
            bool chooserMade = qz().socket.ProxySelector != nullptr, connectionMade = qz().socket.GameSocket != nullptr;
            if (!chooserMade || connectionMade != (name != "ProxySelector"))
                orderFaults.push_back("socket." + std::string(name));
        }
        // Entries of other scopes are logged above but have no position in the app registry's
        // order.
        if (scope != "qz") return;
        for (const auto& [service, isMade] : qzServices()) {
            // An entry is reported after it has been made, hence "up to and including". When
            // "socket" (position 14) is reported, ImageLoader (13) and the socket itself must
            // exist, while SoundManager (16) must not.
            bool shouldBeMade = position(service) <= position(name);
            if (isMade() != shouldBeMade) orderFaults.push_back(std::string(name) + " sees " + service);
        }
    });
    // The whole boot happens in this constructor; what follows only reads the log.
    BootedApp shell;

    EXPECT_EQ(trace.namesIn("boot"),
              (std::vector<std::string>{"errorHandler", "settings", "engine", "UpdateController", "PushCenter",
                                        "appconfig", "poker", "qz", "app"}));
    std::vector<std::string> pokerEntries = {"PACKAGE_NAME", "TimeUtil",      "Logger",    "HttpService",
                                             "ImageLoader",  "LangUtil",      "StyleUtil", "SchedulerPool",
                                             "SocketService", "DataProxy",    "ObjectPool"};
    // The core helpers come last in the core registry, in the order of their own name table, so
    // adding a helper there needs no change here.
    for (auto helper : CoreHelpers::names()) pokerEntries.emplace_back(helper);
    EXPECT_EQ(trace.namesIn("poker"), pokerEntries);
    EXPECT_EQ(trace.namesIn("qz"), qzOrder);
    // The groups' own entries, each made within its line of the app registry.
    EXPECT_EQ(trace.namesIn("socket"), (std::vector<std::string>{"ProxySelector", "GameSocket", "PROTOCOL"}));
    EXPECT_EQ(trace.namesIn("ui"),
              (std::vector<std::string>{"PokerCard", "ProgressBar", "Loading", "Progress", "NumberImage", "HeaderNode",
                                        "LoadingPanel", "SlidingButton", "LoginProgress", "ShakeNode", "RichLabel",
                                        "EditBox", "SkeletalView", "UIButton", "UIListView"}));
    // A group's members are reported before the group's own line. These checks therefore pin the
    // socket members between ImageLoader and socket, and the widgets between SoundManager and ui.
    EXPECT_LT(trace.indexOf("qz", "ImageLoader"), trace.indexOf("socket", "ProxySelector"));
    EXPECT_LT(trace.indexOf("socket", "PROTOCOL"), trace.indexOf("qz", "socket"));
    EXPECT_LT(trace.indexOf("qz", "SoundManager"), trace.indexOf("ui", "PokerCard"));
    EXPECT_LT(trace.indexOf("ui", "UIListView"), trace.indexOf("qz", "ui"));
    // Comparing addresses shows that the registry refers to the one protocol table and does not
    // hold a copy of it.
    EXPECT_EQ(&qz().socket.PROTOCOL, &SOCKET_PROTOCOL);
    // Each registry is made within its own boot step, the core one before the app one.
    EXPECT_LT(trace.indexOf("boot", "appconfig"), trace.indexOf("poker", "PACKAGE_NAME"));
    // A boot step is reported once it is finished, so the entries made inside it come before its
    // own name in the log.
    EXPECT_LT(trace.indexOf("poker", "getCorrectScreenWidth"), trace.indexOf("boot", "poker"));
    EXPECT_LT(trace.indexOf("boot", "poker"), trace.indexOf("qz", "Res"));
    EXPECT_LT(trace.indexOf("qz", "Util"), trace.indexOf("boot", "qz"));
    EXPECT_TRUE(orderFaults.empty()) << (orderFaults.empty() ? "" : orderFaults.front());
}

TEST(Boot, EndsInTheLoginSceneWithTheEnglishTablesAndTheCoreHooksHandedOver) {
    BootedApp shell;
    auto scene = shell.headless().scene();
    ASSERT_NE(dynamic_cast<LoginScene*>(scene.get()), nullptr);
    // Two names are in play: the scene node itself is called "BaseScene", while the app, the
    // static scene name and the core hook all answer "LoginScene".
    EXPECT_EQ(scene->getName(), "BaseScene");
    EXPECT_EQ(app().name, "LoginScene");
    EXPECT_EQ(BaseScene::getSceneName(), "LoginScene");
    EXPECT_EQ(settings::LANG, settings::LANG_EN);
    EXPECT_EQ(poker().LangUtil->getText("COMMON", "OK"), "OK");
    EXPECT_EQ(poker().StyleUtil->getAttr("GiftMall", "LABEL_X"), 11);
    EXPECT_FALSE(qz().PurchaseManager->getFailureText().empty());
    EXPECT_EQ(AppHooks::sceneName(), "LoginScene");
    EXPECT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 1.f);
    // The update folder is on the search paths behind the ones set before it.
    ASSERT_NE(updateController(), nullptr);
    auto& paths = shell.headless().files().getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), shell.headless().files().getWritablePath() + "upd/"), paths.end());
    // The login scene's own values.
    EXPECT_TRUE(qz().Const->IS_NEED_CONNECT_SERVER);
    // A newly built Const has 700 and "10000" in these two fields, so the values here show that
    // something wrote to them after the registry was made.
    EXPECT_EQ(qz().Const->GID, 2004);
    EXPECT_EQ(qz().Const->SERVER_CHANNEL, "2004102");
}

TEST(Boot, WideScreensAreMeasuredBeforeTheDesignWidthFollowsThem) {
    // Passing false holds the boot back, because the frame size has to be set before the settings
    // step measures it.
    BootedApp shell("linux", false);
    shell.headless().director().setFrameSize(2400, 1080);
    shell.boot();
    EXPECT_TRUE(settings::CONFIG_ISLARGE_WIDTH);
    // 2400 x 1080 is wider than 16:9, so the height stays at 720 and the width grows to 720 * 2400
    // / 1080 = 1600.
    EXPECT_FLOAT_EQ(settings::CONFIG_SCREEN_WIDTH, 1600);
    EXPECT_FLOAT_EQ(settings::CONFIG_SCREEN_HEIGHT, 720);
    EXPECT_EQ(settings::CONFIG_SCREEN_AUTOSCALE, "FIXED_HEIGHT");
}

TEST(Boot, NarrowScreensKeepTheWholeDesignWidth) {
    BootedApp shell("linux", false);
    shell.headless().director().setFrameSize(960, 720);
    shell.boot();
    EXPECT_FALSE(settings::CONFIG_ISLARGE_WIDTH);
    // 960 x 720 is 4:3, narrower than 1280 x 720. The width is held, and the height setting stays
    // at 720 instead of becoming the 960 that a 1280 wide frame of that shape would have.
    EXPECT_FLOAT_EQ(settings::CONFIG_SCREEN_WIDTH, 1280);
    EXPECT_FLOAT_EQ(settings::CONFIG_SCREEN_HEIGHT, 720);
    EXPECT_EQ(settings::CONFIG_SCREEN_AUTOSCALE, "FIXED_WIDTH");
}

TEST(Boot, AnErrorInAStepEndsTheBootThereAndTheFrameLoopGoesOn) {
    BootedApp shell("linux", false);
    // The shell has not booted yet, so a recorder installed after it still sees the run from its
    // first step.
    TraceRecorder trace;
    // The function given here runs in the step after "engine" and throws. The error does not leave
    // run(); if it did, it would end the test body here.
    Boot::run({nullptr, [] { throw engine::Error("update folder unreadable"); }});
    EXPECT_EQ(trace.namesIn("boot"), (std::vector<std::string>{"errorHandler", "settings", "engine"}));
    // With the boot cut short, neither the app registry nor the app object exists, so code that
    // runs in later frames cannot count on them.
    EXPECT_FALSE(qz().isBuilt());
    EXPECT_FALSE(hasApp());
    shell.headless().runFrames(3);
    // This test called Boot::run directly, so it also makes the matching shutdown call.
    Boot::shutdown();
}

TEST(GlobalErrorHandler, ReleaseRunReportsATimerErrorWithItsTraceAndTheNextFrameRuns) {
    BootedApp shell;
    // With 0 an uncaught error is sent to the analytics bridge; with 1, as in the next test, it
    // brings up the error screen.
    settings::DEBUG = 0;
    auto before = shell.headless().scene();
    engine::Error error("boom in a timer");
    int calls = 0;
    int laterFrames = 0;
    // The addresses of the two counters serve as owner keys for the scheduler, so each callback
    // can be removed later by the same address.
    auto& scheduler = engine::Director::getInstance()->getScheduler();
    scheduler.schedule([&](float) {
        ++calls;
        failingTimerStep(error);
    }, &calls, 0.5f);
    scheduler.scheduleUpdate(&laterFrames, [&](float) { ++laterFrames; });

    // Half a second makes the repeating timer due exactly once, which gives one error and one
    // report.
    shell.headless().advance(0.5);
    ASSERT_EQ(shell.bridge().umengErrors.size(), 1u);
    // A report is the message, a line break and the trace that the error took with it when it was
    // constructed.
    EXPECT_EQ(shell.bridge().umengErrors[0], "boom in a timer\n" + error.trace());
    EXPECT_FALSE(error.trace().empty());
    // The count is taken after the failure, so the next check shows that per-frame callbacks go on
    // at one call per frame.
    int framesSoFar = laterFrames;
    shell.headless().runFrames(2);
    EXPECT_EQ(laterFrames, framesSoFar + 2);
    // The repeating timer keeps its schedule and reports again; nothing replaced the scene.
    shell.headless().advance(0.5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(shell.bridge().umengErrors.size(), 2u);
    EXPECT_EQ(shell.headless().scene(), before);
    // Both callbacks refer to locals of this test and have to be gone before those locals are.
    scheduler.unscheduleAllForOwner(&calls);
    scheduler.unscheduleUpdate(&laterFrames);
}

TEST(GlobalErrorHandler, DebugRunShowsTheErrorScreenInsteadAndItsBackKeyEndsTheProgram) {
    BootedApp shell;
    settings::DEBUG = 1;
    auto listener = engine::TouchListener::create();
    // This error comes out of an input callback, not a timer, so the test also covers the
    // handler's reach into touch dispatch.
    listener->onTouchBegan = [](engine::Touch&) -> bool { throw engine::Error("touch went wrong"); };
    shell.headless().scene()->addTouchListener(listener);
    shell.headless().tapAt({100, 100});
    shell.headless().runFrames(1);

    auto* errorScene = dynamic_cast<ErrorScene*>(shell.headless().scene().get());
    ASSERT_NE(errorScene, nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check; the trace after the first line varies and is left open.
    EXPECT_EQ(errorScene->getReport().rfind("touch went wrong\n", 0), 0u);
    EXPECT_EQ(app().name, "ErrorScene");
    EXPECT_EQ(shell.headless().labelText("ErrorReport"), errorScene->getReport());
    // The screen takes the place of the analytics report: a debug run sends nothing.
    EXPECT_TRUE(shell.bridge().umengErrors.empty());
    shell.headless().director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
    EXPECT_TRUE(shell.headless().director().isEnded());
}

TEST(Qz, RebuildReplacesEveryEntryInTheSameObjectAndRetiresTheOldTimers) {
    BootedApp shell;
    // The address is kept to show that a rebuild refills the same registry object, so references
    // to it stay valid, although pointers to its old services do not.
    Qz* registry = &qz();
    qz().PlayerManager->setUid(42);
    bool oldTimerFired = false;
    // The call is due after one second and the clock later moves on by two. If it has not fired by
    // then, the old pool took its pending calls with it.
    qz().SchedulerPool->delayCall([&](SchedulerPool&) { oldTimerFired = true; }, 1);
    qz().Const->HOST_URL = "http://login.example/";

    Boot::rebuildRegistries();
    shell.headless().advance(2);

    EXPECT_EQ(&qz(), registry);
    // A fresh record (an address comparison would not do: the new one may reuse the old memory).
    EXPECT_EQ(qz().PlayerManager->getUid(), 0);
    EXPECT_FALSE(qz().Const->HOST_URL.has_value());
    EXPECT_FALSE(oldTimerFired);
}

TEST(HallUpdateView, ReloadKeepsTheStorePageGameIdAndLanguageAcrossTheRebuild) {
    BootedApp shell;
    // The language is both stored and applied. Choice 2 corresponds to LANG_INDIA, which the
    // checks after the reload expect to find again.
    qz().GameState->putInt(Const::KEY_LANGUAGE, 2);
    MyApp::applyLanguage(2);
    qz().Const->fansURL = "https://store.example/app";
    qz().Const->GID = 2004;
    // This field is the counterexample: it is not carried over, so finding it unset afterwards
    // proves that Const really was built anew and the other two values were put back.
    qz().Const->hotfix = "https://hot.example/";
    // The text is read before the reload, so the check compares the language table with itself and
    // needs no copy of the translation.
    std::string hindiOk = poker().LangUtil->getText("COMMON", "OK");

    HallUpdateView view;
    view.reloadRes();

    EXPECT_EQ(qz().Const->fansURL, "https://store.example/app");
    EXPECT_EQ(qz().Const->GID, 2004);
    EXPECT_FALSE(qz().Const->hotfix.has_value());
    EXPECT_EQ(settings::LANG, settings::LANG_INDIA);
    EXPECT_EQ(poker().LangUtil->getText("COMMON", "OK"), hindiOk);
    // The style table stays the boot language's.
    EXPECT_EQ(poker().StyleUtil->getAttr("GiftMall", "LABEL_X"), 11);
}
