/*
 * Keeps a log and a little state in place of sound. A play, stop or pause request first appends
 * its line to `calls`, then changes the set of live handles, the current music or the paused flag,
 * from which the playing queries answer. A preload of a file not yet loaded waits in `pending_`
 * until `update` looks for the file and runs the callback.
 */
#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>
#include <sstream>

#include "engine/FileUtils.h"

namespace engine {

namespace {
std::string fmt(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
bool exists(const std::string& file) { return !FileUtils::getInstance().fullPathForFilename(file).empty(); }
}  // namespace

AudioEngine::Handle SilentAudioEngine::playEffect(const std::string& file, bool loop) {
    calls.push_back("playEffect " + file + (loop ? " loop" : ""));
    if (!exists(file)) return INVALID;
    // A missing file is logged but uses up no handle: the first effect that exists gets 1,
    // whatever failed before it.
    Handle h = next_++;
    // Without a clock of its own a silent effect counts as playing until it is stopped.
    playing_.insert(h);
    return h;
}

void SilentAudioEngine::stopEffect(Handle h) {
    calls.push_back("stopEffect " + std::to_string(h));
    playing_.erase(h);
}

void SilentAudioEngine::stopAllEffects() {
    calls.push_back("stopAllEffects");
    playing_.clear();
}

bool SilentAudioEngine::playMusic(const std::string& file, bool loop) {
    calls.push_back("playMusic " + file + (loop ? " loop" : ""));
    if (!exists(file)) return false;
    // A failed request returns before this, so the earlier music stays current and its pause as it
    // was.
    music_ = file;
    musicPaused_ = false;
    return true;
}

void SilentAudioEngine::stopMusic() {
    calls.push_back("stopMusic");
    music_.clear();
}

void SilentAudioEngine::pauseMusic() {
    calls.push_back("pauseMusic");
    musicPaused_ = true;
}

void SilentAudioEngine::resumeMusic() {
    calls.push_back("resumeMusic");
    musicPaused_ = false;
}

void SilentAudioEngine::pauseAll() {
    calls.push_back("pauseAll");
    musicPaused_ = true;
}

void SilentAudioEngine::resumeAll() {
    calls.push_back("resumeAll");
    musicPaused_ = false;
}

void SilentAudioEngine::stopAll() {
    calls.push_back("stopAll");
    playing_.clear();
    music_.clear();
}

void SilentAudioEngine::setMusicVolume(float v) {
    // Clamped before logging: 1.5 is written as "setMusicVolume 1".
    musicVolume_ = std::clamp(v, 0.f, 1.f);
    calls.push_back("setMusicVolume " + fmt(musicVolume_));
}

void SilentAudioEngine::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.f, 1.f);
    calls.push_back("setEffectsVolume " + fmt(effectsVolume_));
}

void SilentAudioEngine::preload(const std::string& file, LoadCallback done) {
    calls.push_back("preload " + file);
    if (loaded_.count(file)) {
        if (done) done(file, true);
        return;
    }
    pending_.push_back({file, std::move(done)});
}

void SilentAudioEngine::unload(const std::string& file) {
    calls.push_back("unload " + file);
    loaded_.erase(file);
}

void SilentAudioEngine::update() {
    // Moved out first, so that a callback may call `preload` again: its entry waits for the next
    // `update` and the vector under the loop stays untouched.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        bool ok = exists(p.file);
        if (ok) loaded_.insert(p.file);
        if (p.done) p.done(p.file, ok);
    }
}

}  // namespace engine
