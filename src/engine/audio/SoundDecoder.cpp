/*
 * Recognises a sound file by its first bytes and turns it into 16-bit samples in the caller's
 * format. Ogg Vorbis is decoded step by step: `read` feeds decoded pieces to an SDL audio stream,
 * which changes rate and channels, until enough output is ready. WAV goes through the same
 * converter in one go and is then served from memory. `SoundStream::open` picks between the two,
 * and `decodeSound` collects a whole file, for Ogg by reading such a stream to its end.
 */
#include "engine/audio/SoundDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// SDL's converter between a file's own format and the mixer's, fed as the file is read.
struct Converter {
    // Owned and freed in the destructor, hence no copying; null until `make` succeeds.
    SDL_AudioStream* stream = nullptr;
    Converter() = default;
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (stream) SDL_FreeAudioStream(stream);
    }
    bool make(SDL_AudioFormat from, int channels, int rate, SoundFormat to, std::string& error) {
        stream = SDL_NewAudioStream(from, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                    static_cast<Uint8>(to.channels), to.rate);
        if (!stream) error = SDL_GetError();
        return stream != nullptr;
    }
};

class OggStream : public SoundStream {
public:
    ~OggStream() override {
        // `ov_clear` also closes the file, and is due only once `ov_fopen` has succeeded.
        if (open_) ov_clear(&file_);
    }

    bool open(const std::string& path, SoundFormat format, std::string& error) {
        format_ = format;
        if (ov_fopen(path.c_str(), &file_) != 0) {
            error = "not an Ogg Vorbis file";
            return false;
        }
        // Set before the stream is examined, so that one rejected below is still closed by the
        // destructor.
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0) {
            error = "unusable Ogg Vorbis stream";
            return false;
        }
        channels_ = info->channels;
        rate_ = static_cast<int>(info->rate);
        return converter_.make(AUDIO_S16SYS, channels_, rate_, format, error);
    }

    int read(std::int16_t* out, int frames) override {
        const int frameBytes = format_.channels * 2;
        // In bytes, as SDL counts: 1024 stereo frames of 16-bit samples are 4096.
        const int wanted = frames * frameBytes;
        // What is available is counted after conversion, so a low-rate file needs fewer decoded
        // bytes for the same output. Anything beyond `wanted` stays in the converter for the next
        // call.
        while (!ended_ && SDL_AudioStreamAvailable(converter_.stream) < wanted) {
            char buffer[4096];
            int section = 0;
            // Asks for signed 2-byte samples in the machine's own byte order, which is the
            // AUDIO_S16SYS the converter was made for.
            const long got = ov_read(&file_, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            if (got == OV_HOLE) continue;  // a gap in the stream: the next read goes on after it
            // Zero is the end and a negative value an error; both finish the stream. The flush
            // releases the last samples the resampler was holding back for more input.
            if (got <= 0) {
                ended_ = true;
                SDL_AudioStreamFlush(converter_.stream);
                break;
            }
            SDL_AudioStreamPut(converter_.stream, buffer, static_cast<int>(got));
        }
        const int got = SDL_AudioStreamGet(converter_.stream, out, wanted);
        return got > 0 ? got / frameBytes : 0;
    }

    bool rewind() override {
        ended_ = false;
        // Drops converted samples not yet read, which would otherwise sound before the first
        // frame.
        SDL_AudioStreamClear(converter_.stream);
        return ov_pcm_seek(&file_, 0) == 0;
    }

private:
    OggVorbis_File file_{};
    bool open_ = false;
    bool ended_ = false;
    int channels_ = 0, rate_ = 0;
    SoundFormat format_;
    Converter converter_;
};

// A WAV file is read and converted whole at open: it is plain samples, small for what the game
// uses it for, and SDL reads it in one call.
class MemoryStream : public SoundStream {
public:
    explicit MemoryStream(std::shared_ptr<const DecodedSound> sound) : sound_(std::move(sound)) {}
    int read(std::int16_t* out, int frames) override {
        // With 1000 frames in all and 900 played, a request for 256 gives 100 and the next one 0.
        const int n = std::min(frames, sound_->frames() - position_);
        if (n <= 0) return 0;
        // The source offset counts samples, two a frame; the length counts bytes, four a frame.
        std::memcpy(out, sound_->samples.data() + static_cast<size_t>(position_) * 2, static_cast<size_t>(n) * 4);
        position_ += n;
        return n;
    }
    bool rewind() override {
        position_ = 0;
        return true;
    }

private:
    std::shared_ptr<const DecodedSound> sound_;
    int position_ = 0;
};

std::shared_ptr<const DecodedSound> decodeWav(const std::string& path, SoundFormat format, std::string& error) {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &source, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto sound = std::make_shared<DecodedSound>();
    Converter converter;
    bool ok = converter.make(source.format, source.channels, source.freq, format, error) &&
              SDL_AudioStreamPut(converter.stream, data, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(converter.stream) == 0;
    // The converter has its own copy by now, so SDL's buffer is freed here for success and failure
    // alike.
    SDL_FreeWAV(data);
    if (!ok) {
        // `make` has already described its own failure; a failed put or flush has not.
        if (error.empty()) error = SDL_GetError();
        return nullptr;
    }
    // Sized from the available bytes, two to a sample, then cut below to what was really
    // delivered.
    sound->samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(converter.stream)) / 2);
    const int got = SDL_AudioStreamGet(converter.stream, sound->samples.data(),
                                       static_cast<int>(sound->samples.size() * 2));
    sound->samples.resize(got > 0 ? static_cast<size_t>(got) / 2 : 0);
    return sound;
}

}  // namespace

SoundKind soundKindOf(const std::string& path) {
    // A file shorter than this is no error: `n` guards each comparison, 35 being the 28 bytes
    // before the Vorbis mark plus its 7.
    unsigned char head[36] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return SoundKind::Unknown;
    const size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // An Ogg page starts "OggS"; a Vorbis stream's first packet, 28 bytes in, "\x01vorbis".
    if (n >= 35 && std::memcmp(head, "OggS", 4) == 0 && std::memcmp(head + 28, "\x01vorbis", 7) == 0)
        return SoundKind::OggVorbis;
    // The four bytes between the two marks hold the RIFF size and are not looked at.
    if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return SoundKind::Wav;
    return SoundKind::Unknown;
}

std::unique_ptr<SoundStream> SoundStream::open(const std::string& path, SoundFormat format, std::string& error) {
    switch (soundKindOf(path)) {
        case SoundKind::OggVorbis: {
            auto stream = std::make_unique<OggStream>();
            if (!stream->open(path, format, error)) return nullptr;
            return stream;
        }
        case SoundKind::Wav: {
            auto sound = decodeWav(path, format, error);
            if (!sound) return nullptr;
            return std::make_unique<MemoryStream>(std::move(sound));
        }
        case SoundKind::Unknown:
            break;
    }
    error = "neither Ogg Vorbis nor WAV";
    return nullptr;
}

std::shared_ptr<const DecodedSound> decodeSound(const std::string& path, SoundFormat format, std::string& error) {
    if (soundKindOf(path) == SoundKind::Wav) return decodeWav(path, format, error);
    auto stream = SoundStream::open(path, format, error);
    if (!stream) return nullptr;
    auto sound = std::make_shared<DecodedSound>();
    constexpr int kChunk = 4096;
    for (;;) {
        const size_t at = sound->samples.size();
        // Room for a full chunk is added, then cut back to what came: 10000 frames arrive as 4096,
        // 4096 and 1808, and the short third read ends the loop. A length of exactly 8192 takes a
        // third read that returns 0.
        sound->samples.resize(at + kChunk * static_cast<size_t>(format.channels));
        const int got = stream->read(sound->samples.data() + at, kChunk);
        sound->samples.resize(at + static_cast<size_t>(got) * format.channels);
        if (got < kChunk) break;
    }
    if (sound->samples.empty()) {
        error = "no samples";
        return nullptr;
    }
    return sound;
}

}  // namespace engine
