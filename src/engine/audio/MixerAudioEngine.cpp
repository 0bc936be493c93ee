#include "engine/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/FileUtils.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

namespace {
// Whether a sound device could be there at all: a sound card or a sound server. Without either,
// asking the system's drivers only fills the log with their complaints.
bool soundDeviceLikely() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
                    std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec)))
        return true;
    return false;
}
}  // namespace

MixerAudioEngine::MixerAudioEngine(const char* driver) {
    bool tryDevice = driver != nullptr || soundDeviceLikely();
    if (!tryDevice || !tryOpen(driver)) {
        // No device here: the dummy driver keeps every call working, playing into nothing.
        fallback_ = tryOpen("dummy");
        if (!fallback_) std::fprintf(stderr, "audio: no driver opened, not even dummy: %s\n", SDL_GetError());
    }
    if (open_) {
        Mix_AllocateChannels(kChannels);
        handleOn_.assign(kChannels, INVALID);
        Mix_Volume(-1, toMixVolume(effectsVolume_));
        Mix_VolumeMusic(toMixVolume(musicVolume_));
    }
}

bool MixerAudioEngine::tryOpen(const char* driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: driver %s did not start: %s\n", driver ? driver : "(default)", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no sound device opened with driver %s: %s\n",
                     SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "(none)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    return true;
}

MixerAudioEngine::~MixerAudioEngine() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [f, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [f, m] : musics_) Mix_FreeMusic(m);
    for (auto& [m, rw] : streams_) SDL_RWclose(rw);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioEngine::logFailure(const std::string& line) {
    if (reported_.emplace(line, true).second) std::fprintf(stderr, "audio: %s\n", line.c_str());
}

Mix_Chunk* MixerAudioEngine::load(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    if (!open_) {
        logFailure("cannot load " + file + ": no audio device");
        return nullptr;
    }
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    if (full.empty()) {
        logFailure("sound not found: " + file);
        return nullptr;
    }
    // The stream is closed here in every case: the mixer leaks it when decoding fails.
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!c) {
        logFailure("sound does not decode: " + file + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

AudioEngine::Handle MixerAudioEngine::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* c = load(file);
    if (!c) return INVALID;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(handleOn_.size())) return INVALID;
    // A channel finished earlier may be reused: its old handle then no longer names anything.
    if (handleOn_[channel] != INVALID) channelOf_.erase(handleOn_[channel]);
    Handle h = next_++;
    handleOn_[channel] = h;
    channelOf_[h] = channel;
    return h;
}

void MixerAudioEngine::stopEffect(Handle h) {
    auto it = channelOf_.find(h);
    if (it == channelOf_.end()) return;
    if (handleOn_[it->second] == h) {
        Mix_HaltChannel(it->second);
        handleOn_[it->second] = INVALID;
    }
    channelOf_.erase(it);
}

void MixerAudioEngine::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    channelOf_.clear();
    std::fill(handleOn_.begin(), handleOn_.end(), INVALID);
}

bool MixerAudioEngine::isEffectPlaying(Handle h) const {
    auto it = channelOf_.find(h);
    return it != channelOf_.end() && handleOn_[it->second] == h && Mix_Playing(it->second) != 0;
}

bool MixerAudioEngine::playMusic(const std::string& file, bool loop) {
    if (!open_) {
        logFailure("cannot play music " + file + ": no audio device");
        return false;
    }
    Mix_Music* m = nullptr;
    auto it = musics_.find(file);
    if (it != musics_.end()) {
        m = it->second;
    } else {
        std::string full = FileUtils::getInstance().fullPathForFilename(file);
        if (full.empty()) {
            logFailure("music not found: " + file);
            return false;
        }
        // Music streams from its file while it plays: the stream lives as long as the music.
        SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
        m = rw ? Mix_LoadMUS_RW(rw, 0) : nullptr;
        if (m) streams_[m] = rw;
        else if (rw) SDL_RWclose(rw);
        if (!m) {
            logFailure("music does not decode: " + file + ": " + Mix_GetError());
            return false;
        }
        musics_[file] = m;
    }
    music_ = m;
    return Mix_PlayMusic(m, loop ? -1 : 1) == 0;
}

void MixerAudioEngine::stopMusic() {
    if (open_) Mix_HaltMusic();
    music_ = nullptr;
}

void MixerAudioEngine::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerAudioEngine::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool MixerAudioEngine::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void MixerAudioEngine::pauseAll() {
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeAll() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void MixerAudioEngine::stopAll() {
    stopAllEffects();
    stopMusic();
}

void MixerAudioEngine::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.f, 1.f);
    if (open_) Mix_VolumeMusic(toMixVolume(musicVolume_));
}

void MixerAudioEngine::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.f, 1.f);
    if (open_) Mix_Volume(-1, toMixVolume(effectsVolume_));
}

void MixerAudioEngine::preload(const std::string& file, LoadCallback done) {
    if (chunks_.count(file)) {
        if (done) done(file, true);
        return;
    }
    for (auto& p : pending_)
        if (p.file == file) {
            if (done) p.done.push_back(std::move(done));
            return;
        }
    Pending p{file, {}};
    if (done) p.done.push_back(std::move(done));
    pending_.push_back(std::move(p));
}

void MixerAudioEngine::unload(const std::string& file) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    // Channels still playing the chunk must let go of it first.
    for (int ch = 0; ch < static_cast<int>(handleOn_.size()); ++ch)
        if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void MixerAudioEngine::update() {
    int n = std::min<int>(LOADS_PER_UPDATE, static_cast<int>(pending_.size()));
    if (n == 0) return;
    std::vector<Pending> batch(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.begin() + n));
    pending_.erase(pending_.begin(), pending_.begin() + n);
    for (auto& p : batch) {
        bool ok = load(p.file) != nullptr;
        for (auto& cb : p.done) cb(p.file, ok);
    }
}

}  // namespace engine
