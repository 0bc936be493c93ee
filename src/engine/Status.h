#pragma once

#include <string>
#include <utility>

namespace engine {

// Outcome of an operation that yields nothing but may fail for an ordinary reason (a missing file,
// a full disk). Such failures are values, not exceptions, so a caller cannot lose one on the way up
// the frame loop; `error` says why in words fit for a log line.
struct Status {
  bool ok = true;
  std::string error;

  static Status success() { return {}; }
  static Status failure(std::string reason) { return {false, std::move(reason)}; }

  explicit operator bool() const noexcept { return ok; }
};

}  // namespace engine
