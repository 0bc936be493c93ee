/*
 * Drives the mixer engine and the silent engine through the same kind of calls: queue loads with a
 * callback, run update(), then play, stop and read the state back. The sounds are made on the spot
 * in a temporary folder, and the engines find them by bare name through the FileUtils instance
 * installed for the test. Results of loads that are still pending arrive in update(), so the tests
 * check the callback list before and after that call. The fixture is declared ahead of the engine
 * in each test that uses both, so the files and search path outlive the engine.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A short mono 16-bit sine tone.
void writeWav(const std::string& path, double seconds = 0.2) {
    // With the default 0.2 s, n is 22050 * 0.2 = 4410 samples, or 8820 bytes at two bytes each.
    const uint32_t rate = 22050, n = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. The default tone gives 36 + 8820 = 8856 in a file of 8864
    // bytes.
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    // The sample goes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined; the second cast keeps the bit pattern.
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

// Holds a raw pointer relation: FileUtils keeps the address of files, so the destructor body
// clears the instance before the members are destroyed.
struct SoundFolder {
    SoundFolder() {
        files.addSearchPath(dir.path());
        FileUtils::setInstance(&files);
        writeWav(dir.file("click.wav"));
        // This file exists but cannot be decoded, so it fails at a later step than a missing one.
        std::ofstream(dir.file("noise.wav")) << "not a sound";
    }
    ~SoundFolder() { FileUtils::setInstance(nullptr); }
    testsupport::TempDir dir;
    FileUtils files;
};

}  // namespace

TEST(MixerAudioEngine, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    MixerAudioEngine audio("no-such-sound-driver");
    EXPECT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.usedFallback());
    EXPECT_EQ(audio.driverName(), "dummy");
}

TEST(MixerAudioEngine, LoadsReportSuccessOrFailureThroughTheirCallbacks) {
    SoundFolder sounds;
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    std::vector<std::pair<std::string, bool>> done;
    auto record = [&](const std::string& f, bool ok) { done.push_back({f, ok}); };
    audio.preload("click.wav", record);
    audio.preload("click.wav", record);  // asked twice while loading: both hear back
    audio.preload("missing.wav", record);
    audio.preload("noise.wav", record);
    EXPECT_TRUE(done.empty()) << "a load answered before the frame loop ran";
    audio.update();
    ASSERT_EQ(done.size(), 4u);
    // Answers come in the order of the requests, and the repeated request gets an entry of its
    // own.
    EXPECT_EQ(done[0], (std::pair<std::string, bool>{"click.wav", true}));
    EXPECT_EQ(done[1], (std::pair<std::string, bool>{"click.wav", true}));
    EXPECT_EQ(done[2], (std::pair<std::string, bool>{"missing.wav", false}));
    EXPECT_EQ(done[3], (std::pair<std::string, bool>{"noise.wav", false}));
    EXPECT_TRUE(audio.isLoaded("click.wav"));
    // A file already loaded answers at once.
    audio.preload("click.wav", record);
    EXPECT_EQ(done.size(), 5u);

    // Looped, so the 0.2 s clip cannot run out by itself before the isEffectPlaying check.
    AudioEngine::Handle h = audio.playEffect("click.wav", true);
    ASSERT_NE(h, AudioEngine::INVALID);
    AudioEngine::Handle h2 = audio.playEffect("click.wav");
    EXPECT_NE(h2, h);
    EXPECT_TRUE(audio.isEffectPlaying(h));
    audio.stopEffect(h);
    EXPECT_FALSE(audio.isEffectPlaying(h));
    EXPECT_EQ(audio.playEffect("missing.wav"), AudioEngine::INVALID);
    EXPECT_FALSE(audio.playMusic("missing.ogg"));
    EXPECT_TRUE(audio.playMusic("click.wav"));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseAll();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeAll();
    EXPECT_TRUE(audio.isMusicPlaying());
    // Volumes are clamped to 0..1: 3 reads back as 1, and -1 as 0.
    audio.setEffectsVolume(3);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    audio.setMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0);
    audio.stopAll();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.unload("click.wav");
    EXPECT_FALSE(audio.isLoaded("click.wav"));
}

TEST(SilentAudioEngine, RecordsCallsAndAnswersLoadsAtTheNextUpdate) {
    SoundFolder sounds;
    SilentAudioEngine audio;
    std::vector<bool> done;
    audio.preload("click.wav", [&](const std::string&, bool ok) { done.push_back(ok); });
    audio.preload("missing.wav", [&](const std::string&, bool ok) { done.push_back(ok); });
    EXPECT_TRUE(done.empty());
    audio.update();
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    auto h = audio.playEffect("click.wav", true);
    EXPECT_TRUE(audio.isEffectPlaying(h));
    audio.stopEffect(h);
    audio.setMusicVolume(0.5f);
    // The log holds requests in call order; update() and isEffectPlaying() leave no entry.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"preload click.wav", "preload missing.wav", "playEffect click.wav loop",
                                                     "stopEffect " + std::to_string(h), "setMusicVolume 0.5"}));
    // With nothing installed the game still has an engine to talk to.
    EXPECT_NO_THROW(AudioEngine::getInstance().playEffect("click.wav"));
}
