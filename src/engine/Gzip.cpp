#include "engine/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// zlib counts in uInt, so input and output are handed over in slices of at most this size.
constexpr std::size_t kMaxSlice = UINT_MAX;

// Window bits: 15 is the largest window; +16 writes a gzip wrapper, +32 detects gzip or zlib.
constexpr int kWindowBits = 15;
constexpr int kWriteGzip = 16;
constexpr int kDetectGzipOrZlib = 32;

bool startsWithGzipMagic(const std::uint8_t* data, std::size_t size) {
  return size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

class InflateStream {
public:
  InflateStream() {
    if (inflateInit2(&stream, kWindowBits + kDetectGzipOrZlib) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  ~InflateStream() { inflateEnd(&stream); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  z_stream stream{};
};

class DeflateStream {
public:
  explicit DeflateStream(int level) {
    if (deflateInit2(&stream, level, Z_DEFLATED, kWindowBits + kWriteGzip, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw std::invalid_argument("gzip: cannot start deflate at level " + std::to_string(level));
    }
  }
  ~DeflateStream() { deflateEnd(&stream); }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;

  z_stream stream{};
};

// Moves the next slice of input and a window of free output into the stream. The output vector
// grows (doubling) whenever it is full, so no size guess is ever too small.
struct Slices {
  std::span<const std::uint8_t> input;
  std::size_t inputTaken = 0;
  std::vector<std::uint8_t>& output;
  std::size_t outputFilled = 0;

  void feed(z_stream& stream) {
    if (stream.avail_in == 0 && inputTaken < input.size()) {
      const std::size_t slice = std::min(kMaxSlice, input.size() - inputTaken);
      stream.next_in = const_cast<Bytef*>(input.data() + inputTaken);
      stream.avail_in = static_cast<uInt>(slice);
      inputTaken += slice;
    }
    if (outputFilled == output.size()) {
      output.resize(std::max<std::size_t>(output.size() * 2, 16 * 1024));
    }
    stream.next_out = output.data() + outputFilled;
    stream.avail_out = static_cast<uInt>(std::min(kMaxSlice, output.size() - outputFilled));
  }

  // Call after each zlib step with the free output counted before it.
  void collect(const z_stream& stream, uInt freeBefore) {
    outputFilled += freeBefore - stream.avail_out;
  }

  std::size_t inputLeft(const z_stream& stream) const {
    return stream.avail_in + (input.size() - inputTaken);
  }
};

}  // namespace

Result<std::vector<std::uint8_t>> Gzip::decompress(std::span<const std::uint8_t> data) {
  using Output = Result<std::vector<std::uint8_t>>;
  if (data.empty()) {
    return Output::failure("gzip: empty input");
  }
  InflateStream inflater;
  z_stream& stream = inflater.stream;
  std::vector<std::uint8_t> output;
  output.reserve(std::min<std::size_t>(data.size() * 4, 64 * 1024 * 1024));
  Slices slices{data, 0, output, 0};

  for (;;) {
    slices.feed(stream);
    const uInt freeBefore = stream.avail_out;
    const int rc = inflate(&stream, Z_NO_FLUSH);
    slices.collect(stream, freeBefore);

    if (rc == Z_STREAM_END) {
      const std::size_t left = slices.inputLeft(stream);
      if (left == 0) {
        break;
      }
      // The rest of the current slice is what follows this member.
      if (stream.avail_in == 0) {
        slices.feed(stream);
      }
      if (!startsWithGzipMagic(stream.next_in, stream.avail_in)) {
        return Output::failure("gzip: " + std::to_string(left) +
                               " bytes after the end of the stream");
      }
      inflateReset(&stream);
      continue;
    }
    if (rc == Z_OK) {
      continue;
    }
    if (rc == Z_BUF_ERROR && slices.inputLeft(stream) == 0) {
      // There is always free output when inflate runs, so no progress means no more input.
      return Output::failure("gzip: the stream is truncated");
    }
    if (rc == Z_NEED_DICT) {
      return Output::failure("gzip: the stream needs a preset dictionary");
    }
    if (rc == Z_MEM_ERROR) {
      throw std::bad_alloc();
    }
    return Output::failure(std::string("gzip: ") +
                           (stream.msg != nullptr ? stream.msg : "damaged stream"));
  }
  output.resize(slices.outputFilled);
  return Output::success(std::move(output));
}

std::vector<std::uint8_t> Gzip::compress(std::span<const std::uint8_t> data, int level) {
  DeflateStream deflater(level);
  z_stream& stream = deflater.stream;
  std::vector<std::uint8_t> output;
  output.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
  Slices slices{data, 0, output, 0};

  for (;;) {
    slices.feed(stream);
    const int flush = slices.inputLeft(stream) == stream.avail_in ? Z_FINISH : Z_NO_FLUSH;
    const uInt freeBefore = stream.avail_out;
    const int rc = deflate(&stream, flush);
    slices.collect(stream, freeBefore);
    if (rc == Z_STREAM_END) {
      break;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      throw std::runtime_error("gzip: deflate failed");
    }
  }
  output.resize(slices.outputFilled);
  return output;
}

}  // namespace engine
