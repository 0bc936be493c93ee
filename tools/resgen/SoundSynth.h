#pragma once
// Short sounds made from a list of notes and written as Ogg Vorbis, so that the names ending in
// ".ogg" hold what they say (the music loader trusts the extension).
#include <string>
#include <utility>
#include <vector>

#include "engine/Status.h"

namespace resgen {

class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 22050;

    struct Note {
        float frequency = 0;  // Hz; 0 is a rest
        float seconds = 0;
    };
    enum class Wave { Sine, Noise };

    // Mono samples in -1..1; each note has a short rise and fall so that notes do not click.
    static std::vector<float> synthesise(const std::vector<Note>& notes, Wave wave, float volume);
    // `serial` names the Ogg stream; a fixed one keeps the file the same from build to build.
    static engine::Status writeOgg(const std::string& path, const std::vector<float>& samples, int serial);
};

}  // namespace resgen
