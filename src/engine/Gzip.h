#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Result.h"

namespace engine {

// gzip for HTTP bodies: the client asks the backend for gzip with its own request header and
// inflates the reply itself, so the HTTP layer never decodes on its own.
class Gzip {
public:
  // Inflates gzip or zlib data (the header tells which), of any size. Several gzip members one
  // after another come out as their contents in order. Truncated, damaged or trailing bytes are an
  // error.
  static Result<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> data);

  // Deflates into one gzip member; `level` is zlib's 0..9, or -1 for its default.
  static std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data, int level = -1);
};

}  // namespace engine
