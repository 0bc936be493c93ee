#pragma once
// Cuts the bytes received from the game server into packets and decodes each by its row.
//
// Chunks arrive as the socket delivers them, in any size and never aligned to packets; the parser
// holds at most one incomplete packet between calls. A broken header cannot be resynchronised (the
// stream has no markers), so it fails this call and every later one until `reset`, which the
// connection calls on each new connection.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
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

    // Takes one received chunk and appends the packets it completes to `packets`, in order of
    // arrival. False when the chunk showed a broken header: nothing of this call is appended, and
    // `error()` says what was held.
    bool read(std::span<const std::uint8_t> bytes, std::vector<Json>& packets) {
        // A chunk that completes neither the header nor the packet under way is only held. A peer
        // that writes in small pieces makes many of these, so they skip the loop, whose outcome
        // for them is the same: the bytes held, nothing emitted.
        const std::size_t size = bytes.size();
        if (heldLen_ + size < target_ && !debugOn()) {
            // The held buffer always has room for the missing bytes.
            std::uint8_t* at = held_.data() + heldLen_;
            if (size == 1) {
                *at = bytes[0];
            } else if (size > 1) {
                std::memcpy(at, bytes.data(), size);
            }
            heldLen_ += size;
            return true;
        }
        return readLoop(bytes, packets);
    }
    // The same, with the packets and the error in one result.
    ReadResult read(std::span<const std::uint8_t> bytes) {
        ReadResult result;
        result.ok = read(bytes, result.packets);
        if (!result.ok) result.error = error_;
        return result;
    }
    // Takes the chunk from the buffer's read position to its end, which it consumes.
    ReadResult read(engine::ByteBuffer& buffer);
    // "PKG HEAD VERIFY ERROR," and the held bytes in hexadecimal, after a call that failed.
    const std::string& error() const { return error_; }
    // Forgets the held bytes, a broken header included.
    void reset();

    // The row the running scene decodes `cmd` by, for the protocol given at construction.
    const PacketRow* chooseReplyRow(int cmd) const;

    Logger& getLogger() { return log_; }

private:
    bool readLoop(std::span<const std::uint8_t> bytes, std::vector<Json>& packets);
    // Reads the 11 header bytes at `head` into cmd_ and bodyLen_.
    void takeHeader(const std::uint8_t* head);
    // Emits the packet whose header was taken last: `packet` is the whole of it, header included.
    // `remaining`: the chunk's bytes after this packet, for a first guess at how many follow.
    void finishPacket(std::span<const std::uint8_t> packet, std::vector<Json>& packets, std::size_t remaining);
    void parsePacket(std::span<const std::uint8_t> packet, std::vector<Json>& packets, std::size_t remaining);
    bool debugOn() const { return log_.isEnabled() && settings::DEBUG >= Logger::LEVEL_DEBUG; }
    // Moves what the chunk has of the missing bytes into the held bytes. True when nothing is
    // missing any more.
    bool hold(const std::uint8_t*& next, std::size_t& available);
    // The held bytes in hexadecimal.
    std::string heldHex() const;

    const PacketProtocol* protocol_ = nullptr;
    RowLookup lookup_;
    Logger log_;
    // The bytes of the packet under way, from its first byte: the first heldLen_ of held_, which
    // is kept at least as long as the packet under way, so that the missing bytes always fit.
    std::vector<std::uint8_t> held_;
    std::size_t heldLen_ = 0;
    // The held length that completes the header, or the packet once the header is complete; 0
    // after a broken header, which nothing completes.
    std::size_t target_ = HEAD_LEN;
    // From the held header once it is complete: -1 for a broken header.
    std::int64_t bodyLen_ = 0;
    int cmd_ = 0;
    std::string error_;
};

}  // namespace rdv
