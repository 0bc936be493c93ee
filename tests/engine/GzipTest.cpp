/*
 * Exercises `Gzip::compress` and `Gzip::decompress` on byte vectors in memory, with zlib called
 * directly as a second, independent producer of input. Sound data must come back byte for byte,
 * whatever the level, the wrapper or the number of members. Cut or altered data must give a false
 * `ok` and an error text.
 */
#include "engine/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using engine::Gzip;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Mostly compressible with some noise, so the output is many times the input and the inflater has
// to grow its buffer repeatedly.
Bytes sampleData(std::size_t size) {
  Bytes data(size);
  // The fixed seed and the wrap-around of unsigned arithmetic give the same bytes on every run.
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    // Of every 64 bytes the first 48 are letters and the last 16 noise: i = 47 gives 'a' + 21 =
    // 'v', i = 48 the generator's top byte.
    data[i] = (i % 64 < 48) ? static_cast<std::uint8_t>('a' + i % 26)
                            : static_cast<std::uint8_t>(state >> 24);
  }
  return data;
}

Bytes zlibCompress(const Bytes& data) {
  // `size` goes in as the capacity, enough for the worst case, and comes back as the length
  // written, so the resize below drops the unused tail.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6), Z_OK);
  out.resize(size);
  return out;
}

TEST(Gzip, CompressedDataRoundTrips) {
  for (const Bytes& original : {Bytes{}, bytesOf("hello, table 7"), sampleData(3 * 1024 * 1024)}) {
    SCOPED_TRACE(original.size());
    const Bytes packed = Gzip::compress(original);
    ASSERT_GE(packed.size(), 18u);  // gzip header and trailer at least
    EXPECT_EQ(packed[0], 0x1F);
    EXPECT_EQ(packed[1], 0x8B);
    const auto unpacked = Gzip::decompress(packed);
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(unpacked.value, original);
  }
}

TEST(Gzip, CompressionLevelsAllDecompress) {
  const Bytes original = sampleData(100000);
  for (int level : {0, 1, 9}) {
    SCOPED_TRACE(level);
    const auto unpacked = Gzip::decompress(Gzip::compress(original, level));
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(unpacked.value, original);
  }
}

TEST(Gzip, DecompressesZlibStreams) {
  const Bytes original = sampleData(200000);
  const auto unpacked = Gzip::decompress(zlibCompress(original));
  ASSERT_TRUE(unpacked.ok) << unpacked.error;
  EXPECT_EQ(unpacked.value, original);
}

TEST(Gzip, ConcatenatedMembersDecompressInOrder) {
  Bytes joined = Gzip::compress(bytesOf("first,"));
  const Bytes second = Gzip::compress(bytesOf("second"));
  joined.insert(joined.end(), second.begin(), second.end());
  const auto unpacked = Gzip::decompress(joined);
  ASSERT_TRUE(unpacked.ok) << unpacked.error;
  EXPECT_EQ(unpacked.value, bytesOf("first,second"));
}

TEST(Gzip, TruncatedStreamIsAnError) {
  // The trailer is the last 8 bytes, CRC-32 then length: `size - 4` keeps the checksum but no
  // length, `size - 1` lacks one byte of it.
  const Bytes packed = Gzip::compress(sampleData(50000));
  // Inside the header, inside the body, and just short of the end of the trailer.
  for (std::size_t keep :
       {std::size_t{5}, packed.size() / 2, packed.size() - 4, packed.size() - 1}) {
    SCOPED_TRACE(keep);
    const auto unpacked = Gzip::decompress({packed.data(), keep});
    EXPECT_FALSE(unpacked.ok);
    EXPECT_FALSE(unpacked.error.empty());
    // Bytes inflated before the cut must not come out as a partial result.
    EXPECT_TRUE(unpacked.value.empty());
  }
}

TEST(Gzip, DamagedInputIsAnError) {
  const Bytes packed = Gzip::compress(sampleData(50000));

  Bytes badChecksum = packed;
  // The trailer starts at size - 8, so this is the third checksum byte; the compressed data stays
  // intact and only the final comparison can fail.
  badChecksum.at(badChecksum.size() - 6) ^= 0x01;  // inside the CRC-32 of the trailer

  Bytes trailingGarbage = packed;
  trailingGarbage.push_back('x');

  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty input", {}},
      {"not compressed at all", bytesOf("<html>not gzip</html>")},
      {"wrong checksum", badChecksum},
      {"bytes after the stream", trailingGarbage},
  };
  for (const auto& [what, input] : cases) {
    SCOPED_TRACE(what);
    const auto unpacked = Gzip::decompress(input);
    EXPECT_FALSE(unpacked.ok);
    EXPECT_FALSE(unpacked.error.empty());
  }
}

}  // namespace
