// The desktop program's scripted input: which files are refused and why, and what each step
// injects at its frame.
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/Widget.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// A node of 100 x 40 at (x, y) (its lower left) that records the touches it claims.
std::shared_ptr<Node> recorder(std::vector<std::string>& log, const std::string& name, Vec2 at) {
    auto node = Node::create();
    node->setName(name);
    node->setContentSize({100, 40});
    node->setPosition(at);
    auto l = TouchListener::create();
    l->requireHit = true;
    l->swallowTouches = true;
    // The coordinates are cut to whole numbers so the log compares as plain text. A tap on the
    // middle of a node at (100, 100) is recorded as "began 150,120": 100 + 100 / 2 and 100 + 40 /
    // 2.
    l->onTouchBegan = [&log, name](Touch& t) {
        log.push_back(name + ".began " + std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y)));
        return true;
    };
    l->onTouchEnded = [&log, name](Touch&) { log.push_back(name + ".ended"); };
    node->addTouchListener(l);
    return node;
}

}  // namespace

// Each text is malformed in one way, and the error parse gives has to contain the fragment in why.
// Only the fragment is searched for, so the wording around it may change. Steps are counted from 1
// in the messages.
TEST(InputScript, RefusesAFileThatIsNotAListOfKnownSteps) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"[{\"frame\": 1, \"tap\": \"a\"", "not JSON"},
        {"{\"frame\": 1}", "a list of steps"},
        {"[3]", "step 1: is not an object"},
        {"[{\"frame\": -1, \"tap\": \"a\"}]", "step 1: \"frame\" takes"},
        {"[{\"frame\": 1.5, \"tap\": \"a\"}]", "step 1: \"frame\" takes"},
        {"[{\"frame\": 1, \"tap\": \"a\"}, {\"frame\": 2}]", "step 2: needs exactly one"},
        {"[{\"frame\": 1, \"tap\": \"a\", \"key\": \"back\"}]", "step 1: needs exactly one"},
        {"[{\"frame\": 1, \"tap\": [1]}]", "\"tap\" takes"},
        {"[{\"frame\": 1, \"tap\": \"\"}]", "\"tap\" takes"},
        {"[{\"frame\": 1, \"key\": \"menu\"}]", "\"key\" takes \"back\""},
        {"[{\"frame\": 1, \"text\": 5}]", "\"text\" takes a text"},
        {"[{\"frame\": 1, \"click\": \"a\"}]", "unknown key \"click\""},
        {"[{\"tap\": [1, 2], \"when\": \"shown\"}]", "\"when\" goes with a tap on a name"},
        {"[{\"tap\": \"a\", \"when\": \"gone\"}]", "cannot wait for its node to be gone"},
        {"[{\"tap\": \"a\", \"when\": \"soon\"}]", "\"when\" takes"},
        {"[{\"tap\": \"a\", \"within\": 5}]", "\"within\" goes with a step that waits"},
        {"[{\"waitFor\": \"a\", \"within\": 0}]", "\"within\" takes"},
        {"[{\"waitFor\": 3}]", "\"waitFor\" takes"},
        {"[{\"exit\": false}]", "\"exit\" takes true"},
        {"[{\"wait\": 0}]", "\"wait\" takes a number of frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto script = InputScript::parse(c.text);
        EXPECT_FALSE(script);
        EXPECT_NE(script.error.find(c.why), std::string::npos) << script.error;
    }
    auto missing = InputScript::load("/nonexistent/input.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("/nonexistent/input.json"), std::string::npos);
}

// The file lists frames 9, 3, 3, 0 and has to come back as 0, 3, 3, 9. The sort must be stable:
// the tap at a point was written before the tap on "ok", and both are due at frame 3.
TEST(InputScript, ReadsAFileWithItsStepsInFrameOrder) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("in.json")) << R"([{"frame": 9, "key": "back"}, {"frame": 3, "tap": [10, 20.5]},
                                             {"frame": 3, "tap": "ok"}, {"frame": 0, "text": "hi"}])";
    auto script = InputScript::load(dir.file("in.json"));
    ASSERT_TRUE(script) << script.error;
    const auto& steps = script.value.steps();
    ASSERT_EQ(steps.size(), 4u);
    // A step without a frame stays behind the step before it.
    auto following = InputScript::parse(R"([{"frame": 9, "key": "back"}, {"waitFor": "a"}, {"frame": 3, "exit": true}])");
    // The wait has no frame and takes 9 from the back key before it. The exit at 3 then sorts to
    // the front, which gives exit (3), back (9), wait (9); a wait that counted as frame 0 would
    // have come first.
    ASSERT_TRUE(following) << following.error;
    EXPECT_EQ(following.value.steps()[0].kind, InputStep::Kind::Exit);
    EXPECT_EQ(following.value.steps()[2].kind, InputStep::Kind::WaitFor);
    EXPECT_EQ(following.value.steps()[2].frame, 9);
    EXPECT_EQ(steps[0].kind, InputStep::Kind::Text);
    EXPECT_EQ(steps[1].kind, InputStep::Kind::TapAt);
    EXPECT_FLOAT_EQ(steps[1].at.y, 20.5f);
    EXPECT_EQ(steps[2].kind, InputStep::Kind::TapNamed) << "steps of one frame keep their order";
    EXPECT_EQ(steps[3].kind, InputStep::Kind::Back);
}

// Both taps are due at frame 2, but a press is released only a frame later, so the second one is
// held back until "ok" has ended. Otherwise two touches would overlap and the order in the log
// would break.
TEST(InputScript, ATapHoldsForOneFrameAndTheNextStepWaitsForItsEnd) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::string> log;
    // A hidden node of the same name comes first: the visible one is tapped.
    auto hidden = recorder(log, "ok", {500, 500});
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(recorder(log, "ok", {100, 100}));
    scene->addChild(recorder(log, "other", {300, 100}));
    auto script = InputScript::parse(R"([{"frame": 2, "tap": "ok"}, {"frame": 2, "tap": [310, 110]},
                                         {"frame": 6, "tap": "gone"}])");
    ASSERT_TRUE(script);
    std::vector<std::string> reported;
    script.value.setLogger([&](const std::string& line) { reported.push_back(line); });

    for (long frame = 0; frame < 8; ++frame) {
        // The script runs before the app's own frame, so at frame 2 the press is already in the
        // log when it is checked, and the release is not.
        script.value.runFrame(app.director(), frame);
        app.runFrames(1);
        if (frame == 2) {
            EXPECT_EQ(log, std::vector<std::string>{"ok.began 150,120"});
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"ok.began 150,120", "ok.ended", "other.began 310,110", "other.ended"}));
    // A plain tap does not wait: with no visible target it is reported once and passed over, and
    // the script still finishes.
    EXPECT_EQ(reported, std::vector<std::string>{"input: frame 6: no visible node named \"gone\""});
    EXPECT_TRUE(script.value.finished());
}

TEST(InputScript, TheBackKeyAndTypedTextGoWhereTheWindowWouldSendThem) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::string> got;
    auto keys = KeyListener::create();
    keys->onKeyPressed = [&](KeyCode k) { got.push_back(k == KeyCode::Back ? "back down" : "other"); };
    keys->onKeyReleased = [&](KeyCode k) { got.push_back(k == KeyCode::Back ? "back up" : "other"); };
    scene->addKeyListener(keys);
    auto script = InputScript::parse(R"([{"frame": 0, "text": "lost"}, {"frame": 1, "key": "back"},
                                         {"frame": 2, "text": "héllo"}])");
    ASSERT_TRUE(script);
    std::vector<std::string> reported;
    script.value.setLogger([&](const std::string& line) { reported.push_back(line); });
    int owner = 0;

    script.value.runFrame(app.director(), 0);
    EXPECT_EQ(reported, std::vector<std::string>{"input: frame 0: no edit box has the focus for the text"});
    script.value.runFrame(app.director(), 1);
    EXPECT_EQ(got, (std::vector<std::string>{"back down", "back up"}));
    // Focus is taken only now, so the text of frame 0 had no receiver and that of frame 2 has one.
    // The callback holds got by reference, so the focus is released, by the same owner address,
    // before got goes out of scope.
    TextInput::setFocus(&owner, [&](const std::string& text) { got.push_back("typed " + text); }, nullptr);
    script.value.runFrame(app.director(), 2);
    TextInput::clearFocus(&owner);
    EXPECT_EQ(got.back(), "typed héllo");
}

// None of the steps names a frame, so each starts when the one before it is done.
TEST(InputScript, AWaitingTapLandsWhereItsNodeComesToRestOnceItIsEnabled) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::string> log;
    auto bar = recorder(log, "bar", {100, 0});
    bar->setVisible(false);
    scene->addChild(bar);
    auto button = std::make_shared<Widget>();
    button->setName("button");
    button->setContentSize({100, 40});
    button->setPosition({400, 400});
    button->setEnabled(false);
    scene->addChild(button);
    auto script = InputScript::parse(R"([{"tap": "bar", "when": "shown"}, {"waitFor": "button"},
                                         {"waitFor": "bar", "when": "gone", "within": 50}, {"wait": 2},
                                         {"exit": true}])");
    ASSERT_TRUE(script);
    std::vector<std::string> reported;
    script.value.setLogger([&](const std::string& line) { reported.push_back(line); });
    // Runs the frames from "from" up to but not including "to", so that consecutive calls continue
    // the count: run(0, 3) then run(3, 4) covers 0, 1, 2, 3.
    auto run = [&](long from, long to) {
        for (long frame = from; frame < to; ++frame) {
            script.value.runFrame(app.director(), frame);
            app.runFrames(1);
        }
    };

    run(0, 3);
    // The bar shows and slides up for three frames, then stays.
    bar->setVisible(true);
    for (float y : {10.f, 20.f, 30.f}) {
        bar->setPositionY(y);
        // One frame for each position: y = 10 gives run(3, 4), 20 gives run(4, 5) and 30 gives
        // run(5, 6).
        run(2 + long(y / 10), 3 + long(y / 10));
        EXPECT_TRUE(log.empty()) << "not tapped while it moves";
    }
    run(6, 8);
    // The bar rests at y = 30, so its middle is 100 + 50 across and 30 + 20 up. Two frames are
    // enough for the press and its release.
    EXPECT_EQ(log, (std::vector<std::string>{"bar.began 150,50", "bar.ended"}));

    run(8, 20);
    EXPECT_EQ(script.value.steps()[1].kind, InputStep::Kind::WaitFor);
    EXPECT_FALSE(script.value.finished()) << "a disabled button is not shown";
    button->setEnabled(true);
    run(20, 22);
    bar->setOpacity(0);
    // The bar is gone from frame 22 on. Waiting 2 frames covers 22 and 23, so the exit comes at
    // 24.
    run(22, 24);
    EXPECT_FALSE(script.value.exitRequested()) << "two frames pass after the bar is gone";
    run(24, 25);
    EXPECT_TRUE(script.value.exitRequested()) << "a transparent node is gone";
    EXPECT_FALSE(script.value.failed());
    EXPECT_TRUE(reported.empty());
}

// The wait is counted from the step's own frame: due at 5 with 10 frames allowed, it fails at 15,
// so failed() is false through frame 14 and true from then on.
TEST(InputScript, AWaitThatOutlastsItsFramesFailsTheScriptAndSaysWhatItWaitedFor) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::string> log;
    // This node is visible and could be tapped at once, so an empty log shows that the second step
    // was not run.
    scene->addChild(recorder(log, "later", {100, 100}));
    auto script = InputScript::parse(R"([{"frame": 5, "tap": "never", "when": "shown", "within": 10},
                                         {"tap": "later"}])");
    ASSERT_TRUE(script);
    std::vector<std::string> reported;
    script.value.setLogger([&](const std::string& line) { reported.push_back(line); });
    for (long frame = 0; frame < 30; ++frame) {
        script.value.runFrame(app.director(), frame);
        app.runFrames(1);
        EXPECT_EQ(script.value.failed(), frame >= 15) << frame;
    }
    // The failure is reported once, though runFrame is called for 14 more frames.
    EXPECT_EQ(reported, std::vector<std::string>{
                            "input: step 1 failed at frame 15: \"never\" was not shown within 10 frames"});
    EXPECT_TRUE(log.empty()) << "nothing after a failed step runs";
}
