// Packet-shaped traffic through ByteBuffer, each figure paired with its floor in the same run:
// the same fields hand-packed into a presized std::vector with raw shifts and no bounds checks.
// ByteBuffer should stay within a small factor of the floor; a per-byte allocation or an
// out-of-line bounds check in the integer paths shows up here as a multiple.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ByteBuffer.h"

namespace {

constexpr int kFieldsPerPacket = 32;
const std::string kName = "player-name-of-typical-length";

// Bytes one packet takes: a 2-byte command, a 4-byte length, then per field an int32, a uint16
// length and the name's bytes.
constexpr std::size_t packetSize(std::size_t nameSize) {
  return 2 + 4 + kFieldsPerPacket * (4 + 2 + nameSize);
}

void encodeWithByteBuffer(engine::ByteBuffer& buffer) {
  buffer.writeUInt16(0x0201);
  buffer.writeUInt32(static_cast<std::uint32_t>(packetSize(kName.size())));
  for (int i = 0; i < kFieldsPerPacket; ++i) {
    buffer.writeInt32(-i * 1000);
    buffer.writeUInt16(static_cast<std::uint16_t>(kName.size()));
    buffer.writeString(kName);
  }
}

void BM_ByteBufferEncode(benchmark::State& state) {
  engine::ByteBuffer buffer;
  for (auto _ : state) {
    buffer.clear();
    encodeWithByteBuffer(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(packetSize(kName.size())));
}

void BM_RawVectorEncode(benchmark::State& state) {
  std::vector<std::uint8_t> out(packetSize(kName.size()));
  for (auto _ : state) {
    std::uint8_t* p = out.data();
    auto put16 = [&p](std::uint16_t v) {
      p[0] = v >> 8;
      p[1] = v & 0xFF;
      p += 2;
    };
    auto put32 = [&p](std::uint32_t v) {
      p[0] = v >> 24;
      p[1] = (v >> 16) & 0xFF;
      p[2] = (v >> 8) & 0xFF;
      p[3] = v & 0xFF;
      p += 4;
    };
    put16(0x0201);
    put32(static_cast<std::uint32_t>(out.size()));
    for (int i = 0; i < kFieldsPerPacket; ++i) {
      put32(static_cast<std::uint32_t>(-i * 1000));
      put16(static_cast<std::uint16_t>(kName.size()));
      std::memcpy(p, kName.data(), kName.size());
      p += kName.size();
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

void BM_ByteBufferDecode(benchmark::State& state) {
  engine::ByteBuffer buffer;
  encodeWithByteBuffer(buffer);
  for (auto _ : state) {
    buffer.setReadPos(0);
    std::int64_t sum = buffer.readUInt16() + buffer.readUInt32();
    for (int i = 0; i < kFieldsPerPacket; ++i) {
      sum += buffer.readInt32();
      std::string name = buffer.readString(buffer.readUInt16());
      sum += static_cast<std::int64_t>(name.size());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.getLength()));
}

void BM_RawVectorDecode(benchmark::State& state) {
  engine::ByteBuffer source;
  encodeWithByteBuffer(source);
  const std::vector<std::uint8_t> in = source.toVector();
  for (auto _ : state) {
    const std::uint8_t* p = in.data();
    auto get16 = [&p]() {
      std::uint16_t v = static_cast<std::uint16_t>(p[0] << 8 | p[1]);
      p += 2;
      return v;
    };
    auto get32 = [&p]() {
      std::uint32_t v =
          std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
      p += 4;
      return v;
    };
    std::int64_t sum = get16() + get32();
    for (int i = 0; i < kFieldsPerPacket; ++i) {
      sum += static_cast<std::int32_t>(get32());
      const std::uint16_t size = get16();
      std::string name(reinterpret_cast<const char*>(p), size);
      p += size;
      sum += static_cast<std::int64_t>(name.size());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.size()));
}

BENCHMARK(BM_ByteBufferEncode);
BENCHMARK(BM_RawVectorEncode);
BENCHMARK(BM_ByteBufferDecode);
BENCHMARK(BM_RawVectorDecode);

}  // namespace

BENCHMARK_MAIN();
