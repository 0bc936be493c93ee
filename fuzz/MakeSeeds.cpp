// Writes the fuzz target's seed corpus into the folder given: valid packets of every reply and
// request row (with and without their conditional fields), a whole hand's traffic in one stream,
// body-less packets and a stream that breaks after good packets.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/net/HallSocketProtocol.h"
#include "core/net/RedorevSocketProtocol.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/PacketWriter.h"
#include "testpeer/PeerCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using rdv::Json;

// Names the next file and, at the end of main, gives the count of seeds that is printed.
int written = 0;

// Puts the two control bytes ahead of the stream, in the order the fuzz target reads them back.
// Binary mode keeps bytes such as 0x0A from being translated on platforms that do so.
void writeSeed(const std::filesystem::path& folder, std::uint8_t control, std::uint8_t chunkSeed, const Bytes& stream) {
    std::ofstream out(folder / ("seed-" + std::to_string(written++)), std::ios::binary);
    out.put(static_cast<char>(control));
    out.put(static_cast<char>(chunkSeed));
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
}

// Gives one to three value sets for a row: the full sample, then a copy with `ret` 3 when the row
// has that field, then a copy with `state` 0 when it has both. A row with `state` but no `ret`
// gives the sample alone.
std::vector<Json> variants(std::span<const rdv::PacketField> fmt, int seed) {
    std::vector<Json> all = {testpeer::PeerCodec::sampleValues(fmt, seed)};
    // A copy rather than a reference to all[0], since push_back may reallocate the vector and
    // leave a reference dangling.
    const Json full = all[0];
    if (full.contains("ret")) {
        all.push_back(full);
        all.back()["ret"] = 3;
    }
    if (full.contains("ret") && full.contains("state")) {
        all.push_back(full);
        all.back()["state"] = 0;
    }
    return all;
}

void append(Bytes& stream, const Bytes& packet) { stream.insert(stream.end(), packet.begin(), packet.end()); }

}  // namespace

int main(int argc, char** argv) {
    using namespace fuzz_input;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    // The control byte tells the fuzz target which scene or row lookup to decode with, so it has
    // to match the table the packet was built from; `requests` picks the encoder.
    const struct {
        rdv::PacketTable table;
        std::uint8_t control;
        bool requests;
    } tables[] = {
        {rdv::HALL_SOCKET_PROTOCOL.SERVER_CONFIG, 0, false},
        {rdv::SOCKET_PROTOCOL.SERVER_CONFIG, ROOM, false},
        {rdv::REDOREV_SOCKET_PROTOCOL.SERVER_CONFIG, ROOM, false},
        {rdv::SOCKET_PROTOCOL.CONFIG, REQUESTS, true},
        {rdv::REDOREV_SOCKET_PROTOCOL.CONFIG, REQUESTS, true},
    };
    int seed = 1;
    Bytes hand;
    for (const auto& t : tables) {
        for (const rdv::PacketTableEntry& entry : t.table.rows) {
            // seed++ runs once per row, before the loop body, so the variants of a row share one
            // sample seed while the body sees the next number: the first row is sampled with 1 and
            // written with 2.
            for (const Json& values : variants(entry.row.fmt, seed++)) {
                const Bytes packet =
                    t.requests ? rdv::PacketWriter::writePacket(entry.cmd, &entry.row, values,
                                                                rdv::PacketWriter::Depends::WRITE_ALL).toVector()
                               : testpeer::PeerCodec::buildReply(entry.cmd, &entry.row, values);
                // Cycles through modes 0, 1 and 2: seed 2 gives 2 << 2 = 8, which means chunks of
                // 1 to 74 bytes, seed 3 gives whole and seed 4 single bytes.
                const std::uint8_t chunking = static_cast<std::uint8_t>((seed % 3) << CHUNKING_SHIFT);
                writeSeed(folder, t.control | chunking, static_cast<std::uint8_t>(seed), packet);
                if (t.control == ROOM) append(hand, packet);
            }
        }
    }
    // The same stream goes out twice: with a steady scene, where whole and chunked results are
    // compared, and with a flipping scene, where they are not.
    writeSeed(folder, ROOM | (2 << CHUNKING_SHIFT), 7, hand);
    writeSeed(folder, ROOM | FLIP_SCENE | (3 << CHUNKING_SHIFT), 9, hand);

    const Bytes bodyless = {0x00, 0x00, 0x00, 0x0B, 0x4C, 0x57, 0x00, 0x00, 0x20, 0x01, 0x00};
    const Bytes broken = {0x00, 0x00, 0x00, 0x0F, 0x4C, 0x58, 0x00, 0x00, 0x02, 0x00, 0x00};
    // Good packets stand on both sides of the broken one, so a chunked run also has bytes to read
    // after the parser's reset.
    Bytes breaks = bodyless;
    append(breaks, testpeer::PeerCodec::buildReply(rdv::SocketProtocol::SVR_HEART_BEAT, {{"random", 5}}));
    append(breaks, broken);
    append(breaks, bodyless);
    writeSeed(folder, 0, 0, bodyless);
    // Chunk seed 8 has its low three bits at 0, which the debug log needs besides both of its
    // control bits; another value such as 9 would turn the logging off.
    writeSeed(folder, ROOM | DEBUG_LOG | (1 << CHUNKING_SHIFT), 8, breaks);
    writeSeed(folder, 1 << CHUNKING_SHIFT, 0, breaks);
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
