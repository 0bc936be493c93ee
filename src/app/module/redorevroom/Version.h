#pragma once
// The room package's own version number, kept with the package; nothing reads it.
namespace rdv {

inline constexpr int REDOREVROOM_VERSION = 1;

}  // namespace rdv
