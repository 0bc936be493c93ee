/*
 * Checks a byte buffer that writes and reads big-endian integers, text and raw bytes through
 * separate read and write positions. Most tests write or construct some bytes, read them back and
 * then look at the positions or at the raw content. The buffer holds bare bytes with no type
 * marks, so reads have to follow the order and widths of the writes. Reads beyond the end must
 * throw BufferUnderflow and leave the read position alone, and neither position may be set beyond
 * the length.
 */
#include "engine/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::BufferUnderflow;
using engine::ByteBuffer;
using Bytes = std::vector<std::uint8_t>;

TEST(ByteBuffer, WritesIntegersBigEndian) {
  ByteBuffer buffer;
  buffer.writeUInt8(0x01);
  buffer.writeUInt16(0x0203);
  buffer.writeUInt32(0x04050607);
  // In two's complement -2 is FE, FFFE and FFFFFFFE at the three widths, so the sign must fill the
  // upper bytes and FE must come last.
  buffer.writeInt8(-2);
  buffer.writeInt16(-2);
  buffer.writeInt32(-2);

  EXPECT_EQ(buffer.toVector(), (Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFE, 0xFF, 0xFE,
                                      0xFF, 0xFF, 0xFF, 0xFE}));
}

TEST(ByteBuffer, ReadsIntegersBigEndian) {
  ByteBuffer buffer(
      Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x12, 0x34, 0xDE, 0xAD, 0xBE, 0xEF});
  // The reads take 1, 2, 4, 2 and 4 bytes, which uses up the 13 bytes exactly.
  EXPECT_EQ(buffer.readUInt8(), 0x01);
  EXPECT_EQ(buffer.readUInt16(), 0x0203);
  EXPECT_EQ(buffer.readUInt32(), 0x04050607u);
  EXPECT_EQ(buffer.readInt16(), 0x1234);
  EXPECT_EQ(buffer.readUInt32(), 0xDEADBEEFu);
  EXPECT_EQ(buffer.getBytesAvailable(), 0u);
}

TEST(ByteBuffer, SignedReadsUseTwosComplement) {
  // The same byte is read both ways: 0xFF is -1 when signed and 255 when not. A lone top bit, as
  // in 0x80, gives the lowest value of the type.
  EXPECT_EQ(ByteBuffer(Bytes{0xFF}).readInt8(), -1);
  EXPECT_EQ(ByteBuffer(Bytes{0xFF}).readUInt8(), 0xFF);
  EXPECT_EQ(ByteBuffer(Bytes{0x80}).readInt8(), -128);
  EXPECT_EQ(ByteBuffer(Bytes{0x7F}).readInt8(), 127);
  EXPECT_EQ(ByteBuffer(Bytes{0xFF, 0xFF}).readInt16(), -1);
  EXPECT_EQ(ByteBuffer(Bytes{0xFF, 0xFF}).readUInt16(), 0xFFFF);
  EXPECT_EQ(ByteBuffer(Bytes{0x80, 0x00}).readInt16(), std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(ByteBuffer(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).readInt32(), -1);
  EXPECT_EQ(ByteBuffer(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).readUInt32(), 0xFFFFFFFFu);
  EXPECT_EQ(ByteBuffer(Bytes{0x80, 0x00, 0x00, 0x00}).readInt32(),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ByteBuffer(Bytes{0x7F, 0xFF, 0xFF, 0xFF}).readInt32(),
            std::numeric_limits<std::int32_t>::max());
}

TEST(ByteBuffer, ExtremeValuesRoundTrip) {
  ByteBuffer buffer;
  buffer.writeInt8(std::numeric_limits<std::int8_t>::min());
  buffer.writeInt8(std::numeric_limits<std::int8_t>::max());
  buffer.writeUInt8(std::numeric_limits<std::uint8_t>::max());
  buffer.writeInt16(std::numeric_limits<std::int16_t>::min());
  buffer.writeInt16(std::numeric_limits<std::int16_t>::max());
  buffer.writeUInt16(std::numeric_limits<std::uint16_t>::max());
  buffer.writeInt32(std::numeric_limits<std::int32_t>::min());
  buffer.writeInt32(std::numeric_limits<std::int32_t>::max());
  buffer.writeUInt32(std::numeric_limits<std::uint32_t>::max());

  // The reads repeat the widths and signs of the writes in the same order; one wrong width would
  // shift the values after it.
  EXPECT_EQ(buffer.readInt8(), std::numeric_limits<std::int8_t>::min());
  EXPECT_EQ(buffer.readInt8(), std::numeric_limits<std::int8_t>::max());
  EXPECT_EQ(buffer.readUInt8(), std::numeric_limits<std::uint8_t>::max());
  EXPECT_EQ(buffer.readInt16(), std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(buffer.readInt16(), std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(buffer.readUInt16(), std::numeric_limits<std::uint16_t>::max());
  EXPECT_EQ(buffer.readInt32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(buffer.readInt32(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(buffer.readUInt32(), std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(buffer.getBytesAvailable(), 0u);
}

TEST(ByteBuffer, TextAndRawBytesKeepEveryByte) {
  const std::string text = "h\xC3\xA9llo\0!";  // UTF-8 "é"; the literal stops at the NUL
  // The explicit length keeps the NUL in the middle, which a plain literal would cut off.
  const std::string withNul("a\0b", 3);
  ByteBuffer buffer;
  buffer.writeString(text);
  buffer.writeString(withNul);
  buffer.writeBytes(Bytes{0x00, 0xFF, 0x10});
  buffer.writeString("");

  // The text is 6 bytes long, as "é" takes two, so the total is 12: strings get neither a length
  // prefix nor a terminator, and the empty one adds nothing.
  EXPECT_EQ(buffer.getLength(), text.size() + 3 + 3);
  EXPECT_EQ(buffer.readString(text.size()), text);
  EXPECT_EQ(buffer.readString(3), withNul);
  EXPECT_EQ(buffer.readBytes(3), (Bytes{0x00, 0xFF, 0x10}));
  // Nothing is left at this point, yet reads of zero bytes still succeed at the end.
  EXPECT_EQ(buffer.readString(0), "");
  EXPECT_TRUE(buffer.readBytes(0).empty());
}

TEST(ByteBuffer, ReadEndingExactlyAtTheEndSucceeds) {
  ByteBuffer buffer(Bytes{1, 2, 3, 4});
  EXPECT_TRUE(buffer.canRead(4));
  EXPECT_EQ(buffer.readUInt32(), 0x01020304u);
  EXPECT_EQ(buffer.getBytesAvailable(), 0u);
  EXPECT_TRUE(buffer.canRead(0));
  EXPECT_FALSE(buffer.canRead(1));
  EXPECT_THROW(buffer.readUInt8(), BufferUnderflow);
}

// Every kind of read, on an empty buffer and on one that holds a byte too few after a non-zero read
// position: each must throw and leave the position where it was.
TEST(ByteBuffer, ReadPastEndThrowsAndMovesNothing) {
  struct Read {
    const char* name;
    // Bytes the read asks for; the loop below also uses it as the size of the buffer that is one
    // byte too small.
    std::size_t width;
    std::function<void(ByteBuffer&)> run;
  };
  const std::vector<Read> reads = {
      {"readInt8", 1,
       [](ByteBuffer& b) {
         b.readInt8();
       }},
      {"readUInt8", 1,
       [](ByteBuffer& b) {
         b.readUInt8();
       }},
      {"readInt16", 2,
       [](ByteBuffer& b) {
         b.readInt16();
       }},
      {"readUInt16", 2,
       [](ByteBuffer& b) {
         b.readUInt16();
       }},
      {"readInt32", 4,
       [](ByteBuffer& b) {
         b.readInt32();
       }},
      {"readUInt32", 4,
       [](ByteBuffer& b) {
         b.readUInt32();
       }},
      {"readBytes", 5,
       [](ByteBuffer& b) {
         b.readBytes(5);
       }},
      {"readString", 5,
       [](ByteBuffer& b) {
         b.readString(5);
       }},
      {"readBytes into", 5,
       [](ByteBuffer& b) {
         std::uint8_t out[5];
         b.readBytes(out, 5);
       }},
  };
  for (const Read& read : reads) {
    SCOPED_TRACE(read.name);
    ByteBuffer empty;
    EXPECT_THROW(read.run(empty), BufferUnderflow);
    EXPECT_EQ(empty.getReadPos(), 0u);

    ByteBuffer oneShort(Bytes(read.width, 0xAB));  // one byte of header, width - 1 of field
    // Skipping the first byte leaves width - 1 unread, and gives the failed read a position other
    // than 0 to preserve.
    oneShort.setReadPos(1);
    EXPECT_THROW(read.run(oneShort), BufferUnderflow);
    EXPECT_EQ(oneShort.getReadPos(), 1u);
    // The unread bytes must still be readable after the failure. For readUInt32 that means three
    // bytes of 0xAB; for the one-byte reads it is an empty string at the end.
    EXPECT_EQ(oneShort.readString(read.width - 1), std::string(read.width - 1, '\xAB'));
  }
}

TEST(ByteBuffer, UnderflowIsAnOutOfRangeError) {
  ByteBuffer buffer;
  // Code that catches the standard exception also catches an underflow, without knowing the
  // engine's own type.
  EXPECT_THROW(buffer.readUInt16(), std::out_of_range);
}

// A length field from the network can be anything; it must not wrap the bounds check around.
TEST(ByteBuffer, HugeLengthIsRefusedWithoutOverflow) {
  ByteBuffer buffer(Bytes{1, 2, 3});
  // The position must not be 0 for the wrap to show: 1 plus the largest size_t is 0, which would
  // pass a check of the form position + count <= length. Comparing the count with the bytes left
  // cannot wrap.
  buffer.setReadPos(1);
  EXPECT_FALSE(buffer.canRead(std::numeric_limits<std::size_t>::max()));
  EXPECT_THROW(buffer.readBytes(std::numeric_limits<std::size_t>::max()), BufferUnderflow);
  // Here 1 plus the count is exactly the largest size_t, so nothing wraps and the plain comparison
  // has to refuse it.
  EXPECT_THROW(buffer.readString(std::numeric_limits<std::size_t>::max() - 1), BufferUnderflow);
  EXPECT_EQ(buffer.getReadPos(), 1u);
}

TEST(ByteBuffer, ReadAndWritePositionsMoveIndependently) {
  ByteBuffer buffer;
  buffer.writeUInt16(0x0102);
  EXPECT_EQ(buffer.readUInt8(), 0x01);
  // This write comes after a read and must still go to the end, not to the read position.
  buffer.writeUInt16(0x0304);
  EXPECT_EQ(buffer.getReadPos(), 1u);
  EXPECT_EQ(buffer.getWritePos(), 4u);
  EXPECT_EQ(buffer.readUInt8(), 0x02);
  EXPECT_EQ(buffer.readUInt16(), 0x0304);
}

// How a codec fills in a length prefix once the body is written.
TEST(ByteBuffer, WriteBeforeTheEndOverwritesInPlace) {
  ByteBuffer buffer;
  buffer.writeUInt32(0);  // placeholder
  buffer.writeString("body");
  buffer.setWritePos(0);
  buffer.writeUInt32(4);

  EXPECT_EQ(buffer.getLength(), 8u);
  // The write position stays behind the prefix and does not jump back to the end, so a further
  // write would land on "body" unless the position is set first.
  EXPECT_EQ(buffer.getWritePos(), 4u);
  EXPECT_EQ(buffer.toVector(), (Bytes{0, 0, 0, 4, 'b', 'o', 'd', 'y'}));

  // A write straddling the end overwrites what is there and grows by the rest.
  buffer.setWritePos(7);
  buffer.writeUInt16(0xABCD);
  EXPECT_EQ(buffer.getLength(), 9u);
  EXPECT_EQ(buffer.toVector(), (Bytes{0, 0, 0, 4, 'b', 'o', 'd', 0xAB, 0xCD}));
}

TEST(ByteBuffer, PositionsCanBeSetUpToTheLengthOnly) {
  ByteBuffer buffer(Bytes{1, 2, 3});
  buffer.readUInt16();
  buffer.setReadPos(0);
  EXPECT_EQ(buffer.readUInt8(), 1);  // reads again from the start

  // The length itself is a valid position: nothing is left to read there, and writes append. One
  // further would leave a gap.
  EXPECT_NO_THROW(buffer.setReadPos(3));
  EXPECT_NO_THROW(buffer.setWritePos(3));
  EXPECT_THROW(buffer.setReadPos(4), std::out_of_range);
  EXPECT_THROW(buffer.setWritePos(4), std::out_of_range);
  // The refused calls must not have moved either position.
  EXPECT_EQ(buffer.getReadPos(), 3u);
  EXPECT_EQ(buffer.getWritePos(), 3u);
}

TEST(ByteBuffer, BufferMadeFromBytesReadsFromTheStartAndAppends) {
  const std::uint8_t raw[] = {9, 8};
  ByteBuffer buffer(raw, sizeof raw);
  EXPECT_EQ(buffer.getReadPos(), 0u);
  // Writing starts behind the given bytes, so that the next write appends rather than overwrites
  // them.
  EXPECT_EQ(buffer.getWritePos(), 2u);
  buffer.writeUInt8(7);
  EXPECT_EQ(buffer.toVector(), (Bytes{9, 8, 7}));
}

TEST(ByteBuffer, HexDumpShowsEveryByteInUpperCasePairs) {
  // Spaces stand between pairs but not at the end, and small values keep their leading zero.
  EXPECT_EQ(ByteBuffer(Bytes{0x0A, 0x1B, 0xFF, 0x00}).toHexString(), "0A 1B FF 00");
  EXPECT_EQ(ByteBuffer(Bytes{0x07}).toHexString(), "07");
  EXPECT_EQ(ByteBuffer().toHexString(), "");
}

TEST(ByteBuffer, ClearEmptiesAndRewindsForReuse) {
  ByteBuffer buffer;
  buffer.writeUInt32(0xDEADBEEF);
  // Moves the read position off 0, so that clear has something to rewind.
  buffer.readUInt16();
  buffer.clear();
  EXPECT_EQ(buffer.getLength(), 0u);
  EXPECT_EQ(buffer.getReadPos(), 0u);
  EXPECT_EQ(buffer.getWritePos(), 0u);
  EXPECT_FALSE(buffer.canRead(1));

  // The old content is gone, not merely hidden behind the positions.
  buffer.writeUInt8(0x42);
  EXPECT_EQ(buffer.toVector(), (Bytes{0x42}));
  EXPECT_EQ(buffer.bytes().size(), 1u);
  EXPECT_EQ(buffer.toHexString(), "42");
  // One byte was written after clearing; this would be true if the old four still counted.
  EXPECT_FALSE(buffer.canRead(2));
  EXPECT_EQ(buffer.readUInt8(), 0x42);
}

TEST(ByteBuffer, ManyWritesGrowTheBufferAndReadBackInOrder) {
  ByteBuffer buffer;
  for (std::uint32_t i = 0; i < 10000; ++i) {
    // The unsigned product wraps modulo 2^32 by definition, so the second loop can work out the
    // same value again instead of storing it.
    buffer.writeUInt32(i * 2654435761u);
    // Keeps the low byte of i, so 256 becomes 0 again. With the extra byte a record is 5 bytes
    // long, which puts the 32-bit values at odd and even offsets alike.
    buffer.writeUInt8(static_cast<std::uint8_t>(i));
  }
  ASSERT_EQ(buffer.getLength(), 50000u);
  for (std::uint32_t i = 0; i < 10000; ++i) {
    // ASSERT stops at the first mismatch; once the positions are off, the thousands of checks
    // after it would mostly fail too.
    ASSERT_EQ(buffer.readUInt32(), i * 2654435761u) << i;
    ASSERT_EQ(buffer.readUInt8(), static_cast<std::uint8_t>(i)) << i;
  }
  EXPECT_FALSE(buffer.canRead(1));
}

}  // namespace
