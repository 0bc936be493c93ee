#pragma once
// The codec from the game server's side: replies are built by the reply rows and requests read by
// the request rows, with the client's own tables, substitution and writer.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/socket/PacketParser.h"
#include "core/socket/PacketRow.h"
#include "core/util/Logger.h"

namespace testpeer {

class PeerCodec {
public:
    // The card table's row first, then the protocol's. The client decodes 0x2002 by the card
    // table's row wherever it decodes it at all, so that is the one the server uses.
    static const rdv::PacketRow* replyRow(int cmd);
    static const rdv::PacketRow* requestRow(int cmd);

    // A reply laid out by its row; fields whose condition fails on `values` are left out, as a
    // real server leaves them out. Without a row it is the header alone.
    static std::vector<std::uint8_t> buildReply(int cmd, const rdv::Json& values);
    static std::vector<std::uint8_t> buildReply(int cmd, const rdv::PacketRow* row, const rdv::Json& values);

    // Reads what the client sends by the request rows; logs nothing (it runs on the peer's thread).
    static rdv::PacketParser makeRequestParser();

    // A value for every field of `fmt`, distinct from field to field and from seed to seed, in the
    // form a builder takes (one-field array elements as records). Fields that conditions test take
    // the value that makes every conditional field present.
    static rdv::Json sampleValues(std::span<const rdv::PacketField> fmt, int seed);
};

}  // namespace testpeer
