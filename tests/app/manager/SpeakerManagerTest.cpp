// The loudspeaker queue's pacing on the manual clock, through the hidden ticker: lines follow each
// other, each lasting 2 s of rest plus two passes plus 1.1 s; a scene change drops the line on
// screen; at a table every line gets a ticker of its own; and the game connection's broadcasts
// reach the queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/SpeakerLayer.h"
#include "app/manager/SpeakerManager.h"
#include "app/net/AppGameSocketHost.h"
#include "app/scenes/BaseScene.h"
#include "support/BootedApp.h"

using namespace rdv;

namespace {

// Slack around an expected end: each of the four steps of a line may end up to a frame late.
constexpr double SLACK = 0.1;

struct SpeakerFixture {
    testsupport::BootedApp shell;

    SpeakerManager& speaker() { return *qz().SpeakerManager; }
    testsupport::HeadlessApp& headless() { return shell.headless(); }

    std::shared_ptr<BaseScene> enter(const std::string& name) { return shell.enterBaseScene(name); }
    // Title and message of the line on the ticker; empty without one.
    std::string showing() const {
        auto layer = qz().SpeakerManager->getSpeakerLayer();
        if (!layer || !layer->getTextPanel()) return "";
        return layer->getTitle()->getString() + "|" + layer->getContent()->getString();
    }
    // The width of the line on the ticker, as its labels measure it.
    float lineWidth() const {
        auto layer = qz().SpeakerManager->getSpeakerLayer();
        return layer->getTitle()->getContentSize().width + layer->getContent()->getContentSize().width;
    }
    static double lineTime(double width) { return 2 + width * 0.013 + (width + 666) * 0.013 + 1.1; }
    // Moves to just before the line's end, checks it still shows, then just after.
    void expectLineEndsAfter(double seconds, const std::string& line) {
        headless().advance(seconds - SLACK);
        EXPECT_EQ(showing(), line) << "still on the ticker just before its end";
        headless().advance(2 * SLACK);
    }
};

}  // namespace

TEST(SpeakerManager, BroadcastsArrivingTogetherFollowEachOtherOnOneHiddenTicker) {
    SpeakerFixture f;
    auto scene = f.enter("HallScene");
    f.speaker().showSpeaker("Ann:", "first line", 77);
    f.speaker().showSpeaker("Bob:", "the second line here", 78);
    f.speaker().showSpeaker("System:", "third", 0);

    auto ticker = f.speaker().getSpeakerLayer();
    ASSERT_TRUE(ticker);
    EXPECT_EQ(ticker->getParent(), scene.get());
    EXPECT_EQ(ticker->getLocalZOrder(), SpeakerManager::Z_ORDER);
    EXPECT_FALSE(ticker->isVisible()) << "the ticker is made hidden and stays so";
    EXPECT_FLOAT_EQ(ticker->width(), 696);
    EXPECT_FLOAT_EQ(ticker->height(), 58);
    EXPECT_TRUE(f.speaker().isPlaying());
    EXPECT_EQ(f.showing(), "Ann:|first line");
    ASSERT_EQ(f.speaker().getQueue().size(), 2u);
    EXPECT_EQ(*f.speaker().getQueue()[0].title, "Bob:");

    f.expectLineEndsAfter(SpeakerFixture::lineTime(f.lineWidth()), "Ann:|first line");
    EXPECT_EQ(f.showing(), "Bob:|the second line here");
    EXPECT_EQ(f.speaker().getSpeakerLayer(), ticker) << "outside the table the ticker is used again";
    f.expectLineEndsAfter(SpeakerFixture::lineTime(f.lineWidth()), "Bob:|the second line here");
    EXPECT_EQ(f.showing(), "System:|third");
    f.expectLineEndsAfter(SpeakerFixture::lineTime(f.lineWidth()), "System:|third");
    EXPECT_EQ(f.showing(), "");
    EXPECT_FALSE(f.speaker().isPlaying());
    EXPECT_TRUE(f.speaker().getQueue().empty());
    EXPECT_EQ(ticker->getParent(), scene.get()) << "the idle ticker stays on its scene";
}

TEST(SpeakerManager, ALineOf300PixelsRestsThenPassesTwiceAndEndsAfter19_558Seconds) {
    SpeakerFixture f;
    f.enter("HallScene");
    // 25 characters at 24 points.
    f.speaker().showSpeaker("Sender:", "eighteen character");
    ASSERT_FLOAT_EQ(f.lineWidth(), 300) << "measured from the built labels";
    ASSERT_NEAR(SpeakerFixture::lineTime(300), 19.558, 1e-9);
    auto ticker = f.speaker().getSpeakerLayer();
    auto holder = ticker->getTextPanel();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->getParent(), ticker->getRectNode().get()) << "inside the clip";
    EXPECT_EQ(holder->getContentSize(), engine::Size(666, 58));
    EXPECT_EQ(ticker->getContent()->getPositionX(), ticker->getTitle()->getContentSize().width)
        << "the message follows the title in one row";

    // Where the holder stands as the line runs: at rest for 2 s, the first pass over 3.9 s to 302
    // left of the centre, then from 666 over 12.558 s by 968.
    struct Checkpoint {
        double at;
        float x;
        float tolerance;
    };
    const Checkpoint checkpoints[] = {
        {1.9, 0, 0},
        {2 + 3.9 / 2, -151, 3},
        {5.9 + 0.2, 666 - 968 * 0.2f / 12.558f, 4},
        {5.9 + 12.558 / 2, 666 - 968 / 2.f, 4},
    };
    double now = 0;
    for (const auto& c : checkpoints) {
        SCOPED_TRACE(c.at);
        f.headless().advance(c.at - now);
        now = c.at;
        EXPECT_NEAR(holder->getPositionX(), c.x, c.tolerance);
    }
    // After the second pass the text waits out of sight for 1.1 s.
    f.headless().advance(5.9 + 12.558 + 0.2 - now);
    EXPECT_NEAR(holder->getPositionX(), -302, 0.5f);
    EXPECT_TRUE(f.speaker().isPlaying());
    f.headless().advance(19.558 - SLACK - (5.9 + 12.558 + 0.2));
    EXPECT_TRUE(f.speaker().isPlaying());
    EXPECT_TRUE(ticker->getTextPanel());
    f.headless().advance(2 * SLACK);
    EXPECT_FALSE(f.speaker().isPlaying());
    EXPECT_FALSE(ticker->getTextPanel()) << "the holder is removed at the end";
}

TEST(SpeakerManager, ASceneChangeDropsTheLineOnScreenAndTheNextWaitingLineStartsOnTheNewScene) {
    SpeakerFixture f;
    f.enter("HallScene");
    f.speaker().showSpeaker("Ann:", "cut short");
    f.speaker().showSpeaker("Bob:", "after the change");
    std::weak_ptr<SpeakerLayer> first = f.speaker().getSpeakerLayer();
    f.headless().advance(3);

    auto next = f.enter("GoldLobbyScene");
    EXPECT_TRUE(first.expired()) << "the ticker went with the old scene";
    auto ticker = f.speaker().getSpeakerLayer();
    ASSERT_TRUE(ticker);
    EXPECT_EQ(ticker->getParent(), next.get());
    EXPECT_EQ(f.showing(), "Bob:|after the change");
    EXPECT_TRUE(f.speaker().getQueue().empty()) << "the dropped line is not played again";
    f.expectLineEndsAfter(SpeakerFixture::lineTime(f.lineWidth()), "Bob:|after the change");
    EXPECT_FALSE(f.speaker().isPlaying());

    // Nothing waiting: the scene entry makes the queue idle, and the next broadcast starts at once.
    f.speaker().showSpeaker("Cai:", "alone");
    f.headless().advance(1);
    next.reset();
    ticker.reset();
    f.enter("HallScene");
    EXPECT_FALSE(f.speaker().isPlaying());
    EXPECT_FALSE(f.speaker().getSpeakerLayer());
    f.speaker().showSpeaker("Dee:", "at once");
    EXPECT_EQ(f.showing(), "Dee:|at once");
}

TEST(SpeakerManager, ALineCutInItsFinalPauseDoesNotEndTheLineThatFollowsOnTheNewScene) {
    SpeakerFixture f;
    f.enter("HallScene");
    f.speaker().showSpeaker("Ann:", "ending");
    f.speaker().showSpeaker("Bob:", "next");
    f.speaker().showSpeaker("Cai:", "last");
    // Into the 1.1 s after the second pass.
    f.headless().advance(SpeakerFixture::lineTime(f.lineWidth()) - 0.6);
    ASSERT_EQ(f.showing(), "Ann:|ending");

    f.enter("GoldLobbyScene");
    ASSERT_EQ(f.showing(), "Bob:|next");
    const double bob = SpeakerFixture::lineTime(f.lineWidth());
    // The old ticker's pending end is gone with it: Bob's line runs its whole time.
    f.expectLineEndsAfter(bob, "Bob:|next");
    EXPECT_EQ(f.showing(), "Cai:|last");
}

TEST(SpeakerManager, ACallWithoutALineWhileIdleOnlyGivesTheSceneItsTicker) {
    SpeakerFixture f;
    auto scene = f.enter("HallScene");
    f.speaker().showSpeaker();
    auto ticker = f.speaker().getSpeakerLayer();
    ASSERT_TRUE(ticker);
    EXPECT_EQ(ticker->getParent(), scene.get());
    EXPECT_FALSE(ticker->isVisible());
    EXPECT_FALSE(ticker->getTextPanel());
    EXPECT_FALSE(f.speaker().isPlaying());

    f.speaker().showSpeaker(std::string("title only"));
    EXPECT_EQ(f.speaker().getSpeakerLayer(), ticker) << "kept";
    EXPECT_FALSE(f.speaker().isPlaying());

    f.speaker().showSpeaker("Ann:", "now");
    EXPECT_EQ(f.speaker().getSpeakerLayer(), ticker);
    EXPECT_EQ(f.showing(), "Ann:|now");
}

TEST(SpeakerManager, ACallWithoutALineWhileOneRunsWaitsAndRunsAsAnEmptyLineOf11_758Seconds) {
    SpeakerFixture f;
    f.enter("HallScene");
    f.speaker().showSpeaker("Ann:", "first");
    f.speaker().showSpeaker();
    ASSERT_EQ(f.speaker().getQueue().size(), 1u);
    EXPECT_FALSE(f.speaker().getQueue()[0].title);

    f.expectLineEndsAfter(SpeakerFixture::lineTime(f.lineWidth()), "Ann:|first");
    EXPECT_EQ(f.showing(), "|") << "an empty title and message";
    EXPECT_TRUE(f.speaker().isPlaying());
    ASSERT_FLOAT_EQ(f.lineWidth(), 0);
    ASSERT_NEAR(SpeakerFixture::lineTime(0), 11.758, 1e-9);
    f.expectLineEndsAfter(11.758, "|");
    EXPECT_FALSE(f.speaker().isPlaying());
}

TEST(SpeakerManager, AtTheTableEachLineGetsATickerOfItsOwn) {
    SpeakerFixture f;
    auto table = f.enter("RedorevRoomScene");
    f.speaker().showSpeaker("Ann:", "one");
    f.speaker().showSpeaker("Bob:", "two");
    std::weak_ptr<SpeakerLayer> first = f.speaker().getSpeakerLayer();
    ASSERT_FALSE(first.expired());

    f.expectLineEndsAfter(SpeakerFixture::lineTime(f.lineWidth()), "Ann:|one");
    EXPECT_TRUE(first.expired()) << "removed at the end of its line";
    auto second = f.speaker().getSpeakerLayer();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getParent(), table.get());
    EXPECT_EQ(f.showing(), "Bob:|two");
    std::weak_ptr<SpeakerLayer> secondWeak = second;
    second.reset();

    f.expectLineEndsAfter(SpeakerFixture::lineTime(f.lineWidth()), "Bob:|two");
    EXPECT_TRUE(secondWeak.expired());
    EXPECT_FALSE(f.speaker().getSpeakerLayer());
    EXPECT_FALSE(f.speaker().isPlaying());

    // A call without a line ends inside the new ticker's making, before the manager holds it, so
    // the table's removal misses it and it stays.
    f.speaker().showSpeaker();
    auto kept = f.speaker().getSpeakerLayer();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getParent(), table.get());
    EXPECT_FALSE(f.speaker().isPlaying());
}

TEST(SpeakerManager, TheGameConnectionsBroadcastsReachTheQueueUnlessATestStandsIn) {
    SpeakerFixture f;
    f.enter("HallScene");
    AppGameSocketHost host;
    host.showSpeaker("Ann:", "from the server", 77);
    EXPECT_EQ(f.showing(), "Ann:|from the server");

    std::vector<std::string> heard;
    AppGameSocketHost::showSpeakerCall = [&](const std::string& title, const std::string& msg, long long uid) {
        heard.push_back(title + msg + std::to_string(uid));
    };
    host.showSpeaker("Bob:", "to the stand-in", 78);
    AppGameSocketHost::showSpeakerCall = nullptr;
    EXPECT_EQ(heard, std::vector<std::string>{"Bob:to the stand-in78"});
    EXPECT_TRUE(f.speaker().getQueue().empty());
}
