#pragma once

#include <stdexcept>

namespace engine {

// A read asked for more bytes than a ByteBuffer holds after its read position. Thrown before any
// byte is touched, so the buffer is left as it was.
class BufferUnderflow : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};

}  // namespace engine
