#pragma once
// Sound files turned into the mixer's samples: interleaved signed 16-bit stereo at the device's
// rate. Ogg Vorbis (libvorbisfile) and WAV (SDL's own reader) are the formats the game ships and
// tests use; anything else does not decode.
//
// Effects are decoded whole (`decodeSound`); music streams from its file while it plays
// (`SoundStream`), so a long piece never sits in memory whole.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundFormat {
    int rate = 44100;
    static constexpr int channels = 2;
};

// What a file's first bytes say it is. Cheap: no decoding, only the headers' magic words.
enum class SoundKind { Unknown, OggVorbis, Wav };
SoundKind soundKindOf(const std::string& path);

struct DecodedSound {
    std::vector<std::int16_t> samples;  // interleaved, left then right
    int frames() const { return static_cast<int>(samples.size() / SoundFormat::channels); }
};

// The whole file in the given format (always 16-bit); null with `error` set when it does not decode.
std::shared_ptr<const DecodedSound> decodeSound(const std::string& path, SoundFormat format, std::string& error);

// A sound read piece by piece in the given format. Not thread-safe: one reader at a time (the
// audio device's callback, under the device's lock).
class SoundStream {
public:
    // Null with `error` set when the file does not open as a sound.
    static std::unique_ptr<SoundStream> open(const std::string& path, SoundFormat format, std::string& error);
    virtual ~SoundStream() = default;
    // Fills up to `frames` frames into `out`; fewer only at the end (0 once there).
    virtual int read(std::int16_t* out, int frames) = 0;
    // Back to the first frame; false when the file cannot be read again.
    virtual bool rewind() = 0;
};

}  // namespace engine
