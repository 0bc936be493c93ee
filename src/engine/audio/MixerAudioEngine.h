#pragma once
// The audio engine over SDL2_mixer: effects on mixing channels, one music stream. When no sound
// device opens (a server, a CI machine) it falls back to SDL's dummy driver, which plays into
// nothing at the right pace, so the game runs the same with or without speakers.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct SDL_RWops;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioEngine : public AudioEngine {
public:
    // `driver` forces an audio driver by name (null: SDL's own choice).
    explicit MixerAudioEngine(const char* driver = nullptr);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    bool isOpen() const { return open_; }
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
    bool isLoaded(const std::string& file) const override { return chunks_.count(file) != 0; }
    void update() override;

    // How many queued loads one `update` finishes (the rest wait for the next frames).
    static constexpr int LOADS_PER_UPDATE = 4;

private:
    bool tryOpen(const char* driver);
    Mix_Chunk* load(const std::string& file);
    void logFailure(const std::string& line);

    struct Pending {
        std::string file;
        std::vector<LoadCallback> done;
    };
    bool open_ = false;
    bool fallback_ = false;
    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::map<Mix_Music*, SDL_RWops*> streams_;
    std::vector<Pending> pending_;
    std::map<Handle, int> channelOf_;
    std::vector<Handle> handleOn_;  // by channel
    Handle next_ = 1;
    Mix_Music* music_ = nullptr;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::map<std::string, bool> reported_;
};

}  // namespace engine
