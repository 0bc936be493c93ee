#pragma once
// The shared animations (registry entry AnimManager): reward, chat bubble, gift and prop effects.
// None is played yet; they come with the presentation kit.
namespace rdv {

class AnimManager {};

}  // namespace rdv
