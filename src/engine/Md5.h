#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

// MD5 digests as 32 lowercase hex digits, the form the update manifests and the backend's request
// signatures compare against.
class Md5 {
public:
  // A digest taken piece by piece, as a download arrives.
  class Stream {
  public:
    Stream();
    ~Stream();
    Stream(Stream&&) noexcept;
    Stream& operator=(Stream&&) noexcept;
    void update(const void* data, std::size_t size);
    // The digest of everything given so far; the stream starts again empty.
    std::string hex();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
  };

  static std::string fromText(std::string_view text);
  static std::string fromBytes(std::span<const std::uint8_t> bytes);
  // Reads the file in chunks, so a large download is hashed without holding it in memory.
  static Result<std::string> fromFile(const std::string& path);
};

}  // namespace engine
