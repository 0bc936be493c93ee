/*
 * Checks how the director fits a design 720 points high into window frames, and how it runs
 * scenes, transitions, app state listeners, drawing and frame pollers. Most tests start a headless
 * app, make a change through the director and then run frames, because a scene change or a newly
 * added poller takes effect in a later frame. Order is checked with shared logs that scenes or
 * callbacks write to; drawing and ownership are checked with counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

TEST(Director, VisibleSizeWidensWithWideFramesAndKeepsTheWholeDesignOnNarrowOnes) {
    struct Case {
        // The frame's size in pixels, then the expected visible width in points, pixels per point,
        // and the height of one band in pixels.
        float w, h, designW, scale, band;
    } cases[] = {
        {1280, 720, 1280, 1, 0},       // 16:9: fixed height
        {1920, 1080, 1280, 1.5, 0},    // 16:9 at a larger scale
        {2520, 1080, 1680, 1.5, 0},    // 21:9: a wider design area
        {1366, 768, 1366 / (768.f / 720), 768.f / 720, 0},
        {960, 720, 1280, 0.75, 90},    // 4:3: the design at the frame's width, bands above and below
        {1024, 768, 1280, 0.8, 96},    // 4:3 at another size
        {1280, 960, 1280, 1, 120},     // 4:3 with the design at its own size
        {1000, 720, 1280, 1000.f / 1280, 78},  // a band of 78.75 pixels ends at a whole pixel
    };
    // A frame of 960x720 shows the rule for narrow ones: at scale 1 only 960 of the 1280 points
    // would fit, so the scale drops to 960 / 1280 = 0.75. The design is then 540 pixels high, and
    // the 180 left over make two bands of 90.
    for (auto c : cases) {
        HeadlessApp app(c.w, c.h);
        Size v = app.director().getVisibleSize();
        EXPECT_FLOAT_EQ(v.height, 720) << c.w << "x" << c.h;
        EXPECT_NEAR(v.width, c.designW, 0.01) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(app.director().getFrameSize().width, c.w);
        EXPECT_FLOAT_EQ(app.director().getFrameScale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(app.director().getViewport().bandHeight, c.band) << c.w << "x" << c.h;
    }
}

TEST(Director, FramePixelsMapToDesignPointsThroughTheBands) {
    HeadlessApp app(960, 720);
    const Viewport& view = app.director().getViewport();
    struct Case {
        Vec2 pixel, design;
    } cases[] = {
        {{480, 360}, {640, 360}},  // the centre stays the centre
        {{0, 90}, {0, 720}},       // the design's top left corner lies below the upper band
        {{960, 630}, {1280, 0}},   // its bottom right corner above the lower band
        {{480, 45}, {640, 780}},   // a pixel in a band lies off the design
    };
    for (auto c : cases) {
        // Pixel y counts down from the top, design y up from the bottom. Pixel row 45 lies 45
        // above the design's top edge, which starts at 90, so y is 720 + 45 / 0.75 = 780.
        Vec2 d = view.toDesign(c.pixel, 720);
        EXPECT_NEAR(d.x, c.design.x, 0.01) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(d.y, c.design.y, 0.01) << c.pixel.x << "," << c.pixel.y;
    }
}

namespace {
// Logs after calling the base class, so an entry means that the scene's own step is complete.
struct Recorder : Scene {
    // Borrowed, and shared by the scenes of a test: one common log makes the order between two
    // scenes visible.
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void onEnter() override {
        Scene::onEnter();
        log->push_back(tag + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log->push_back(tag + ".finish");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(tag + ".exit");
    }
    void cleanup() override {
        Scene::cleanup();
        log->push_back(tag + ".cleanup");
    }
};
}  // namespace

TEST(Director, ReplaceWithoutTransitionRunsLifecycleInOrder) {
    std::vector<std::string> log;  // outlives the scenes, which log into it until the end
    HeadlessApp app;
    auto a = std::make_shared<Recorder>(&log, "a");
    app.runScene(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finish"}));
    auto b = std::make_shared<Recorder>(&log, "b");
    app.director().replaceScene(b);
    EXPECT_EQ(app.scene(), a);  // takes effect at the next frame
    app.runFrames(1);
    EXPECT_EQ(app.scene(), b);
    // The old scene has left and been cleaned up before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finish", "a.exit", "a.cleanup", "b.enter", "b.finish"}));
}

TEST(Director, TransitionKeepsOutgoingSceneUntilItEnds) {
    std::vector<std::string> log;  // outlives the scenes, which log into it until the end
    HeadlessApp app;
    auto a = std::make_shared<Recorder>(&log, "a");
    app.runScene(a);
    // Drops the entries from starting a, so that the log holds just the transition.
    log.clear();
    auto b = std::make_shared<Recorder>(&log, "b");
    app.director().replaceScene(b, Transition{"fade", 0.5f, 0});
    app.runFrames(1);
    // The incoming scene counts as the current one from the first frame of the fade, although the
    // outgoing one has not yet exited.
    EXPECT_EQ(app.scene(), b);
    EXPECT_TRUE(app.director().isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter"}));
    app.advance(0.6);
    EXPECT_FALSE(app.director().isInTransition());
    // Unlike the plain replacement, b enters before a exits, and b's finish comes after a's
    // cleanup.
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "a.exit", "a.cleanup", "b.finish"}));
}

TEST(Director, BackgroundAndForegroundReachListenersAndEndStopsTheLoop) {
    HeadlessApp app;
    app.runScene();
    std::vector<AppState> seen;
    // The test object serves as the key under which the listener is removed again below.
    app.director().addAppStateListener(this, [&](AppState s) { seen.push_back(s); });
    app.director().applicationDidEnterBackground();
    app.director().applicationWillEnterForeground();
    EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    app.director().removeAppStateListener(this);
    app.director().applicationDidEnterBackground();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(app.director().isEnded());
    app.director().end();
    EXPECT_TRUE(app.director().isEnded());
}

TEST(Director, UnchangedSceneIsNotDrawnAgain) {
    HeadlessApp app;
    auto scene = app.runScene();
    // The frame counter belongs to NullRenderer, so the cast must succeed before it can be read.
    auto* r = dynamic_cast<NullRenderer*>(&app.director().getRenderer());
    ASSERT_NE(r, nullptr);
    auto node = Node::create();
    scene->addChild(node);
    // Draws the newly added node first, so that the count below starts from a settled scene.
    app.runFrames(1);
    unsigned long frames = r->frames;
    app.runFrames(5);
    EXPECT_EQ(r->frames, frames);
    node->setPosition(10, 10);
    app.runFrames(1);
    EXPECT_EQ(r->frames, frames + 1);
}

TEST(Director, PollersRemovedDuringAPassStopAtOnceAndNewOnesWaitAFrame) {
    HeadlessApp app;
    app.runScene();
    auto& d = app.director();
    std::vector<std::string> ran;
    // The addresses of these variables are the pollers' keys; their values are not used.
    int a = 0, b = 0, c = 0, late = 0;
    // Limits the changes to the first pass; otherwise a would add the late poller again in later
    // frames.
    bool first = true;
    d.addFramePoller(&a, [&] {
        ran.push_back("a");
        if (!first) return;
        first = false;
        d.removeFramePoller(&c);  // later in the list: does not run this frame
        d.addFramePoller(&late, [&] { ran.push_back("late"); });
    });
    d.addFramePoller(&b, [&] {
        ran.push_back("b");
        d.removeFramePoller(&b);  // removes itself while it runs
    });
    d.addFramePoller(&c, [&] { ran.push_back("c"); });
    app.runFrames(3);
    // Frame 1 runs a and b: c is removed before its turn and late has to wait. By then b has
    // removed itself, so frames 2 and 3 run a and late.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a", "late", "a", "late"}));
    d.removeFramePoller(&a);
    d.removeFramePoller(&late);
    app.runFrames(1);
    EXPECT_EQ(ran.size(), 6u);
}

TEST(Director, CountsOfLiveNodesAndPollersComeBackWhenTheirOwnersGo) {
    HeadlessApp app;
    auto scene = app.runScene();
    // Starting counts, as the app and its scene may already own nodes and pollers.
    const size_t nodes = Node::liveCount();
    const size_t pollers = app.director().framePollerCount();
    {
        auto branch = Node::create();
        for (int i = 0; i < 10; ++i) branch->addChild(Node::create());
        scene->addChild(branch);
        // The branch and its ten children.
        EXPECT_EQ(Node::liveCount(), nodes + 11);
        // The key is the address of the local pointer, so the poller has to be removed before the
        // scope ends.
        app.director().addFramePoller(&branch, [] {});
        EXPECT_EQ(app.director().framePollerCount(), pollers + 1);
        app.runFrames(1);
        // Gives up the scene's reference; the local one goes at the end of the scope and takes the
        // children with it.
        branch->removeFromParent();
        app.director().removeFramePoller(&branch);
    }
    EXPECT_EQ(Node::liveCount(), nodes);
    EXPECT_EQ(app.director().framePollerCount(), pollers);
}
