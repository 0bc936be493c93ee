/*
 * Follows a thrown prop from the throw to its callback: the sheet is loaded if needed, the icon
 * flies to the target, then the sound plays and the effect runs. Loading ends some frames after
 * the throw, so a test runs frames before it looks at the sheet, or makes one whole throw first
 * when exact times matter. Sounds are not played but noted with their time by the function given
 * to HddjAnim. The other tests cover the limit of four kept sheets, throws made during loading,
 * unknown props and dispose.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/anim/HddjAnim.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Sprite.h"
#include "support/HeadlessApp.h"

using rdv::HddjAnim;
using testsupport::HeadlessApp;

namespace {

constexpr double FRAME = HeadlessApp::FRAME;

// hddj is declared last because its sound function uses sounds and app: it is built after them and
// destroyed before them. The scene must be running already, as the throws put their containers
// into it.
struct HddjFixture {
    HeadlessApp app;
    std::shared_ptr<engine::Scene> scene = app.runScene();
    std::vector<std::pair<int, double>> sounds;
    HddjAnim hddj{[this](int id) { sounds.emplace_back(id, app.clock().now()); }};

    // The sheet's first frame stands for the whole sheet; for id 3 that is "hddj-3-0001.png".
    bool frameLoaded(int id) {
        return app.director().getSpriteFrameCache().hasFrame("hddj-" + std::to_string(id) + "-0001.png");
    }
    // Throws and lets the sheet come in and the effect end.
    void throwAndFinish(int id) {
        bool done = false;
        hddj.playHddj({100, 100}, {600, 400}, id, [&] { done = true; });
        // The limit of 400 frames turns a callback that never comes into a failure instead of an
        // endless loop.
        for (int i = 0; i < 400 && !done; ++i) app.runFrames(1);
        ASSERT_TRUE(done);
    }
};

}  // namespace

TEST(HddjAnim, EachPropLandsSoundsAndEndsOnItsOwnTimeline) {
    struct Case {
        int id;
        double end;
    };
    // The second number is the time from throw to callback, flight included. Prop 1 shows its
    // effect at 1.1 s and ends at 1.8 s, which leaves 0.7 s for the effect.
    for (const Case& c : {Case{1, 1.8}, Case{2, 2.1}, Case{3, 1.6}, Case{4, 1.8}, Case{5, 2.2}, Case{6, 2.2}}) {
        SCOPED_TRACE(c.id);
        HddjFixture f;
        // Loading would delay the first throw and blur the times, so only the second throw is
        // measured. The sound noted by the first is cleared for the same reason.
        f.throwAndFinish(c.id);  // the sheet is loaded from now on
        f.sounds.clear();

        double start = f.app.clock().now(), ended = -1;
        auto container = f.hddj.playHddj({100, 100}, {600, 400}, c.id, [&] { ended = f.app.clock().now() - start; });
        ASSERT_TRUE(container);
        EXPECT_EQ(container->getParent(), f.scene.get());
        // With the sheet at hand both children are there at once: the icon first, then the effect,
        // waiting hidden at the target.
        ASSERT_EQ(container->getChildrenCount(), 2u);
        auto icon = std::static_pointer_cast<engine::Sprite>(container->getChildren()[0]);
        auto effect = container->getChildren()[1];
        EXPECT_EQ(icon->getImageName(), "image/hddj/hddj_" + std::to_string(c.id) + ".png");
        EXPECT_EQ(icon->getPosition(), engine::Vec2(100, 100));
        EXPECT_EQ(effect->getPosition(), engine::Vec2(600, 400));
        EXPECT_FALSE(effect->isVisible());

        // The icon lands after one second, but the sound, the effect and the icon's removal follow
        // only 0.1 s later.
        f.app.advance(1 + FRAME);
        EXPECT_NEAR(icon->getPositionX(), 600, 0.5);
        EXPECT_NEAR(icon->getPositionY(), 400, 0.5);
        EXPECT_TRUE(f.sounds.empty());
        f.app.advance(0.1 + FRAME);
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].first, c.id);
        EXPECT_NEAR(f.sounds[0].second - start, 1.1, 2 * FRAME);
        EXPECT_EQ(icon->getParent(), nullptr);
        EXPECT_TRUE(effect->isVisible());

        while (ended < 0 && f.app.clock().now() - start < 5) f.app.runFrames(1);
        EXPECT_NEAR(ended, c.end, 3 * FRAME);
        EXPECT_EQ(container->getParent(), nullptr);
    }
}

TEST(HddjAnim, KeepsTheFourPropsThrownMostRecently) {
    HddjFixture f;
    for (int id : {1, 2, 3, 4, 5}) {
        f.hddj.playHddj({0, 0}, {10, 10}, id, [] {});
        // Two frames let each sheet arrive before the next throw. The fifth goes over the limit,
        // and prop 1, thrown longest ago, loses its frames and its animation.
        f.app.runFrames(2);
    }
    EXPECT_EQ(f.hddj.loadedIds(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(f.frameLoaded(1));
    EXPECT_FALSE(f.app.director().getAnimationCache().getAnimation("hddjAnim1"));

    // Throwing 2 again makes it recent, so the order by age is 3, 4, 5, 2 and prop 6 pushes out 3.
    // loadedIds does not list by age: 2 still comes first.
    f.hddj.playHddj({0, 0}, {10, 10}, 2, [] {});
    f.app.runFrames(2);
    f.hddj.playHddj({0, 0}, {10, 10}, 6, [] {});
    f.app.runFrames(2);
    EXPECT_EQ(f.hddj.loadedIds(), (std::vector<int>{2, 4, 5, 6}));
    EXPECT_FALSE(f.frameLoaded(3));
    EXPECT_TRUE(f.frameLoaded(6));
    ASSERT_TRUE(f.app.director().getAnimationCache().getAnimation("hddjAnim6"));
    EXPECT_EQ(f.app.director().getAnimationCache().getAnimation("hddjAnim6")->getFrames().size(), 11u);
}

TEST(HddjAnim, ASecondThrowWhileTheSheetLoadsPlaysAfterTheFirstWithTheSameAnimation) {
    HddjFixture f;
    std::vector<int> finished;
    auto first = f.hddj.playHddj({0, 0}, {300, 300}, 3, [&] { finished.push_back(1); });
    // No frame has run since the first throw, so this one finds the sheet still loading. Both
    // calls return their containers at once, empty until the sheet is in.
    auto second = f.hddj.playHddj({0, 0}, {500, 300}, 3, [&] { finished.push_back(2); });
    EXPECT_TRUE(f.hddj.isLoading(3));
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(second->getChildrenCount(), 0u);

    f.app.runFrames(1);
    EXPECT_TRUE(f.hddj.isLoaded(3));
    EXPECT_FALSE(f.hddj.isLoading(3));
    ASSERT_EQ(first->getChildrenCount(), 2u);
    ASSERT_EQ(second->getChildrenCount(), 2u);
    auto firstEffect = std::static_pointer_cast<engine::Sprite>(first->getChildren()[1]);
    auto secondEffect = std::static_pointer_cast<engine::Sprite>(second->getChildren()[1]);

    // Past the 1.1 s at which the effect appears, so both sprites are in the middle of the
    // animation and must show the same frame.
    f.app.advance(1.35);
    EXPECT_EQ(firstEffect->getImageName(), secondEffect->getImageName());
    EXPECT_EQ(firstEffect->getImageName().rfind("#hddj-3-", 0), 0u);
    f.app.advance(1);
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
}

TEST(HddjAnim, APropWithoutAnEntryShowsNothingButCallsBack) {
    HddjFixture f;
    for (int id : {0, 7, -1}) {
        SCOPED_TRACE(id);
        int calls = 0;
        size_t children = f.scene->getChildrenCount();
        EXPECT_FALSE(f.hddj.playHddj({0, 0}, {10, 10}, id, [&] { ++calls; }));
        EXPECT_EQ(f.scene->getChildrenCount(), children);
        // The callback is not made within the call but on the next frame, so a caller can finish
        // its own work first.
        EXPECT_EQ(calls, 0);
        f.app.runFrames(1);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_TRUE(f.sounds.empty());
}

TEST(HddjAnim, AfterDisposeThrowsDoNothingAndALateSheetIsDroppedAtOnce) {
    HddjFixture f;
    f.throwAndFinish(1);
    f.hddj.playHddj({0, 0}, {10, 10}, 2, [] {});  // loading while disposed
    f.hddj.dispose();
    EXPECT_TRUE(f.hddj.loadedIds().empty());
    EXPECT_FALSE(f.frameLoaded(1));
    EXPECT_FALSE(f.app.director().getAnimationCache().getAnimation("hddjAnim1"));

    // The sheet asked for before dispose arrives during these frames and must not stay in the
    // cache, as nothing would remove it later.
    f.app.runFrames(2);
    EXPECT_FALSE(f.frameLoaded(2));
    EXPECT_FALSE(f.hddj.isLoaded(2));

    size_t children = f.scene->getChildrenCount();
    bool called = false;
    EXPECT_FALSE(f.hddj.playHddj({0, 0}, {10, 10}, 1, [&] { called = true; }));
    // Longer than the longest effect, 2.2 s. After dispose the callback is dropped for good,
    // whereas an unknown prop still gets its call.
    f.app.advance(3);
    EXPECT_EQ(f.scene->getChildrenCount(), children);
    EXPECT_FALSE(called);
}
