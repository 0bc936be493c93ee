/*
 * Passes sounds and music to the audio engine and keeps two levels, each empty until it is set or
 * first read from the engine. The constructor applies the stored switch first, so a first
 * getSoundVolume reads that level. Setters take 0 to 1, while getters return 0 to 100.
 */
#include "app/manager/SoundManager.h"

#include <algorithm>
#include <cstdio>

#include "app/common/Audio.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "core/GlobalSettings.h"

namespace rdv {

namespace {
constexpr int SWITCH_ON = 50;
double clampLevel(double level) { return std::clamp(level, 0.0, 1.0); }
}  // namespace

SoundManager::SoundManager(GameState& state) : state_(state) { updateVolume(); }

void SoundManager::updateVolume() {
    // The same level the settings screen gives the stored value when it opens, so that the
    // effects do not change loudness the first time that screen is shown.
    int stored = state_.getInt(Const::SET_VOLUME, SWITCH_ON);
    // Clamping turns the stored 50 into 1.0, full level, and 0 into silence.
    audio().setEffectsVolume(static_cast<float>(clampLevel(stored)));
}

std::optional<SoundManager::Handle> SoundManager::playSound(std::string_view file, bool loop,
                                                           std::function<void(Handle)>) {
    if (!(getSoundVolume() > 0)) return std::nullopt;
    Handle h = audio().playEffect(std::string(file), loop);
    if (h == engine::AudioEngine::INVALID) return std::nullopt;
    return h;
}

void SoundManager::stopSound(std::optional<Handle> handle) {
    if (!handle) return;
    audio().stopEffect(*handle);
}

void SoundManager::stopAllSounds() { audio().stopAllEffects(); }

void SoundManager::preload(std::span<const std::string_view> files) {
    for (std::string_view file : files) {
        audio().preload(std::string(file), [](const std::string& name, bool success) {
            if (settings::DEBUG > 0) std::printf("%s %s\n", name.c_str(), success ? "load success" : "load error");
        });
    }
}

void SoundManager::unload(std::span<const std::string_view> files) {
    for (std::string_view file : files) audio().unload(std::string(file));
}

// At level 0 the file name is not kept, so raising the level later does not start this music; it
// has to be played again.
void SoundManager::playMusic(std::string_view file) {
    if (getMusicVolume() > 0) {
        audio().playMusic(std::string(file), true);
    } else {
        pauseMusic();
    }
}

void SoundManager::stopMusic() { audio().stopMusic(); }
void SoundManager::pauseMusic() { audio().pauseMusic(); }
void SoundManager::resumeMusic() { audio().resumeMusic(); }

// A getter's result must not be passed back as it is: 0.4 reads as 40, which would clamp to full
// level.
void SoundManager::setMusicVolume(double level) {
    m_musicVolume = clampLevel(level);
    audio().setMusicVolume(static_cast<float>(*m_musicVolume));
}

double SoundManager::getMusicVolume() {
    if (!m_musicVolume) m_musicVolume = audio().getMusicVolume();
    return *m_musicVolume * 100;
}

void SoundManager::setSoundVolume(double level) {
    m_soundVolume = clampLevel(level);
    audio().setEffectsVolume(static_cast<float>(*m_soundVolume));
}

double SoundManager::getSoundVolume() {
    // Once filled, the level no longer follows changes made directly on the engine.
    if (!m_soundVolume) m_soundVolume = audio().getEffectsVolume();
    return *m_soundVolume * 100;
}

void SoundManager::playHddjSound(int propId) {
    // An id without a sound in the table plays nothing.
    if (auto file = AudioTable::hddjSound(propId)) playSound(*file);
}

}  // namespace rdv
