// Decoding a stream of typical card-table traffic (a hand of five players: the countdown, the game
// start, three rounds of turns and bets, two players looking at their cards, a heartbeat answer
// and the game over), each figure beside its floor in the same run: the bare pass that substitutes
// and copies the same bytes. Also the same stream fed one byte per chunk, the worst a socket can
// deliver. Goals: decoding within 10 times the bare pass, one-byte chunks within 2 times whole
// chunks. Decoding is timed both up to the packets handed over and with their freeing counted in.
// A further figure shows where the freeing's time goes: copying the decoded packets, which builds
// and frees the same records with no bytes to read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/net/RedorevSocketProtocol.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/Code.h"
#include "core/socket/PacketParser.h"
#include "core/socket/RunningScene.h"
#include "testpeer/PeerCodec.h"

namespace {

using rdv::Json;
using P = rdv::SocketProtocol;
using Bytes = std::vector<std::uint8_t>;

const std::string kRoom(rdv::REDOREV_ROOM_SCENE_NAME);

Bytes handTraffic(std::size_t& packets) {
    Bytes stream;
    packets = 0;
    auto add = [&](int cmd, const Json& values) {
        Bytes packet = testpeer::PeerCodec::buildReply(cmd, values);
        stream.insert(stream.end(), packet.begin(), packet.end());
        ++packets;
    };
    const int uids[5] = {100231, 100377, 100412, 100598, 100613};
    add(P::SVR_REDOREV_COUNTDOWN, {{"leftSec", 5}});
    Json users = Json::array();
    for (int uid : uids) users.push_back({{"uid", uid}, {"money", 1250000}, {"betNum", 100}});
    add(P::SVR_REDOREV_GAME_START, {{"state", 1}, {"dUid", uids[0]}, {"dSeatId", 0}, {"smallbet", 100},
                                    {"totalBet", 500}, {"users", users}});
    long long pot = 500;
    for (int round = 0; round < 3; ++round) {
        for (int uid : uids) {
            add(P::SVR_REDOREV_BROADCAST_BET, {{"uid", uid}, {"time", 15}, {"blindBet", 200}, {"totalBet", pot}, {"vsNum", 0}});
            pot += 200;
            add(P::SVR_REDOREV_BROADCAST_ACTION, {{"uid", uid}, {"ptype", 2}, {"betMoney", 200}, {"money", 1249000},
                                                  {"betAll", pot}, {"isBlindBet", 1}});
        }
    }
    add(P::SVR_REDOREV_BROADCAST_SEE_CARD, {{"uid", uids[1]}});
    add(P::SVR_REDOREV_BROADCAST_SEE_CARD, {{"uid", uids[3]}});
    add(P::SVR_HEART_BEAT, {{"random", 1804289383}});
    Json results = Json::array();
    for (int uid : uids) {
        results.push_back({{"uid", uid}, {"exp", 3120}, {"loseRounds", 41}, {"winRounds", 37}, {"gainExp", 12},
                           {"money", 1249300}, {"gold", 80}, {"winMoney", uid == uids[2] ? pot : 0},
                           {"cards", {{{"card", 0x1C}}, {{"card", 0x2D}}, {{"card", 0x3E}}}}, {"cardType", 4}});
    }
    add(P::SVR_REDOREV_GAME_OVER, {{"betAll", pot}, {"users", results}});
    return stream;
}

struct Traffic {
    std::size_t packets = 0;
    Bytes stream = handTraffic(packets);
};

const Traffic& traffic() {
    static const Traffic t;
    return t;
}

void inTheRoom() {
    rdv::RunningScene::setNameSource([]() -> const std::string& { return kRoom; });
}

void BM_SubstituteCopy(benchmark::State& state) {
    const Bytes& in = traffic().stream;
    Bytes out(in.size());
    for (auto _ : state) {
        rdv::Code::decode(in.data(), out.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.size()));
}

// Decodes the stream in chunks of `Chunk` bytes into one list, as the socket does. With `Freeing`
// the time also covers freeing the packets again; without, it ends with the packets handed over,
// which the listeners then own.
template <std::size_t Chunk, bool Freeing>
void BM_Decode(benchmark::State& state) {
    inTheRoom();
    const Bytes& in = traffic().stream;
    rdv::PacketParser parser(rdv::SOCKET_PROTOCOL, "GameSocket");
    std::vector<Json> packets;
    packets.reserve(traffic().packets);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < in.size(); i += Chunk) {
            parser.read(std::span<const std::uint8_t>(in.data() + i, std::min(Chunk, in.size() - i)), packets);
            benchmark::DoNotOptimize(packets.data());
        }
        const std::size_t decoded = packets.size();
        if (Freeing) packets.clear();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (decoded != traffic().packets) state.SkipWithError("packets lost");
        packets.clear();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(traffic().packets));
}

void BM_CopyDecodedPackets(benchmark::State& state) {
    inTheRoom();
    rdv::PacketParser parser(rdv::SOCKET_PROTOCOL, "GameSocket");
    const std::vector<Json> decoded = parser.read(std::span<const std::uint8_t>(traffic().stream)).packets;
    for (auto _ : state) {
        std::vector<Json> copy = decoded;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(traffic().stream.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(traffic().packets));
}

}  // namespace

BENCHMARK(BM_SubstituteCopy);
BENCHMARK(BM_CopyDecodedPackets);
BENCHMARK(BM_Decode<SIZE_MAX, true>)->Name("BM_DecodeStream")->UseManualTime();
BENCHMARK(BM_Decode<1, true>)->Name("BM_DecodeStreamByteChunks")->UseManualTime();
BENCHMARK(BM_Decode<SIZE_MAX, false>)->Name("BM_DecodeOnly/whole")->UseManualTime();
BENCHMARK(BM_Decode<1, false>)->Name("BM_DecodeOnly/byte_chunks")->UseManualTime();
BENCHMARK_MAIN();
