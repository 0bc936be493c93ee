#pragma once
// The audio engine over SDL's own audio device and a small mixer of ours: effects on mixing
// channels, one music stream read from its file while it plays. When no sound device opens (a
// server, a CI machine) it falls back to SDL's dummy driver, which plays into nothing at the right
// pace, so the game runs the same with or without speakers.
//
// Threads: SDL calls the mixer from its audio thread. Everything that thread reads (the channels,
// the music, the levels) is changed only with the device locked, and that thread runs only with
// the device locked, so the two never meet halfway. Files are opened and decoded on the caller's
// thread; every callback of this class runs there too (the frame loop's `update`).
//
// Loading: a preload only checks that the file is there and is a sound the mixer reads (its first
// bytes), which costs nothing at start-up; the samples are decoded on the effect's first play and
// kept until unloaded.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundDecoder.h"

namespace engine {

class MixerAudioEngine : public AudioEngine {
public:
    // `driver` forces an audio driver by name (null: SDL's own choice).
    explicit MixerAudioEngine(const char* driver = nullptr);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    bool isOpen() const { return device_ != 0; }
    // The driver in use ("pulseaudio", "alsa", "dummy", ...); empty when none opened.
    const std::string& driverName() const { return driver_; }
    bool usedFallback() const { return fallback_; }

    Handle playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(Handle h) override;
    void stopAllEffects() override;
    bool isEffectPlaying(Handle h) const override;
    bool playMusic(const std::string& file, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void setMusicVolume(float v) override;
    float getMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void preload(const std::string& file, LoadCallback done = nullptr) override;
    void unload(const std::string& file) override;
    bool isLoaded(const std::string& file) const override { return known_.count(file) != 0; }
    void update() override;

    // How many queued loads one `update` finishes (the rest wait for the next frames).
    static constexpr int LOADS_PER_UPDATE = 4;
    static constexpr int CHANNELS = 32;

private:
    struct Channel {
        std::shared_ptr<const DecodedSound> sound;
        int position = 0;
        bool loop = false;
        bool paused = false;
        Handle handle = INVALID;  // INVALID: the channel is free
    };
    struct Music {
        std::unique_ptr<SoundStream> stream;
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };
    struct Pending {
        std::string file;
        std::vector<LoadCallback> done;
    };
    // Holds the device for a scope: the audio thread is outside the mixer meanwhile.
    class Lock;

    bool tryOpen(const char* driver);
    // The file's full path when it is there and reads as a sound; empty (and logged) when not.
    std::string check(const std::string& file, const char* what);
    std::shared_ptr<const DecodedSound> decoded(const std::string& file);
    void logFailure(const std::string& line);
    static void fill(void* self, unsigned char* out, int bytes);
    void mix(std::int16_t* out, int frames);

    unsigned device_ = 0;  // SDL_AudioDeviceID; 0 when none opened
    SoundFormat format_;
    bool fallback_ = false;
    std::string driver_;
    // Files that passed their check, by name, with their full path; decoded ones also in `sounds_`.
    std::map<std::string, std::string> known_;
    std::map<std::string, std::shared_ptr<const DecodedSound>> sounds_;
    std::vector<Pending> pending_;
    Handle next_ = 1;
    std::map<std::string, bool> reported_;
    std::vector<std::int32_t> mixBuffer_;  // the audio thread's

    // Read by the audio thread: changed only under the lock.
    std::array<Channel, CHANNELS> channels_;
    Music music_;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace engine
