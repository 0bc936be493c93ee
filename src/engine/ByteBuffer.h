#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BufferUnderflow.h"

namespace engine {

// A growable big-endian byte buffer, the packet codec's working surface.
//
// Reads start at the read position, writes at the write position; the two move independently. A
// write past the end grows the buffer, a write before it overwrites in place (how a codec fills in
// a length field after the body). A read that would pass the end throws BufferUnderflow and moves
// nothing; canRead answers the same question without throwing.
//
// The integer paths are inline and touch the allocator only when the storage has to grow (it
// doubles), since the codec calls them for every field of every packet: the storage is kept larger
// than the content, and the content's length is tracked apart from it.
class ByteBuffer {
public:
  ByteBuffer() = default;
  // Reads from the start; writes append.
  explicit ByteBuffer(std::vector<std::uint8_t> bytes)
      : storage_(std::move(bytes)), length_(storage_.size()), writePos_(length_) {}
  ByteBuffer(const std::uint8_t* data, std::size_t size)
      : storage_(data, data + size), length_(size), writePos_(size) {}

  void writeInt8(std::int8_t value) { writeBigEndian(static_cast<std::uint8_t>(value)); }
  void writeUInt8(std::uint8_t value) { writeBigEndian(value); }
  void writeInt16(std::int16_t value) { writeBigEndian(static_cast<std::uint16_t>(value)); }
  void writeUInt16(std::uint16_t value) { writeBigEndian(value); }
  void writeInt32(std::int32_t value) { writeBigEndian(static_cast<std::uint32_t>(value)); }
  void writeUInt32(std::uint32_t value) { writeBigEndian(value); }
  void writeBytes(const std::uint8_t* data, std::size_t size) {
    if (size > 0) {
      std::memcpy(prepareWrite(size), data, size);
    }
  }
  void writeBytes(std::span<const std::uint8_t> bytes) { writeBytes(bytes.data(), bytes.size()); }
  // The text's bytes as they are: no length prefix, no terminator.
  void writeString(std::string_view text) {
    writeBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

  std::int8_t readInt8() { return static_cast<std::int8_t>(readBigEndian<std::uint8_t>()); }
  std::uint8_t readUInt8() { return readBigEndian<std::uint8_t>(); }
  std::int16_t readInt16() { return static_cast<std::int16_t>(readBigEndian<std::uint16_t>()); }
  std::uint16_t readUInt16() { return readBigEndian<std::uint16_t>(); }
  std::int32_t readInt32() { return static_cast<std::int32_t>(readBigEndian<std::uint32_t>()); }
  std::uint32_t readUInt32() { return readBigEndian<std::uint32_t>(); }
  void readBytes(std::uint8_t* out, std::size_t size) {
    requireReadable(size);
    if (size > 0) {
      std::memcpy(out, storage_.data() + readPos_, size);
    }
    readPos_ += size;
  }
  std::vector<std::uint8_t> readBytes(std::size_t size);
  // The next `size` bytes as a text (a string field of a packet, whose length came before it).
  std::string readString(std::size_t size);

  // Whether `size` more bytes can be read; never overflows, whatever `size` is.
  bool canRead(std::size_t size) const noexcept { return size <= length_ - readPos_; }
  std::size_t getBytesAvailable() const noexcept { return length_ - readPos_; }
  std::size_t getLength() const noexcept { return length_; }

  std::size_t getReadPos() const noexcept { return readPos_; }
  std::size_t getWritePos() const noexcept { return writePos_; }
  // Positions range over 0..getLength(); anything further throws std::out_of_range.
  void setReadPos(std::size_t position);
  void setWritePos(std::size_t position);

  const std::uint8_t* data() const noexcept { return storage_.data(); }
  // The content, valid until the next write.
  std::span<const std::uint8_t> bytes() const noexcept { return {storage_.data(), length_}; }
  std::vector<std::uint8_t> toVector() const {
    return {storage_.data(), storage_.data() + length_};
  }

  // The whole buffer as upper-case hex pairs separated by spaces ("0A 1B FF"), for packet logs.
  std::string toHexString() const;

  // Empties the buffer and rewinds both positions; the capacity stays for the next packet.
  void clear() noexcept;
  void reserve(std::size_t capacity);

private:
  template <class Unsigned>
  void writeBigEndian(Unsigned value) {
    std::uint8_t* out = prepareWrite(sizeof(Unsigned));
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
      out[i] = static_cast<std::uint8_t>(value >> (8 * (sizeof(Unsigned) - 1 - i)));
    }
  }

  template <class Unsigned>
  Unsigned readBigEndian() {
    requireReadable(sizeof(Unsigned));
    const std::uint8_t* in = storage_.data() + readPos_;
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
      value = static_cast<Unsigned>((value << 8) | in[i]);
    }
    readPos_ += sizeof(Unsigned);
    return value;
  }

  std::uint8_t* prepareWrite(std::size_t size) {
    if (size > storage_.max_size() - writePos_) {
      throwTooLarge(size);
    }
    const std::size_t end = writePos_ + size;
    if (end > storage_.size()) {
      grow(end);
    }
    if (end > length_) {
      length_ = end;
    }
    std::uint8_t* out = storage_.data() + writePos_;
    writePos_ = end;
    return out;
  }

  void requireReadable(std::size_t size) const {
    if (!canRead(size)) {
      throwUnderflow(size);
    }
  }

  void grow(std::size_t needed);
  [[noreturn]] void throwUnderflow(std::size_t size) const;
  [[noreturn]] void throwTooLarge(std::size_t size) const;

  // Bytes past length_ are spare room; writes never start past length_, so none of it is ever
  // exposed.
  std::vector<std::uint8_t> storage_;
  std::size_t length_ = 0;
  std::size_t readPos_ = 0;
  std::size_t writePos_ = 0;
};

}  // namespace engine
