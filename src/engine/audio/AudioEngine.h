#pragma once
// What the game asks of sound: one music source, any number of effect sources, loads ahead of
// play. Playing an effect returns its handle at once (or INVALID when it cannot play); loads are
// asynchronous and report success or failure through their callback from a later frame's
// `update`, except for a file already loaded, which answers at once. A missing or broken file is a
// logged failure, never a crash.
#include <functional>
#include <string>

namespace engine {

class AudioEngine {
public:
    using Handle = int;
    static constexpr Handle INVALID = -1;
    using LoadCallback = std::function<void(const std::string& file, bool success)>;

    virtual ~AudioEngine() = default;

    // The engine the game uses: the installed one, or a silent one when none is installed. Does not
    // take ownership; null uninstalls.
    static AudioEngine& getInstance();
    static void setInstance(AudioEngine* engine);

    virtual Handle playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(Handle h) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(Handle h) const = 0;

    // Starting music replaces the music that was playing.
    virtual bool playMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;

    // Levels from 0 to 1; the effect level applies to every effect, those playing included.
    virtual void setMusicVolume(float v) = 0;
    virtual float getMusicVolume() const = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;

    // Loads ahead (the callback may be empty). unload releases a loaded file.
    virtual void preload(const std::string& file, LoadCallback done = nullptr) = 0;
    virtual void unload(const std::string& file) = 0;
    virtual bool isLoaded(const std::string& file) const = 0;

    // Delivers finished loads; the frame loop calls it every frame.
    virtual void update() = 0;
};

}  // namespace engine
