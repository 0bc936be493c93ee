/*
 * Copies bytes out, moves the two positions, prints the content as hex and grows the storage. Each
 * read checks its full size first and advances the read position last, so a failed read changes
 * nothing. The size of storage_ serves as capacity, while length_ marks where the content ends.
 */
#include "engine/ByteBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

std::vector<std::uint8_t> ByteBuffer::readBytes(std::size_t size) {
  requireReadable(size);
  const std::uint8_t* first = storage_.data() + readPos_;
  std::vector<std::uint8_t> out(first, first + size);
  readPos_ += size;
  return out;
}

std::string ByteBuffer::readString(std::size_t size) {
  requireReadable(size);
  std::string out(reinterpret_cast<const char*>(storage_.data()) + readPos_, size);
  readPos_ += size;
  return out;
}

void ByteBuffer::setReadPos(std::size_t position) {
  if (position > length_) {
    throw std::out_of_range("ByteBuffer: read position " + std::to_string(position) +
                            " is past the length " + std::to_string(length_));
  }
  readPos_ = position;
}

void ByteBuffer::setWritePos(std::size_t position) {
  // The length itself is allowed and makes the next write append; starting further on would leave
  // a gap of stale bytes inside the content.
  if (position > length_) {
    throw std::out_of_range("ByteBuffer: write position " + std::to_string(position) +
                            " is past the length " + std::to_string(length_));
  }
  writePos_ = position;
}

std::string ByteBuffer::toHexString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  if (length_ == 0) {
    return text;
  }
  // Three characters a byte less the last space: two bytes take 5, and index 2 stays a space. At
  // length 0 the subtraction would wrap, hence the early return.
  text.resize(length_ * 3 - 1, ' ');
  for (std::size_t i = 0; i < length_; ++i) {
    text[3 * i] = kDigits[storage_[i] >> 4];
    text[3 * i + 1] = kDigits[storage_[i] & 0x0F];
  }
  return text;
}

void ByteBuffer::clear() noexcept {
  length_ = 0;
  readPos_ = 0;
  writePos_ = 0;
}

void ByteBuffer::reserve(std::size_t capacity) {
  if (capacity > storage_.size()) {
    storage_.resize(capacity);
  }
}

void ByteBuffer::grow(std::size_t needed) {
  // An empty buffer asked for 4 bytes gets 64, a 64-byte one asked for 65 gets 128, and asked for
  // 500 gets 500.
  storage_.resize(std::max({needed, storage_.size() * 2, std::size_t{64}}));
}

void ByteBuffer::throwUnderflow(std::size_t size) const {
  throw BufferUnderflow("ByteBuffer: reading " + std::to_string(size) + " bytes at position " +
                        std::to_string(readPos_) + " of " + std::to_string(length_));
}

void ByteBuffer::throwTooLarge(std::size_t size) const {
  throw std::length_error("ByteBuffer: writing " + std::to_string(size) + " bytes at position " +
                          std::to_string(writePos_) + " exceeds the largest buffer");
}

}  // namespace engine
