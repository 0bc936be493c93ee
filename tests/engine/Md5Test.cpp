/*
 * Checks the MD5 code along four routes: text, a byte range, a file and a stream fed in pieces.
 * Known digests anchor the text, byte and file routes. The larger file and stream inputs are
 * compared with the text route instead, so they are only as good as the reference test that covers
 * it.
 */
#include "engine/Md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using engine::Md5;

struct Vector {
  std::string input;
  std::string digest;
};

// The test suite of RFC 1321, appendix A.5.
const std::vector<Vector> kReferenceVectors = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

void writeFile(const std::string& path, const std::string& content) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a caller reads it. Opening truncates, so a reused path keeps no tail of earlier
  // content, and binary mode prevents newline translation.
  std::ofstream(path, std::ios::binary) << content;
}

TEST(Md5, TextMatchesReferenceVectors) {
  for (const Vector& vector : kReferenceVectors) {
    SCOPED_TRACE(vector.input);
    EXPECT_EQ(Md5::fromText(vector.input), vector.digest);
    EXPECT_EQ(Md5::fromBytes({reinterpret_cast<const std::uint8_t*>(vector.input.data()),
                              vector.input.size()}),
              vector.digest);
  }
}

TEST(Md5, FileMatchesReferenceVectors) {
  testsupport::TempDir dir;
  for (const Vector& vector : kReferenceVectors) {
    SCOPED_TRACE(vector.input);
    writeFile(dir.file("input"), vector.input);
    const auto digest = Md5::fromFile(dir.file("input"));
    ASSERT_TRUE(digest.ok) << digest.error;
    EXPECT_EQ(digest.value, vector.digest);
  }
}

// Sizes around the read chunk, so a chunk boundary that drops or repeats bytes shows.
TEST(Md5, FileReadInChunksHashesLikeTheWholeText) {
  testsupport::TempDir dir;
  for (std::size_t size : {65535u, 65536u, 65537u, 3u * 65536u + 17u}) {
    SCOPED_TRACE(size);
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
      // The i / 7 term stretches the pattern from 256 to 1792 bytes. As 65536 is not a multiple of
      // 1792, neighbouring chunks differ, and a swapped or repeated one changes the digest.
      content[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    }
    writeFile(dir.file("big"), content);
    const auto digest = Md5::fromFile(dir.file("big"));
    ASSERT_TRUE(digest.ok) << digest.error;
    EXPECT_EQ(digest.value, Md5::fromText(content));
  }
}

TEST(Md5, AStreamFedInPiecesHashesLikeTheWholeTextAndStartsAgainAfterItsDigest) {
  std::string content(200000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  Md5::Stream stream;
  // Pieces grow 1, 4, 13, 40 and so on. The comma order matters: the offset advances by the piece
  // just fed before the size grows. The twelfth update is cut by min to the 67146 bytes left.
  for (std::size_t at = 0, piece = 1; at < content.size(); at += piece, piece = piece * 3 + 1) {
    const std::size_t n = std::min(piece, content.size() - at);
    stream.update(content.data() + at, n);
  }
  EXPECT_EQ(stream.hex(), Md5::fromText(content));
  // No update came between the two calls, so the empty digest shows that hex() reset the stream.
  EXPECT_EQ(stream.hex(), Md5::fromText(""));
  stream.update("abc", 3);
  EXPECT_EQ(stream.hex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, UnreadableFileGivesAnError) {
  testsupport::TempDir dir;
  // The directory exists but has no file content, so a check for existence alone would not pass
  // here.
  for (const std::string& path : {dir.file("missing"), dir.path()}) {
    SCOPED_TRACE(path);
    const auto digest = Md5::fromFile(path);
    EXPECT_FALSE(digest.ok);
    EXPECT_TRUE(digest.value.empty());
    EXPECT_NE(digest.error.find(path), std::string::npos) << digest.error;
  }
}

}  // namespace
