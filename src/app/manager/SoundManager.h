#pragma once
// The one place through which effects and the background music play. Every effect is gated on the
// effect level and the music on the music level; the player's two switches are stored under
// SET_VOLUME (effects) and SET_MUSIC (music) as 50 for on and 0 for off. The sounds are named by
// the paths of AudioTable. The engine is the installed audio engine, which starts a sound at once and
// hands back its handle.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioEngine.h"

namespace rdv {

class GameState;

class SoundManager {
public:
    using Handle = engine::AudioEngine::Handle;

    explicit SoundManager(GameState& state);

    // Sets the engine's effect level from the stored switch (a stored 0 silences the effects).
    void updateVolume();

    // Plays an effect when the effect level is above 0 and returns its handle; nothing when the
    // level is 0 or the file cannot play. The callback is for engines that load before they play,
    // which hand the handle over later; this engine returns it at once and does not call it.
    std::optional<Handle> playSound(std::string_view file, bool loop = false,
                                    std::function<void(Handle)> callback = nullptr);
    void stopSound(std::optional<Handle> handle);
    void stopAllSounds();
    // Loads ahead; with DEBUG above 0 each outcome is printed ("<file> load success" or
    // "<file> load error").
    void preload(std::span<const std::string_view> files);
    void unload(std::span<const std::string_view> files);

    // Loops the file as the background music when the music level is above 0, else pauses it.
    void playMusic(std::string_view file);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();

    // Levels are stored clamped to 0..1, so the stored switch value 50 gives the full level.
    void setMusicVolume(double level);
    // The level times 100; before any set, the engine's own level.
    double getMusicVolume();
    void setSoundVolume(double level);
    double getSoundVolume();

    // The landing sound of a throwable prop (ids 1 to 6), once, under the effect level.
    void playHddjSound(int propId);

private:
    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

    GameState& state_;
    std::optional<double> m_musicVolume;
    std::optional<double> m_soundVolume;
};

}  // namespace rdv
