// Fuzzes the stream reader with the game connection's three reply tables (and the request tables
// as the local game server reads them). Besides the sanitizers' findings, it checks that a stream
// decodes the same whether it arrives whole or in chunks, and that every packet has its `cmd`.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/GlobalSettings.h"
#include "core/net/RedorevSocketProtocol.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/PacketParser.h"
#include "core/socket/RunningScene.h"

namespace {

std::string sceneName;

const rdv::PacketRow* requestRow(int cmd) {
    if (const rdv::PacketRow* row = rdv::REDOREV_SOCKET_PROTOCOL.CONFIG.find(cmd)) return row;
    return rdv::SOCKET_PROTOCOL.CONFIG.find(cmd);
}

rdv::PacketParser makeParser(bool requests) {
    if (requests) return rdv::PacketParser(requestRow, "Fuzz");
    return rdv::PacketParser(rdv::SOCKET_PROTOCOL, "Fuzz");
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        __builtin_trap();
    }
}

void checkPackets(const std::vector<rdv::Json>& packets) {
    for (const rdv::Json& packet : packets) {
        check(packet.is_object() && packet.contains("cmd") && packet["cmd"].is_number_integer(), "packet without cmd");
    }
}

// Feeds the stream in chunks; after a failed chunk resets, as the connection does on reconnecting.
// Returns every packet and whether any chunk failed.
bool feedChunked(rdv::PacketParser& parser, std::span<const std::uint8_t> stream, unsigned mode, std::uint32_t seed,
                 bool flipScene, std::vector<rdv::Json>& packets) {
    bool failed = false;
    std::size_t at = 0;
    std::uint32_t state = seed * 2654435761u + 1;
    while (at < stream.size()) {
        std::size_t size = 1;
        if (mode > 1) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            size = 1 + state % (37 * mode);
        }
        size = std::min(size, stream.size() - at);
        if (flipScene) sceneName = sceneName.empty() ? std::string(rdv::REDOREV_ROOM_SCENE_NAME) : std::string();
        rdv::PacketParser::ReadResult result = parser.read(stream.subspan(at, size));
        at += size;
        checkPackets(result.packets);
        if (!result.ok) {
            check(result.packets.empty() && result.error.rfind("PKG HEAD VERIFY ERROR,", 0) == 0, "failed read");
            failed = true;
            parser.reset();
            continue;
        }
        for (rdv::Json& packet : result.packets) packets.push_back(std::move(packet));
    }
    return failed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rdv::RunningScene::setNameSource([]() -> const std::string& { return sceneName; });
    // The debug lines go to stdout; nobody reads them here.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_input;
    if (size < 2) return 0;
    const std::uint8_t control = data[0];
    const std::span<const std::uint8_t> stream(data + 2, size - 2);
    const bool room = control & ROOM;
    const bool flipScene = control & FLIP_SCENE;
    const unsigned mode = (control >> CHUNKING_SHIFT) & CHUNKING_MASK;
    const bool requests = control & REQUESTS;
    const bool debugLog = (control & DEBUG_LOG) == DEBUG_LOG && (data[1] & DEBUG_LOG_SEED_MASK) == 0 &&
                          stream.size() <= DEBUG_LOG_MAX_STREAM;
    rdv::settings::DEBUG = debugLog ? rdv::Logger::LEVEL_DEBUG : 0;

    sceneName = room ? std::string(rdv::REDOREV_ROOM_SCENE_NAME) : std::string();
    rdv::PacketParser chunked = makeParser(requests);
    std::vector<rdv::Json> packets;
    const bool chunkFailed = feedChunked(chunked, stream, mode, data[1], flipScene, packets);

    if (!flipScene && mode != 0) {
        // The same stream in one piece must give the same packets, or fail where a chunk failed.
        sceneName = room ? std::string(rdv::REDOREV_ROOM_SCENE_NAME) : std::string();
        rdv::PacketParser whole = makeParser(requests);
        rdv::PacketParser::ReadResult result = whole.read(stream);
        checkPackets(result.packets);
        check(result.ok != chunkFailed, "whole and chunked disagree on failure");
        if (result.ok) check(result.packets == packets, "whole and chunked disagree on packets");
    }
    rdv::settings::DEBUG = 0;
    return 0;
}
