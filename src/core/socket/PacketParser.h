#pragma once
// Cuts the bytes received from the game server into packets and decodes each by its row.
//
// Chunks arrive as the socket delivers them, in any size and never aligned to packets; the parser
// holds at most one incomplete packet between calls. A broken header cannot be resynchronised (the
// stream has no markers), so it fails this call and every later one until `reset`, which the
// connection calls on each new connection.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/socket/PacketProtocol.h"
#include "core/util/Logger.h"
#include "engine/ByteBuffer.h"

namespace rdv {

class PacketParser {
public:
    static constexpr std::size_t HEAD_LEN = 11;
    // A header announcing a longer packet is taken for a broken one: no message comes near this
    // size, and believing the length would let a bad header make the client buffer without bound.
    static constexpr std::int32_t MAX_PACKET_LEN = 1 << 20;

    // The row a received command id is decoded by, or null when it has none.
    using RowLookup = std::function<const PacketRow*(int cmd)>;

    struct ReadResult {
        bool ok = true;
        // The packets this call completed, in order of arrival (none when the call failed).
        std::vector<Json> packets;
        // "PKG HEAD VERIFY ERROR," and the held bytes in hexadecimal, when the call failed.
        std::string error;
    };

    // Decodes by the card table's rows and then the protocol's replies while the card table's scene
    // runs, and by the lobby's reply rows in every other scene. `name` is the connection's.
    PacketParser(const PacketProtocol& protocol, const std::string& name);
    // Decodes by the rows `lookup` gives (the local game server reads requests this way).
    PacketParser(RowLookup lookup, const std::string& name);

    // Takes one received chunk: from the buffer's read position to its end, which it consumes.
    ReadResult read(engine::ByteBuffer& buffer);
    ReadResult read(std::span<const std::uint8_t> bytes);
    // Forgets the held bytes, a broken header included.
    void reset();

    // The row the running scene decodes `cmd` by, for the protocol given at construction.
    const PacketRow* chooseReplyRow(int cmd) const;

    Logger& getLogger() { return log_; }

private:
    void takeHeader();
    void parsePacket(ReadResult& result);
    bool debugOn() const;

    const PacketProtocol* protocol_ = nullptr;
    RowLookup lookup_;
    Logger log_;
    // The bytes of the packet under way, from its first byte.
    engine::ByteBuffer held_;
    // From the held header once it is complete: -1 for a broken header.
    std::int64_t bodyLen_ = 0;
    int cmd_ = 0;
};

}  // namespace rdv
