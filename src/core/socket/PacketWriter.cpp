/*
 * Builds a packet in a single buffer and patches it in place. writePacket puts down a header with
 * zeros for the length and the check byte, lets writeFields append the plain body, then fills in
 * the length, has cbCode substitute the body, and stores the check byte. writeFields finds each
 * value by name and hands it to writeData, which passes lists to writeArray, which in turn calls
 * writeData for the entries of each element. A missing or unsuitable value goes out as zero, an
 * empty text or an empty list, so a written field still takes its place on the wire.
 */
#include "core/socket/PacketWriter.h"

#include <algorithm>
#include <limits>

#include "core/socket/Code.h"
#include "core/socket/PacketValue.h"

namespace rdv {

namespace {

using T = PACKET_DATA_TYPE;

// The pointer leads into `record` itself, so it holds only while that record lives unchanged. Null
// stands for a missing name and for a record that is no object.
const Json* valueOf(const Json& record, std::string_view name) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(name);
    return it == record.end() ? nullptr : &*it;
}

std::int64_t numberOf(const Json* value) {
    if (!value) return 0;
    return PacketValue::asInteger(*value).value_or(0);
}

// A one-byte text goes out as that byte ("5" as 0x35); anything else as a number cut to 8 bits,
// so that -1 goes out as 0xFF.
std::uint8_t byteOf(const Json* value) {
    if (value && value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        // Only a single character takes this path: "12" goes out as the number 12 (0x0C), and an
        // empty text as 0.
        if (text.size() == 1) return static_cast<std::uint8_t>(text[0]);
    }
    return static_cast<std::uint8_t>(numberOf(value));
}

// The high word is the value divided by 2^32 rounded down, the low word the remainder, which is
// never negative: an arithmetic shift and a mask give exactly that.
void writeLong(engine::ByteBuffer& out, std::int64_t value) {
    // For example 2^32 + 5 goes out as 1 and 5, and -1 as a high word of -1 and a low word of
    // 0xFFFFFFFF.
    out.writeInt32(static_cast<std::int32_t>(value >> 32));
    out.writeUInt32(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
}

// The largest element count a count type can carry as a positive number; a longer list is cut to
// it so that the count on the wire always matches the elements that follow.
std::uint64_t maxCount(T lengthType) {
    switch (lengthType) {
        case T::BYTE: return std::numeric_limits<std::int8_t>::max();
        case T::INT: return std::numeric_limits<std::int32_t>::max();
        case T::UINT: return std::numeric_limits<std::uint32_t>::max();
        case T::LONG:
        case T::ULONG: return std::numeric_limits<std::int64_t>::max();
        default: return std::numeric_limits<std::uint8_t>::max();
    }
}

// The widths here must agree with the limits in maxCount. A type without a case of its own is
// counted in one byte in both, so a new case belongs in both.
void writeCount(engine::ByteBuffer& out, T lengthType, std::uint64_t count) {
    switch (lengthType) {
        case T::INT:
        case T::UINT: out.writeUInt32(static_cast<std::uint32_t>(count)); break;
        case T::LONG:
        case T::ULONG: writeLong(out, static_cast<std::int64_t>(count)); break;
        default: out.writeUInt8(static_cast<std::uint8_t>(count)); break;
    }
}

// Declared ahead because writeArray and writeData call each other, which lets arrays nest.
void writeData(engine::ByteBuffer& out, const PacketField& field, const Json* value, const Json& message,
               PacketWriter::Depends depends);

void writeArray(engine::ByteBuffer& out, const PacketField& field, const Json* value, const Json& message,
                PacketWriter::Depends depends) {
    const bool isList = value && value->is_array();
    // With no list the count is 0 and the loop below never touches `value`. With a BYTE count, a
    // list of 200 is cut to 127 elements.
    const std::uint64_t count = std::min<std::uint64_t>(isList ? value->size() : 0, maxCount(field.lengthType));
    writeCount(out, field.lengthType, count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const Json& element = (*value)[i];
        for (const PacketField& entry : field.fmt) {
            // The condition gets both the whole message and the current element, unlike a
            // top-level field, which has no element to pass.
            if (depends == PacketWriter::Depends::HONOUR && !entry.dependsHold(message, &element)) continue;
            writeData(out, entry, valueOf(element, entry.name), message, depends);
        }
    }
}

void writeData(engine::ByteBuffer& out, const PacketField& field, const Json* value, const Json& message,
               PacketWriter::Depends depends) {
    switch (field.type) {
        case T::UBYTE:
        case T::BYTE: out.writeUInt8(byteOf(value)); break;
        case T::SHORT:
        // Keeps the low 16 bits: 70000 goes out as 4464.
        case T::USHORT: out.writeUInt16(static_cast<std::uint16_t>(numberOf(value))); break;
        case T::INT:
        case T::UINT: out.writeUInt32(static_cast<std::uint32_t>(numberOf(value))); break;
        case T::LONG:
        case T::ULONG: writeLong(out, numberOf(value)); break;
        case T::STRING: {
            // The length counts the trailing zero, so even the empty text is 00 00 00 01 00.
            const std::string text = value ? PacketValue::asText(*value) : std::string();
            out.writeUInt32(static_cast<std::uint32_t>(text.size() + 1));
            out.writeString(text);
            out.writeUInt8(0);
            break;
        }
        case T::ARRAY: writeArray(out, field, value, message, depends); break;
    }
}

}  // namespace

void PacketWriter::writeFields(engine::ByteBuffer& out, std::span<const PacketField> fmt, const Json& values,
                               const Json& message, Depends depends) {
    for (const PacketField& field : fmt) {
        if (depends == Depends::HONOUR && !field.dependsHold(message, nullptr)) continue;
        writeData(out, field, valueOf(values, field.name), message, depends);
    }
}

// Reading and writing advance together from the same offset, so each plain byte is summed before
// it is overwritten. A second pass would substitute the body again. Plain bytes adding up to 500
// leave 244, and the result is 12, since 500 + 12 = 512.
std::uint8_t PacketWriter::cbCode(engine::ByteBuffer& packet) {
    const std::size_t length = packet.getLength();
    unsigned sum = 0;
    packet.setWritePos(HEAD_LEN);
    for (std::size_t i = HEAD_LEN; i < length; ++i) {
        const std::uint8_t plain = packet.data()[i];
        sum = (sum + plain) & 0xFF;
        packet.writeUInt8(Code::SocketJiami[plain]);
    }
    return static_cast<std::uint8_t>(sum == 0 ? 0 : 256 - sum);
}

engine::ByteBuffer PacketWriter::writePacket(int cmd, const PacketRow* row, const Json& values, Depends depends,
                                             std::uint8_t* checkByte) {
    engine::ByteBuffer out;
    // Header layout: length at 0, 'L' and 'W' at 4 and 5, the command at 6, the check byte at 10,
    // the body from 11.
    out.writeInt32(0);
    out.writeUInt8('L');
    out.writeUInt8('W');
    out.writeInt32(cmd);
    out.writeUInt8(0);
    std::uint8_t check = 0;
    if (row && !row->fmt.empty()) {
        writeFields(out, row->fmt, values, values, depends);
        out.setWritePos(0);
        // The length is known only after the fields are written, and it counts the header too. It
        // lies before offset 11, so neither the sum nor the substitution touches it.
        out.writeInt32(static_cast<std::int32_t>(out.getLength()));
        check = cbCode(out);
        out.setWritePos(10);
        out.writeUInt8(check);
    } else {
        out.setWritePos(0);
        out.writeInt32(static_cast<std::int32_t>(HEAD_LEN));
    }
    // Leaves the position at the end, so that a later write appends instead of overwriting the
    // header.
    out.setWritePos(out.getLength());
    if (checkByte) *checkByte = check;
    return out;
}

}  // namespace rdv
