#pragma once
// An audio engine that plays nothing and writes down what it was asked, for tests. Loads succeed
// for files the search paths find and fail for the others, delivered at the next `update`.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudioEngine : public AudioEngine {
public:
    // Every call, one line each: "playEffect a.ogg loop", "stopEffect 3", "setMusicVolume 0.5", ...
    std::vector<std::string> calls;

    Handle playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(Handle h) override;
    void stopAllEffects() override;
    bool isEffectPlaying(Handle h) const override { return playing_.count(h) != 0; }
    bool playMusic(const std::string& file, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void setMusicVolume(float v) override;
    float getMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void preload(const std::string& file, LoadCallback done = nullptr) override;
    void unload(const std::string& file) override;
    bool isLoaded(const std::string& file) const override { return loaded_.count(file) != 0; }
    void update() override;

    const std::string& currentMusic() const { return music_; }

private:
    struct Pending {
        std::string file;
        LoadCallback done;
    };
    std::vector<Pending> pending_;
    std::set<std::string> loaded_;
    std::set<Handle> playing_;
    Handle next_ = 1;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace engine
