#pragma once
// Decodes one packet body by its row. The body is read as it came off the wire and each byte goes
// through the receive table as it is read, so no plain copy of the body is made. Every read is
// checked against the body's end: a body shorter than its row ends the decoding, never a read past
// the packet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/socket/PacketRow.h"

namespace rdv {

class PacketReader {
public:
    // `body` points at the wire bytes of the body, which starts at offset `bodyOffset` of its packet
    // (for the field log's positions).
    PacketReader(const std::uint8_t* body, std::size_t size, std::size_t bodyOffset);

    // Adds the row's present fields to `packet` (an object), in row order. Returns false when the
    // body ends before the row does; `packet` then holds what the bytes gave. Each top-level field
    // is logged to `fieldLog` when one is given.
    bool readRow(const PacketRow& row, Json& packet, Logger* fieldLog);

private:
    // Decodes one value and hands it to `emit` (as a number, a text or a list), so that it is built
    // in its final place.
    template <class Emit>
    bool readValue(const PacketField& field, const Json& message, Emit&& emit);
    bool readArray(const PacketField& field, const Json& message, Json& value);
    bool readCount(const PacketField& field, std::int64_t& count);
    bool readNumber(PACKET_DATA_TYPE type, std::int64_t& value);
    bool readString(std::string& text);
    bool isPresent(const PacketField& field, const Json& message, const Json* element) const;

    std::size_t left() const { return static_cast<std::size_t>(end_ - pos_); }
    // The next `Width` plain bytes as a big-endian number; false when the body has fewer.
    template <std::size_t Width>
    bool take(std::uint64_t& bits);

    const std::uint8_t* begin_;
    const std::uint8_t* pos_;
    const std::uint8_t* end_;
    std::size_t bodyOffset_;
};

}  // namespace rdv
