#pragma once
// How a fuzz input is read: two control bytes, then the byte stream as the socket would deliver it.
//
// Control byte 0:
//   bit 0     the running scene is the card table's
//   bit 1     the scene flips before every chunk (no whole-versus-chunked comparison then)
//   bits 2-4  chunking: 0 whole, 1 one byte per chunk, otherwise sizes drawn up to 37 times this
//   bit 5     the stream is the client's requests, read by the request rows as the peer reads them
//   bits 6-7  3: log at debug level, when the low three bits of control byte 1 are 0 as well
//             and the stream is short (kept rare and small, as logging is slow)
// Control byte 1 seeds the chunk sizes.
#include <cstddef>
#include <cstdint>

namespace fuzz_input {

constexpr std::uint8_t ROOM = 1 << 0;
constexpr std::uint8_t FLIP_SCENE = 1 << 1;
constexpr int CHUNKING_SHIFT = 2;
constexpr std::uint8_t CHUNKING_MASK = 7;
constexpr std::uint8_t REQUESTS = 1 << 5;
constexpr std::uint8_t DEBUG_LOG = 3 << 6;
constexpr std::uint8_t DEBUG_LOG_SEED_MASK = 7;
constexpr std::size_t DEBUG_LOG_MAX_STREAM = 256;

}  // namespace fuzz_input
