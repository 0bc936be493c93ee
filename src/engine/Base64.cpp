/*
 * Converts between bytes and Base64 text with the standard alphabet and padding. Both encode
 * overloads share encodeRaw, and both decoders share one template that differs only in its
 * container. Decoding is strict: bad input yields a failure result naming the problem, and no
 * partial output is returned.
 */
#include "engine/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

// Inverts the alphabet into a table indexed by byte value, built at compile time.
constexpr std::array<std::int8_t, 256> makeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (int i = 0; i < 64; ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

std::string encodeRaw(const std::uint8_t* bytes, std::size_t size) {
  std::string text;
  // Four characters for every three bytes begun: 4 bytes give 8.
  text.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // Packs three bytes into 24 bits and cuts them into four 6-bit indices. "Man" gives 19, 22, 5
    // and 46, which is "TWFu".
    const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    text.push_back(kAlphabet[(group >> 18) & 0x3F]);
    text.push_back(kAlphabet[(group >> 12) & 0x3F]);
    text.push_back(kAlphabet[(group >> 6) & 0x3F]);
    text.push_back(kAlphabet[group & 0x3F]);
  }
  // One or two bytes are left over. The missing bits count as zero and '=' fills the group, so "M"
  // becomes "TQ==".
  if (const std::size_t rest = size - i; rest > 0) {
    const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text.push_back(kAlphabet[(group >> 18) & 0x3F]);
    text.push_back(kAlphabet[(group >> 12) & 0x3F]);
    text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
    text.push_back('=');
  }
  return text;
}

// Empty input passes the length check, skips the loop and succeeds with an empty result.
template <class Bytes>
Result<Bytes> decodeInto(std::string_view encoded) {
  auto failure = [](std::string what, std::size_t position) {
    return Result<Bytes>::failure("invalid Base64: " + what + " at position " +
                                  std::to_string(position));
  };
  if (encoded.size() % 4 != 0) {
    return Result<Bytes>::failure("invalid Base64: length " + std::to_string(encoded.size()) +
                                  " is not a multiple of 4");
  }
  Bytes bytes;
  bytes.reserve(encoded.size() / 4 * 3);
  for (std::size_t start = 0; start < encoded.size(); start += 4) {
    const bool lastGroup = start + 4 == encoded.size();
    // Only the last group may be padded, and only in its last one or two places.
    std::size_t padding = 0;
    if (lastGroup && encoded[start + 3] == '=') {
      padding = encoded[start + 2] == '=' ? 2 : 1;
    }
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4 - padding; ++k) {
      // The cast keeps characters above 127 from becoming negative indices.
      const std::int8_t value = kDecodeTable[static_cast<unsigned char>(encoded[start + k])];
      if (value == kNotInAlphabet) {
        return failure(encoded[start + k] == '=' ? "misplaced padding" : "bad character",
                       start + k);
      }
      group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
    }
    // Bits that no output byte would carry must be zero, so that each byte sequence has one
    // accepted spelling. "TQ==" passes, while "TR==" would decode to the same byte and is refused.
    if (padding > 0 && (group & (padding == 2 ? 0xFFFFu : 0xFFu)) != 0) {
      return failure("non-zero bits before the padding", start + 3 - padding);
    }
    bytes.push_back(static_cast<typename Bytes::value_type>(group >> 16));
    if (padding < 2) {
      bytes.push_back(static_cast<typename Bytes::value_type>((group >> 8) & 0xFF));
    }
    if (padding < 1) {
      bytes.push_back(static_cast<typename Bytes::value_type>(group & 0xFF));
    }
  }
  return Result<Bytes>::success(std::move(bytes));
}

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
  return encodeRaw(bytes.data(), bytes.size());
}

std::string Base64::encode(std::string_view text) {
  return encodeRaw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

Result<std::vector<std::uint8_t>> Base64::decode(std::string_view encoded) {
  return decodeInto<std::vector<std::uint8_t>>(encoded);
}

Result<std::string> Base64::decodeText(std::string_view encoded) {
  return decodeInto<std::string>(encoded);
}

}  // namespace engine
