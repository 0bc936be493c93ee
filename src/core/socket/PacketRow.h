#pragma once
// The row form of the message tables. A row lays out one message body as an ordered list of typed
// field entries; the tables are constant data in this form, and the builder and the parser walk
// them, so no message has code of its own.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/socket/PacketDataType.h"
#include "core/util/Logger.h"

namespace engine {
class ByteBuffer;
}

namespace rdv {

// One clause of a field's condition: the named field, decoded before this one, holds one of the
// listed values. A field that is not there fails the clause.
struct PacketClause {
    std::string_view field;
    std::span<const std::int64_t> oneOf;
};

// A field entry of a row.
struct PacketField {
    // The key of the value among the builder's parameters and in the decoded packet.
    std::string_view name;
    PACKET_DATA_TYPE type = PACKET_DATA_TYPE::INT;
    // Arrays: the type of the element count; only ubyte, byte, int, uint, long and ulong can count.
    PACKET_DATA_TYPE lengthType = PACKET_DATA_TYPE::UBYTE;
    // Arrays: the element layout. With exactly one entry the list holds bare values, not records.
    std::span<const PacketField> fmt = {};
    // Read by the parser only: every clause must hold on the fields decoded so far (inside an array
    // record, the record's own fields first, then the message's), otherwise the field takes no
    // bytes and has no key. Empty: always present.
    std::span<const PacketClause> depends = {};
    // Parser only: absent when no byte of the body is left.
    bool optional = false;
    // Arrays, parser only: a fixed element count, with no count on the wire; -1 when there is none.
    std::int64_t fixedLength = -1;

    // Whether the condition holds. `element` is the array record under construction, or null.
    bool dependsHold(const Json& message, const Json* element) const;
};

struct PacketRow {
    // Decodes a whole body by hand: called with the packet under construction and the plain body,
    // positioned at its first byte. Reading past the body's end drops the packet.
    using Operation = void (*)(Json& packet, engine::ByteBuffer& body);

    // 1 in every row; nothing reads or sends it.
    int ver = 1;
    std::span<const PacketField> fmt = {};
    // When set, the parser runs it instead of walking `fmt`; the builder never uses it.
    Operation decode = nullptr;
};

}  // namespace rdv
