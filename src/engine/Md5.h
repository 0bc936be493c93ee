#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

// MD5 digests as 32 lowercase hex digits, the form the update manifests and the backend's request
// signatures compare against.
class Md5 {
public:
  static std::string fromText(std::string_view text);
  static std::string fromBytes(std::span<const std::uint8_t> bytes);
  // Reads the file in chunks, so a large download is hashed without holding it in memory.
  static Result<std::string> fromFile(const std::string& path);
};

}  // namespace engine
