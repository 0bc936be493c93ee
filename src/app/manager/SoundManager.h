#pragma once
// Sounds and music (registry entry SoundManager), named by the files of the sound table Audio. So
// far no audio engine is attached, so nothing is heard; the operations are where callers reach it.
#include <span>
#include <string_view>

namespace rdv {

class SoundManager {
public:
    // Loads the files ahead of their first use.
    void preload(std::span<const std::string_view> files);
    void playSound(std::string_view file);
    void stopMusic();
};

}  // namespace rdv
