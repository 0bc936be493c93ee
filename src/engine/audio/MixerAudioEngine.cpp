/*
 * Mixes effects and one music stream into the buffers SDL's audio thread asks for. Calls from the
 * game change the channels, the music and the volumes under the device lock, and `mix` reads them
 * on the audio thread. Names pass through `check`, which remembers the path of each usable file;
 * effects are then decoded whole and shared, while music is read piece by piece. `preload` only
 * queues a file, and `update` checks it and answers the callbacks.
 */
#include "engine/audio/MixerAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/FileUtils.h"

namespace engine {

namespace {

constexpr int kDeviceFrames = 1024;

// Whether a sound device could be there at all: a sound card or a sound server. Without either,
// asking the system's drivers only fills the log with their complaints.
bool soundDeviceLikely() {
    // With an error code passed, `exists` answers false on a file system error instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
                    std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec)))
        return true;
    return false;
}

// A level from 0 to 1 as a factor of 256ths, the mixer's integer gain.
int gainOf(float level) { return static_cast<int>(std::clamp(level, 0.f, 1.f) * 256.f + 0.5f); }

}  // namespace

// While one is held, SDL does not run the callback, so the state `mix` reads can change. Device 0
// means none was opened, and nothing is locked. Locals declared before a Lock are destroyed after
// it unlocks, which the methods below use to free sounds without holding up the audio thread.
class MixerAudioEngine::Lock {
public:
    explicit Lock(unsigned device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    unsigned device_;
};

// A named driver is tried without probing for hardware; null leaves the choice to SDL. If even
// dummy fails, `device_` stays 0 and `check` turns every file down.
MixerAudioEngine::MixerAudioEngine(const char* driver) {
    mixBuffer_.resize(static_cast<size_t>(kDeviceFrames) * SoundFormat::channels);
    bool tryDevice = driver != nullptr || soundDeviceLikely();
    if (!tryDevice || !tryOpen(driver)) {
        // No device here: the dummy driver keeps every call working, playing into nothing.
        fallback_ = tryOpen("dummy");
        if (!fallback_) std::fprintf(stderr, "audio: no driver opened, not even dummy: %s\n", SDL_GetError());
    }
    // SDL opens a device paused, so the callback first runs after this line, when the mix buffer
    // already has its size.
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

bool MixerAudioEngine::tryOpen(const char* driver) {
    // Override priority makes this name win over the environment's choice of driver.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: driver %s did not start: %s\n", driver ? driver : "(default)", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = format_.rate;
    want.format = AUDIO_S16SYS;
    want.channels = SoundFormat::channels;
    want.samples = kDeviceFrames;
    want.callback = &MixerAudioEngine::fill;
    want.userdata = this;
    // The device takes our format as it is; SDL converts for hardware that wants another.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "audio: no sound device opened with driver %s: %s\n",
                     SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "(none)", SDL_GetError());
        // SDL counts these starts, so without this the subsystem would stay up and the dummy
        // attempt would not switch drivers.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    return true;
}

MixerAudioEngine::~MixerAudioEngine() {
    // Without a device, `tryOpen` has already shut down what it started.
    if (!device_) return;
    // Closing waits for the audio thread to leave the mixer; nothing reads the sounds afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Turns bytes into frames at two bytes a sample: with two channels, 4096 bytes are 1024 frames.
void MixerAudioEngine::fill(void* self, unsigned char* out, int bytes) {
    static_cast<MixerAudioEngine*>(self)->mix(reinterpret_cast<std::int16_t*>(out),
                                              bytes / (2 * SoundFormat::channels));
}

// SDL holds the device lock around the callback, so no Lock is taken here. Sums stay in 32 bits
// and are clamped once at the end: 30000 + 10000 comes out as 32767 instead of wrapping round to a
// negative sample.
void MixerAudioEngine::mix(std::int16_t* out, int frames) {
    const size_t samples = static_cast<size_t>(frames) * SoundFormat::channels;
    if (mixBuffer_.size() < samples) mixBuffer_.resize(samples);
    std::fill(mixBuffer_.begin(), mixBuffer_.begin() + static_cast<std::ptrdiff_t>(samples), 0);
    std::int32_t* acc = mixBuffer_.data();

    const int effectsGain = gainOf(effectsVolume_);
    for (Channel& c : channels_) {
        // A paused channel keeps its place and its position.
        if (c.handle == INVALID || c.paused) continue;
        const auto& pcm = c.sound->samples;
        const int length = c.sound->frames();
        int done = 0;
        // Each pass copies one stretch up to the sound's end. A looped sound of 300 frames fills
        // 1024 as 300, 300, 300 and 124, and the next call goes on from 124.
        while (done < frames) {
            if (c.position >= length) {
                // An empty sound ends here even when looped, since it would add no frames and the
                // loop would never finish. The invalid handle frees the channel for `playEffect`.
                if (!c.loop || length == 0) {
                    c.handle = INVALID;
                    c.sound.reset();
                    break;
                }
                c.position = 0;
            }
            const int n = std::min(frames - done, length - c.position);
            const std::int16_t* from = pcm.data() + static_cast<size_t>(c.position) * SoundFormat::channels;
            std::int32_t* to = acc + static_cast<size_t>(done) * SoundFormat::channels;
            // A level of 0.5 is a gain of 128, so a sample of 1000 adds 500.
            for (int i = 0; i < n * SoundFormat::channels; ++i) to[i] += from[i] * effectsGain / 256;
            c.position += n;
            done += n;
        }
    }

    if (music_.stream && !music_.paused && !music_.ended) {
        const int musicGain = gainOf(musicVolume_);
        std::int16_t piece[512 * SoundFormat::channels];
        int done = 0;
        bool rewound = false;
        while (done < frames) {
            const int want = std::min(frames - done, 512);
            const int got = music_.stream->read(piece, want);
            std::int32_t* to = acc + static_cast<size_t>(done) * SoundFormat::channels;
            for (int i = 0; i < got * SoundFormat::channels; ++i) to[i] += piece[i] * musicGain / 256;
            done += got;
            // A short read means the stream has run out. With 200 frames left of a looped piece
            // and 1024 wanted, the reads give 200, then 512 and 312 from the start.
            if (got < want) {
                // At the end: a loop starts again (once a call, so an empty file cannot spin here).
                if (!music_.loop || rewound || !music_.stream->rewind()) {
                    music_.ended = true;
                    break;
                }
                rewound = true;
            }
        }
    }

    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(acc[i], -32768, 32767));
}

// Prints each distinct line once, so a sound that fails every frame does not flood the log.
void MixerAudioEngine::logFailure(const std::string& line) {
    if (reported_.emplace(line, true).second) std::fprintf(stderr, "audio: %s\n", line.c_str());
}

// Returns the full path, or an empty string after logging why not. Only successes are remembered,
// so a file that was missing is looked for again next time. It tells the kind of file but does not
// decode it; `what` serves only the log text.
std::string MixerAudioEngine::check(const std::string& file, const char* what) {
    auto it = known_.find(file);
    if (it != known_.end()) return it->second;
    if (!device_) {
        logFailure(std::string("cannot load ") + what + " " + file + ": no audio device");
        return {};
    }
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    if (full.empty()) {
        logFailure(std::string(what) + " not found: " + file);
        return {};
    }
    if (soundKindOf(full) == SoundKind::Unknown) {
        logFailure(std::string(what) + " does not decode: " + file + ": neither Ogg Vorbis nor WAV");
        return {};
    }
    known_[file] = full;
    return full;
}

// The first use decodes the whole file on the calling thread, even after a preload; later plays
// share the same samples.
std::shared_ptr<const DecodedSound> MixerAudioEngine::decoded(const std::string& file) {
    auto it = sounds_.find(file);
    if (it != sounds_.end()) return it->second;
    std::string full = check(file, "sound");
    if (full.empty()) return nullptr;
    std::string error;
    auto sound = decodeSound(full, format_, error);
    if (!sound) {
        // Forgotten, so that `preload` no longer reports this file as loaded.
        known_.erase(file);
        logFailure("sound does not decode: " + file + ": " + error);
        return nullptr;
    }
    sounds_[file] = sound;
    return sound;
}

// Decoding is done before the lock, so a slow file does not stall the mixer. With every channel
// taken the new sound is refused and none is cut off. Each play gets a fresh handle, so an old one
// does not reach a later sound in the same channel.
AudioEngine::Handle MixerAudioEngine::playEffect(const std::string& file, bool loop) {
    auto sound = decoded(file);
    if (!sound) return INVALID;
    Lock lock(device_);
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.handle == INVALID; });
    if (free == channels_.end()) return INVALID;
    *free = Channel{std::move(sound), 0, loop, false, next_++};
    return free->handle;
}

void MixerAudioEngine::stopEffect(Handle h) {
    // Free channels carry INVALID too, so it must not be matched; a handle whose sound has ended
    // matches nothing.
    if (h == INVALID) return;
    std::shared_ptr<const DecodedSound> released;  // let go of outside the lock
    Lock lock(device_);
    for (Channel& c : channels_)
        if (c.handle == h) {
            released = std::move(c.sound);
            c = Channel{};
        }
}

void MixerAudioEngine::stopAllEffects() {
    // Declared before the lock, so the swapped-out sounds are let go after it opens.
    std::array<Channel, CHANNELS> released;
    Lock lock(device_);
    std::swap(released, channels_);
}

// A paused effect still counts as playing.
bool MixerAudioEngine::isEffectPlaying(Handle h) const {
    if (h == INVALID) return false;
    Lock lock(device_);
    return std::any_of(channels_.begin(), channels_.end(), [h](const Channel& c) { return c.handle == h; });
}

// The stream is opened before the lock, and on failure the current music plays on. After the swap
// `next` holds the old music, which closes once the lock is released.
bool MixerAudioEngine::playMusic(const std::string& file, bool loop) {
    std::string full = check(file, "music");
    if (full.empty()) return false;
    std::string error;
    Music next;
    next.stream = SoundStream::open(full, format_, error);
    next.loop = loop;
    if (!next.stream) {
        known_.erase(file);
        logFailure("music does not decode: " + file + ": " + error);
        return false;
    }
    Lock lock(device_);
    std::swap(music_, next);
    return true;
}

void MixerAudioEngine::stopMusic() {
    Music released;
    Lock lock(device_);
    std::swap(music_, released);
}

void MixerAudioEngine::pauseMusic() {
    Lock lock(device_);
    music_.paused = true;
}

void MixerAudioEngine::resumeMusic() {
    Lock lock(device_);
    music_.paused = false;
}

// False while paused and once a piece has run out, though its stream stays in place until stopped
// or replaced.
bool MixerAudioEngine::isMusicPlaying() const {
    Lock lock(device_);
    return music_.stream && !music_.paused && !music_.ended;
}

void MixerAudioEngine::pauseAll() {
    Lock lock(device_);
    for (Channel& c : channels_) c.paused = true;
    music_.paused = true;
}

// Also resumes music that `pauseMusic` had paused on its own.
void MixerAudioEngine::resumeAll() {
    Lock lock(device_);
    for (Channel& c : channels_) c.paused = false;
    music_.paused = false;
}

void MixerAudioEngine::stopAll() {
    stopAllEffects();
    stopMusic();
}

// Kept within 0 to 1 and heard from the next buffer mixed.
void MixerAudioEngine::setMusicVolume(float v) {
    Lock lock(device_);
    musicVolume_ = std::clamp(v, 0.f, 1.f);
}

void MixerAudioEngine::setEffectsVolume(float v) {
    Lock lock(device_);
    effectsVolume_ = std::clamp(v, 0.f, 1.f);
}

// A known file is answered inside this call. One already queued is not queued twice; its callbacks
// gather on the same entry and run in the order given.
void MixerAudioEngine::preload(const std::string& file, LoadCallback done) {
    if (known_.count(file)) {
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

// Clears the remembered path as well, so the next use looks the file up again. Music streaming
// from the file is not touched.
void MixerAudioEngine::unload(const std::string& file) {
    known_.erase(file);
    auto it = sounds_.find(file);
    if (it == sounds_.end()) return;
    std::vector<std::shared_ptr<const DecodedSound>> released;
    {
        // Channels still playing the sound let go of it first.
        Lock lock(device_);
        for (Channel& c : channels_)
            if (c.sound == it->second) {
                released.push_back(std::move(c.sound));
                c = Channel{};
            }
    }
    sounds_.erase(it);
}

void MixerAudioEngine::update() {
    int n = std::min<int>(LOADS_PER_UPDATE, static_cast<int>(pending_.size()));
    if (n == 0) return;
    // The batch is moved out before callbacks run, so one that calls `preload` can grow `pending_`
    // without upsetting this loop; its file waits for a later update.
    std::vector<Pending> batch(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.begin() + n));
    pending_.erase(pending_.begin(), pending_.begin() + n);
    for (auto& p : batch) {
        // Success here means found and of a known kind; damage inside the file shows only when it
        // is played.
        bool ok = !check(p.file, "sound").empty();
        for (auto& cb : p.done) cb(p.file, ok);
    }
}

}  // namespace engine
