/*
 * Checks the Base64 coder in both directions with known pairs, a round trip over the byte values
 * and a table of malformed strings. Decoding answers with ok, value and error, and a refused input
 * must give an empty value and a non-empty error, not a partly decoded result.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Base64;

// One pair serves both directions, so the decoder is held to the exact inverse of the encoder.
struct Vector {
  std::string decoded;
  std::string encoded;
};

// The test vectors of RFC 4648, section 10.
const std::vector<Vector> kReferenceVectors = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesReferenceVectors) {
  for (const Vector& vector : kReferenceVectors) {
    SCOPED_TRACE(vector.decoded);
    EXPECT_EQ(Base64::encode(vector.decoded), vector.encoded);
  }
}

TEST(Base64, DecodesReferenceVectors) {
  for (const Vector& vector : kReferenceVectors) {
    SCOPED_TRACE(vector.encoded);
    const auto text = Base64::decodeText(vector.encoded);
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.value, vector.decoded);
  }
}

// Every byte value, in every position of a 3-byte group, including the two characters ("+", "/")
// at the top of the alphabet.
TEST(Base64, EveryByteValueRoundTrips) {
  // Divided by 3, these lengths leave 1, 2 and 0 bytes over, so the texts end in two, one and no
  // padding characters.
  for (std::size_t length : {256u, 257u, 258u}) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
      bytes[i] = static_cast<std::uint8_t>(255 - i % 256);
    }
    const std::string encoded = Base64::encode(bytes);
    // Rounds up to whole groups: 256 bytes make 86 groups, hence 344 characters.
    EXPECT_EQ(encoded.size(), (length + 2) / 3 * 4);
    const auto decoded = Base64::decode(encoded);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.value, bytes);
  }
  // The 16 bits split into 62, 63 and a rest of 1111, filled up to 111100 = 60, which are "+", "/"
  // and "8".
  EXPECT_EQ(Base64::encode(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64, RejectsMalformedInput) {
  // In the last two cases the final character carries bits that belong to no byte: "Zh==" would
  // otherwise give the same "f" as "Zg==", so one value would have two spellings.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Zg", "missing padding"},
      {"Zm9vY", "length not a multiple of four"},
      {"Zm9v!A==", "character outside the alphabet"},
      {"Zm9v\nYg==", "line break"},
      {"Zm 9", "space"},
      {std::string("Zm\0v", 4), "NUL byte"},
      {"Zm9v-_==", "URL-safe alphabet"},
      {"=Zg=", "padding first"},
      {"Zg=a", "padding before a character"},
      {"Z===", "three padding characters"},
      {"====", "padding only"},
      {"Zg==Zm8=", "padding in the middle"},
      {"Zh==", "non-zero bits before double padding"},
      {"Zm9=", "non-zero bits before single padding"},
  };
  for (const auto& [input, what] : cases) {
    SCOPED_TRACE(what);
    const auto decoded = Base64::decode(input);
    EXPECT_FALSE(decoded.ok);
    EXPECT_TRUE(decoded.value.empty());
    EXPECT_FALSE(decoded.error.empty());
    EXPECT_FALSE(Base64::decodeText(input).ok);
  }
}

}  // namespace
