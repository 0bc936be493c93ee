#pragma once
// Loading and releasing the sprite sheets a part of the room owns; each sheet's picture lies
// beside its frame list under the same name.
#include <span>

namespace rdv {

struct RoomSheets {
    static void load(std::span<const char* const> plists);
    static void release(std::span<const char* const> plists);
};

}  // namespace rdv
