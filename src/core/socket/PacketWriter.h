#pragma once
// Lays out packets: the header, a row's fields from named values, the total length and the check
// byte, with the body passed through the send table. The client's builder and the local game
// server both write through here, so the two sides cannot drift apart.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/socket/PacketRow.h"
#include "engine/ByteBuffer.h"

namespace rdv {

class PacketWriter {
public:
    static constexpr std::size_t HEAD_LEN = 11;

    // The client writes every field of a row whatever its condition; the server side leaves out the
    // fields whose condition fails on the values given, so that its packets are as short as the
    // client's parser expects.
    enum class Depends { WRITE_ALL, HONOUR };

    // One complete packet. A missing row, or a row without field entries, gives the header alone
    // (total length 11, check byte 0), whatever the values. The check byte is also stored in
    // `checkByte` when one is given.
    static engine::ByteBuffer writePacket(int cmd, const PacketRow* row, const Json& values, Depends depends,
                                          std::uint8_t* checkByte = nullptr);

    // Appends the plain (unsubstituted) fields of `fmt`, each taking its value from `values` by
    // name. `message` is the whole packet's values, on which conditions inside arrays are tested.
    static void writeFields(engine::ByteBuffer& out, std::span<const PacketField> fmt, const Json& values,
                            const Json& message, Depends depends);

    // One pass over the body from offset 11: sums the plain bytes for the check byte and replaces
    // each by its send-table entry. Returns the check byte, which brings the plain body's sum to a
    // multiple of 256.
    static std::uint8_t cbCode(engine::ByteBuffer& packet);
};

}  // namespace rdv
