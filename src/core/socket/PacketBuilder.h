#pragma once
// Builds one outgoing packet from a command id, its request row and named values:
//
//     PacketBuilder(SocketProtocol::CLI_SEND_CHAT, row, "GameSocket")
//         .setParameter("uid", 1)
//         .setParameter("chatInfo", "abc")
//         .build();
//
// A builder serves for one packet. Values whose name is not in the row are ignored; a missing
// number goes out as 0, a missing text as the empty text, a missing list as an empty one.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/socket/PacketProtocol.h"
#include "core/util/Logger.h"
#include "engine/ByteBuffer.h"

namespace rdv {

class PacketBuilder {
public:
    // `row` may be null: the packet is then the header alone. `name` is the connection's.
    PacketBuilder(int cmd, const PacketRow* row, const std::string& name);

    PacketBuilder& setParameter(std::string_view name, Json value);
    // Copies every entry of an object; a later value replaces an earlier one of the same name.
    PacketBuilder& setParameters(const Json& values);
    engine::ByteBuffer build();
    // The check byte of the last build.
    std::uint8_t getCode() const { return code_; }

    // The request row for `cmd` as the running scene chooses it: at the card table its own rows
    // first and then the protocol's, elsewhere the protocol's alone. Null when neither has one.
    static const PacketRow* chooseRequestRow(const PacketProtocol& protocol, int cmd);

private:
    int cmd_;
    const PacketRow* row_;
    Json params_ = Json::object();
    Logger log_;
    std::uint8_t code_ = 0;
};

}  // namespace rdv
