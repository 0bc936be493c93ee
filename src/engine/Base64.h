#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

// Base64 in the standard alphabet with "=" padding.
class Base64 {
public:
  static std::string encode(std::span<const std::uint8_t> bytes);
  static std::string encode(std::string_view text);

  // Strict: the length must be a multiple of four, padding only at the end, no whitespace or
  // characters outside the alphabet, and the unused bits before the padding must be zero. Anything
  // else is a damaged or foreign value, reported with the position of the first bad character.
  static Result<std::vector<std::uint8_t>> decode(std::string_view encoded);
  static Result<std::string> decodeText(std::string_view encoded);
};

}  // namespace engine
