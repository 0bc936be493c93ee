#include "app/manager/SoundManager.h"

namespace rdv {

void SoundManager::preload(std::span<const std::string_view>) {}

void SoundManager::playSound(std::string_view) {}

void SoundManager::stopMusic() {}

}  // namespace rdv
