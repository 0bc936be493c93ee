/*
 * Drives SoundManager through a UiKitFixture and reads the effect back from the fixture's audio
 * engine, either as engine state or as text entries in its calls list. Levels go into the manager
 * as fractions, are held by the engine as 0 to 1 and come back from the manager as percent. A
 * level of zero also acts as an off switch for effects and music. Tests that need a playing handle
 * or a loaded file build SoundFiles before the play or preload call, so that the engine's file
 * search finds something.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/common/Audio.h"
#include "app/common/Const.h"
#include "app/support/UiKitFixture.h"
#include "core/GlobalSettings.h"
#include "support/TempDir.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

// Sound files the silent engine can find, so that playing one hands back a handle.
struct SoundFiles {
    testsupport::TempDir dir;
    explicit SoundFiles(UiKitFixture& f, std::initializer_list<const char*> files) {
        for (const char* name : files) {
            auto path = std::filesystem::path(dir.path()) / name;
            // The names carry subfolders such as sounds/common, and ofstream does not create
            // directories, so without this the file would silently not be written.
            std::filesystem::create_directories(path.parent_path());
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before any lookup.
            std::ofstream(path) << "OggS";
        }
        f.app.files().addSearchPath(dir.path());
    }
};

// Whole entries are compared, so a call logged with a trailing "loop" is not counted under the
// same path without it.
int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace

TEST(SoundManager, LevelsAreClampedToOneAndReadAsPercent) {
    UiKitFixture f;
    struct Case {
        bool music;
        double set;
        double read;
    };
    // 50 is cut to 1 and reads 100, -1 is raised to 0, and 0.25 passes through and reads 25.
    for (Case c : {Case{true, 50, 100}, Case{true, -1, 0}, Case{true, 0.25, 25}, Case{false, 0.3, 30},
                   Case{false, 0, 0}, Case{false, 50, 100}}) {
        if (c.music) {
            f.sounds->setMusicVolume(c.set);
            EXPECT_DOUBLE_EQ(f.sounds->getMusicVolume(), c.read) << "music " << c.set;
            EXPECT_FLOAT_EQ(f.audio.getMusicVolume(), static_cast<float>(c.read / 100));
        } else {
            f.sounds->setSoundVolume(c.set);
            // The tolerance allows for rounding in 0.3 * 100 but is tighter than float precision:
            // 0.3 read back from a float would be off by about 1e-6 and fail.
            EXPECT_NEAR(f.sounds->getSoundVolume(), c.read, 1e-9) << "sound " << c.set;
            EXPECT_FLOAT_EQ(f.audio.getEffectsVolume(), static_cast<float>(c.read / 100));
        }
    }
}

TEST(SoundManager, LevelsBeforeAnySetAreTheEnginesOwn) {
    UiKitFixture f;
    EXPECT_DOUBLE_EQ(f.sounds->getMusicVolume(), 100);
    UiKitFixture g;
    // The level is set on the engine behind the manager's back, which shows that an unset manager
    // reads the engine's level.
    g.audio.setMusicVolume(0.5f);
    EXPECT_DOUBLE_EQ(g.sounds->getMusicVolume(), 50);
}

TEST(SoundManager, StoredEffectSwitchSetsTheEngineLevelWhenMade) {
    UiKitFixture f;
    EXPECT_FLOAT_EQ(f.audio.getEffectsVolume(), 1);  // never written: on

    f.state->putInt(Const::SET_VOLUME, 0);
    // The stored switch is read during construction, so each new value needs a new manager to take
    // effect.
    SoundManager off(*f.state);
    EXPECT_FLOAT_EQ(f.audio.getEffectsVolume(), 0);
    EXPECT_EQ(off.playSound(AudioTable::Effects.CLICK_BUTTON), std::nullopt);
    EXPECT_EQ(f.played(AudioTable::Effects.CLICK_BUTTON), 0);

    f.state->putInt(Const::SET_VOLUME, 50);
    SoundManager on(*f.state);
    // The stored 50 counts only as "on": the engine goes to full level, not to a half.
    EXPECT_FLOAT_EQ(f.audio.getEffectsVolume(), 1);
    EXPECT_DOUBLE_EQ(on.getMusicVolume(), 100) << "the music level is not touched";
}

TEST(SoundManager, EffectsOffPlayNothingAndOnAgainPlayAtOnce) {
    UiKitFixture f;
    SoundFiles files(f, {"sounds/common/reward.ogg", "sounds/hddj/eggs.ogg"});
    f.sounds->setSoundVolume(0);
    EXPECT_EQ(f.sounds->playSound(AudioTable::REWARD), std::nullopt);
    f.sounds->playHddjSound(3);
    EXPECT_EQ(f.played("sounds/hddj/eggs.ogg"), 0);
    EXPECT_EQ(f.played(AudioTable::REWARD), 0);

    f.sounds->setSoundVolume(50);
    auto h = f.sounds->playSound(AudioTable::REWARD);
    ASSERT_TRUE(h.has_value());
    EXPECT_TRUE(f.audio.isEffectPlaying(*h));
    f.sounds->playHddjSound(4);
    // One entry in total also proves that the call for prop 3 made while effects were off left no
    // trace.
    EXPECT_EQ(f.played("sounds/hddj/eggs.ogg"), 1) << "props 3 and 4 share the egg";
}

TEST(SoundManager, UnknownPropIdsPlayNothing) {
    UiKitFixture f;
    for (int id : {0, 7, -1}) f.sounds->playHddjSound(id);
    // With a start position of 0, rfind can match only at the beginning, so this is a "starts
    // with" test.
    for (auto& call : f.audio.calls) EXPECT_EQ(call.rfind("playEffect", 0), std::string::npos) << call;
}

TEST(SoundManager, StoppingOneEffectNeedsItsHandleAndStopAllLeavesTheMusic) {
    UiKitFixture f;
    SoundFiles files(f, {"sounds/common/lobby.ogg", "sounds/common/win.ogg"});
    f.sounds->playMusic(AudioTable::LOBBY_MUSIC);
    auto h = f.sounds->playSound(AudioTable::WIN, true);
    ASSERT_TRUE(h);
    EXPECT_EQ(count(f.audio.calls, "playEffect sounds/common/win.ogg loop"), 1);

    // An empty handle, as playSound returns when effects are off, must not stop other effects.
    f.sounds->stopSound(std::nullopt);
    EXPECT_TRUE(f.audio.isEffectPlaying(*h));
    f.sounds->stopSound(h);
    EXPECT_FALSE(f.audio.isEffectPlaying(*h));

    f.sounds->playSound(AudioTable::WIN);
    f.sounds->stopAllSounds();
    EXPECT_TRUE(f.audio.isMusicPlaying());
}

TEST(SoundManager, MusicLoopsWhenOnAndPausesInsteadWhenOff) {
    UiKitFixture f;
    SoundFiles files(f, {"sounds/common/lobby.ogg"});
    f.sounds->setMusicVolume(50);
    f.sounds->playMusic(AudioTable::LOBBY_MUSIC);
    EXPECT_EQ(count(f.audio.calls, "playMusic sounds/common/lobby.ogg loop"), 1);
    EXPECT_TRUE(f.audio.isMusicPlaying());

    f.sounds->setMusicVolume(0);
    f.sounds->playMusic(AudioTable::LOBBY_MUSIC);
    // The count stays at 1 because the second playMusic, made at level 0, pauses the engine
    // instead of starting the track again.
    EXPECT_EQ(count(f.audio.calls, "playMusic sounds/common/lobby.ogg loop"), 1);
    EXPECT_EQ(f.audio.calls.back(), "pauseMusic");
    EXPECT_FALSE(f.audio.isMusicPlaying());

    // The level is still 0 here, so resuming does not depend on it.
    f.sounds->resumeMusic();
    EXPECT_TRUE(f.audio.isMusicPlaying());
    f.sounds->stopMusic();
    EXPECT_FALSE(f.audio.isMusicPlaying());
}

TEST(SoundManager, PreloadPrintsEachOutcomeInDebugBuilds) {
    UiKitFixture f;
    SoundFiles files(f, {"sounds/common/reward.ogg"});
    int saved = settings::DEBUG;
    settings::DEBUG = 1;
    const std::string_view list[] = {AudioTable::REWARD, "sounds/missing.ogg"};
    testing::internal::CaptureStdout();
    f.sounds->preload(list);
    // The update runs inside the capture, so outcomes printed while the engine processes its loads
    // are caught too.
    f.audio.update();
    std::string out = testing::internal::GetCapturedStdout();
    // DEBUG is global and is put back before the checks, so later tests see the value they expect.
    settings::DEBUG = saved;
    EXPECT_NE(out.find("sounds/common/reward.ogg load success"), std::string::npos) << out;
    EXPECT_NE(out.find("sounds/missing.ogg load error"), std::string::npos) << out;
    EXPECT_TRUE(f.audio.isLoaded(std::string(AudioTable::REWARD)));

    f.sounds->unload(list);
    EXPECT_FALSE(f.audio.isLoaded(std::string(AudioTable::REWARD)));
}

// Relies on DEBUG being off by default, since the test does not set it.
TEST(SoundManager, PreloadIsSilentInReleaseBuilds) {
    UiKitFixture f;
    testing::internal::CaptureStdout();
    f.sounds->preload(AudioTable::preload);
    f.audio.update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(count(f.audio.calls, "preload " + std::string(AudioTable::Effects.CLICK_BUTTON)), 1);
}
