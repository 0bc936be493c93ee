#pragma once

#include <string>
#include <utility>

namespace engine {

// A value, or the reason there is none. `value` holds a default-made T when `ok` is false.
template <class T>
struct Result {
  bool ok = false;
  T value{};
  std::string error;

  static Result success(T v) { return {true, std::move(v), {}}; }
  static Result failure(std::string reason) { return {false, T{}, std::move(reason)}; }

  explicit operator bool() const noexcept { return ok; }
};

}  // namespace engine
