// One seat as the player meets it: the turn ring with the late warning of the player's own turn,
// the turn pulse, the winner effect, the avatar that comes through the image cache, and what a tap
// on a seat does.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomFixture.h"
#include "app/common/Audio.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/SeatCircleProgress.h"
#include "app/pokerUI/UIButton.h"
#include "core/http/ImageLoader.h"
#include "engine/Md5.h"
#include "engine/audio/SilentAudioEngine.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"
#include "app/manager/PopupManager.h"

using namespace rdv;
using roomtest::ME;
using roomtest::player;
using testpeer::HttpPeer;

namespace {

constexpr long long A = 501, B = 502;

// Three at the table, the player at seat 1 (so on screen: A at 1, the player at 2, B at 3), with
// a recording audio engine.
struct Table : roomtest::RoomFixture {
    engine::SilentAudioEngine audio;
    Table() {
        engine::AudioEngine::setInstance(&audio);
        logIn({player(A, 0), player(ME, 1), player(B, 2)});
        shell.headless().runFrames(2);
    }
    ~Table() { engine::AudioEngine::setInstance(nullptr); }

    SeatView& seat(int n) { return *seats().getSeatByIndex(n); }
    void advance(double s) { shell.headless().advance(s); }
    int warnings() const {
        return static_cast<int>(std::count(audio.calls.begin(), audio.calls.end(),
                                           "playEffect " + std::string(AudioTable::REDOREV_COUNTDOWN)));
    }
    bool warningStopped() const {
        return std::any_of(audio.calls.begin(), audio.calls.end(), [](const std::string& c) { return c.rfind("stopEffect", 0) == 0; });
    }
    bool knocking() { return ctx().roomManager->dealerImg->getImageName().find("redorev_click") != std::string::npos; }
};

}  // namespace

TEST(SeatView, TheOwnTurnWarnsOnceAtThreeQuartersAndAgainOnTheNextTurn) {
    Table f;
    int ended = 0;
    f.seats().startCountDown(10, 1, [&] { ++ended; });
    EXPECT_TRUE(f.seat(1).circleProgress()->getProgressTimer()->isVisible());
    f.advance(7.4);
    EXPECT_EQ(f.warnings(), 0);
    EXPECT_FALSE(f.knocking());
    f.advance(0.2);
    EXPECT_EQ(f.warnings(), 1) << "at 75 % of the turn";
    EXPECT_TRUE(f.knocking()) << "the dealer knocks on the table";
    f.advance(2.5);
    EXPECT_EQ(f.warnings(), 1) << "once a turn, though the ring asks every frame";
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(f.warningStopped()) << "the warning sound ends with the ring";
    EXPECT_FALSE(f.seat(1).circleProgress()->getProgressTimer()->isVisible());

    f.seats().startCountDown(10, 1, [&] { ++ended; });
    f.advance(8);
    EXPECT_EQ(f.warnings(), 2) << "the next own turn warns again";
    f.seats().stopCountDown(1);
    EXPECT_EQ(ended, 2) << "stopped early, the ring runs its end step";

    // Another player's turn never warns.
    f.seats().startCountDown(10, 2);
    f.advance(10.5);
    EXPECT_EQ(f.warnings(), 2);
}

TEST(SeatView, TheRingRunsItsLastEndStepOnEveryStopAndAZeroTurnNeverEnds) {
    Table f;
    int ended = 0;
    f.seats().startCountDown(0, 0, [&] { ++ended; });
    EXPECT_FALSE(f.seat(0).circleProgress()->getProgressTimer()->isVisible());
    f.advance(5);
    EXPECT_EQ(ended, 0) << "a turn of no length shows nothing and does not end by itself";

    f.seats().startCountDown(8, 0, [&] { ++ended; });
    f.advance(2);
    f.seats().stopAllCountDown();
    EXPECT_EQ(ended, 1);
    // Standing the seat up stops its ring again, which runs the last end step once more.
    f.seats().standUp(A);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(f.seat(0).isCountingDown());
}

TEST(SeatView, TheTurnPulseLightsTheAvatarAndResetsItsLights) {
    Table f;
    auto& own = f.seat(1);
    const auto& inner = own.turnLight(1);
    const auto& outer = own.turnLight(2);
    f.seats().lightTo(1);
    f.advance(0.1);
    EXPECT_TRUE(inner->isVisible());
    EXPECT_FALSE(outer->isVisible()) << "the outer light waits 0.2 s";
    f.advance(0.2);
    EXPECT_TRUE(outer->isVisible());
    EXPECT_LT(outer->getOpacity(), 127);
    f.advance(0.8);
    EXPECT_FALSE(inner->isVisible());
    EXPECT_FALSE(outer->isVisible());
    EXPECT_EQ(outer->getOpacity(), 127);
    // On the own view the lights work at its larger scale.
    EXPECT_FLOAT_EQ(outer->getScale(), 0.92f * 1.25f);
    EXPECT_FLOAT_EQ(inner->getScale(), 0.8f * 1.25f);
}

TEST(SeatView, TheWinnerEffectStartsItsParticlesOnTimeAndTheCircleOnlyWhereItShows) {
    Table f;
    auto& other = f.seat(0);
    other.showCard({{"cards", Json::array({0x2E, 0x2D, 0x2C})}, {"cardType", 1}});
    other.showWinnerAnim();
    EXPECT_EQ(other.getChildByName("winnerCircle"), nullptr) << "another player's hand lies open: no circle";
    EXPECT_TRUE(other.emitter(1)->isVisible() && other.emitter(1)->isActive());
    EXPECT_TRUE(other.emitter(4)->isVisible()) << "the sparkle";
    EXPECT_TRUE(other.emitter(5)->isVisible()) << "the light burst";
    EXPECT_FLOAT_EQ(other.emitter(5)->getPosition().y, -40);
    EXPECT_FALSE(other.emitter(2)->isVisible());
    f.advance(0.55);
    EXPECT_TRUE(other.emitter(2)->isVisible());
    EXPECT_FALSE(other.emitter(3)->isVisible());
    f.advance(0.5);
    EXPECT_TRUE(other.emitter(3)->isVisible());
    EXPECT_GT(other.emitter(1)->getParticleCount(), 0u) << "the generated definitions emit";
    EXPECT_NE(other.getChildByName("winnerBanner"), nullptr);
    f.advance(1.1);
    EXPECT_EQ(other.getChildByName("winnerBanner"), nullptr) << "the banner goes after 2 s";
    EXPECT_EQ(other.getChildByName("winnerBg"), nullptr);

    auto& own = f.seat(1);
    own.setIsShow(true);
    own.showWinnerAnim();
    auto circle = own.getChildByName("winnerCircle");
    ASSERT_NE(circle, nullptr) << "the own view always turns the circle";
    EXPECT_FLOAT_EQ(circle->getScale(), 1.2f);
    f.advance(2.1);
    EXPECT_EQ(own.getChildByName("winnerCircle"), nullptr);

    // Clearing the table hides every effect; a second win reuses them.
    const auto* first = other.emitter(1).get();
    f.seats().clearTable();
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(other.emitter(n)->isVisible()) << n;
    other.showWinnerAnim();
    EXPECT_EQ(other.emitter(1).get(), first);
}

TEST(SeatView, AvatarsComeThroughTheImageCacheAndALatePictureOfAFormerPlayerIsDropped) {
    Table f;
    HttpPeer peer;
    auto& loader = *qz().ImageLoader;
    const std::string folder = loader.getCacheConfig(ImageLoader::CACHE_TYPE_USER_HEAD_IMG)->path;
    auto& view = f.seat(0);

    // On disk: the picture replaces the default within the call.
    const std::string cached = peer.imageUrl("cached.png");
    ASSERT_TRUE(f.shell.headless().files().writeDataToFile(HttpPeer::pngBytes(64, 64), folder + engine::Md5::fromText(cached)));
    view.setHeaderConfig(cached, 1, 1);
    EXPECT_EQ(view.headerImage()->getPicture()->getTexture()->getPixelsWide(), 64);

    // Login kind 2 names a path under the player picture base address.
    qz().PlayerManager->setImgUrl(peer.imageUrl(""));
    peer.setPicture("slow.png", HttpPeer::png(48, 48));
    view.setHeaderConfig("slow.png", 2, 1);
    EXPECT_EQ(view.getHeaderPicture(), std::string(ResTable::Common_default_man)) << "the default waits for the download";
    // Before it arrives another player takes the seat, with no icon.
    view.setHeaderConfig("", 1, 2);
    ASSERT_TRUE(testsupport::runFramesUntil(f.shell.headless(), [&] { return loader.getLoadingCount() == 0; }));
    EXPECT_EQ(view.getHeaderPicture(), std::string(ResTable::Common_default_woman));
    EXPECT_TRUE(f.shell.headless().files().isFileExist(folder + engine::Md5::fromText(peer.imageUrl("slow.png"))))
        << "the download still fills the cache";

    // A failed download keeps the default; without a gender the picture stays as it was.
    view.setHeaderConfig(peer.imageUrl("missing.png"), 1, 1);
    ASSERT_TRUE(testsupport::runFramesUntil(f.shell.headless(), [&] { return loader.getLoadingCount() == 0; }));
    EXPECT_EQ(view.getHeaderPicture(), std::string(ResTable::Common_default_man));
    view.setHeaderConfig("NULL", 1, std::nullopt);
    EXPECT_EQ(view.getHeaderPicture(), std::string(ResTable::Common_default_man));
    EXPECT_FLOAT_EQ(view.headerImage()->getScale(), 1) << "another player's avatar at its own scale";
    EXPECT_FLOAT_EQ(f.seat(1).headerImage()->getScale(), 1.25f);
}

TEST(SeatView, ATapOnAPlayerOpensHisCardAndAnEmptySeatTakesNoTapWhileThePlayerSitsElsewhere) {
    Table f;
    std::vector<long long> opened;
    f.seats().onOpenPlayerCard = [&](long long uid) { opened.push_back(uid); };
    auto& app = f.shell.headless();
    ASSERT_TRUE(app.tap("seatBtn0"));
    app.advance(0.2);
    ASSERT_TRUE(app.tap("seatBtn1"));
    app.advance(0.2);
    EXPECT_EQ(opened, (std::vector<long long>{A, ME})) << "the player's own seat opens his own card";
    EXPECT_FLOAT_EQ(f.seat(0).headerImage()->getScale(), 1) << "the avatar is back at its size after the tap";

    // A seat emptied while the player sits elsewhere stays in view but offers nothing.
    f.seats().standUp(B);
    EXPECT_TRUE(f.seat(2).isVisible());
    EXPECT_FALSE(f.seat(2).sitDownMarkerVisible());
    EXPECT_FALSE(app.tap("seatBtn2"));

    // While a popup is open no seat takes a tap.
    auto popup = std::make_shared<Panel>(engine::Size{100, 100}, std::nullopt, true);
    qz().PopupManager->addPopup(popup, {.modal = false, .at = {1200, 650}});
    app.runFrames(1);
    app.tap("seatBtn0");
    app.advance(0.2);
    EXPECT_EQ(opened.size(), 2u);
    qz().PopupManager->removePopup(popup, true);

    // Standing up turns the emptied seat into an offer to sit.
    f.seats().standUp(ME);
    EXPECT_TRUE(f.seat(2).seatButton()->isVisible());
    EXPECT_TRUE(f.seat(2).sitDownMarkerVisible());
}
