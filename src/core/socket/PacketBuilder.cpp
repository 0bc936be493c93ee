/*
 * Collects a request's parameters and serialises them by its row into a packet. chooseRequestRow
 * picks the row, the setters fill the parameters, and build writes the packet and, at debug level,
 * logs it.
 */
#include "core/socket/PacketBuilder.h"

#include "core/GlobalSettings.h"
#include "core/net/RedorevSocketProtocol.h"
#include "core/socket/PacketWriter.h"
#include "core/socket/RunningScene.h"

namespace rdv {

PacketBuilder::PacketBuilder(int cmd, const PacketRow* row, const std::string& name)
    : cmd_(cmd), row_(row), log_(name + ".PacketParser") {}

PacketBuilder& PacketBuilder::setParameter(std::string_view name, Json value) {
    params_[std::string(name)] = std::move(value);
    return *this;
}

// Merges into what is already set: equal keys are overwritten, others stay, and a value that is
// not an object is ignored.
PacketBuilder& PacketBuilder::setParameters(const Json& values) {
    if (values.is_object()) {
        for (auto it = values.begin(); it != values.end(); ++it) params_[it.key()] = it.value();
    }
    return *this;
}

namespace {

// The body substitution is a fixed table, so a packet's hex dump is as readable as its fields: a
// packet that carries a secret is logged without its bytes.
bool carriesSecret(const Json& params) {
    // Matches exact top-level key names; a login request has `token`, so its command and length
    // are logged without the bytes.
    for (const char* key : {"token", "password", "access_token", "sig"})
        if (params.contains(key)) return true;
    return false;
}

}  // namespace

engine::ByteBuffer PacketBuilder::build() {
    engine::ByteBuffer packet = PacketWriter::writePacket(cmd_, row_, params_, PacketWriter::Depends::WRITE_ALL, &code_);
    if (settings::DEBUG >= Logger::LEVEL_DEBUG) {
        log_.debugf("BUILD PACKET ==> %x(%s)[%s]", static_cast<std::uint32_t>(cmd_), packet.getLength(),
                    carriesSecret(params_) ? std::string("bytes withheld: the packet carries a secret")
                                           : packet.toHexString());
    }
    return packet;
}

const PacketRow* PacketBuilder::chooseRequestRow(const PacketProtocol& protocol, int cmd) {
    if (RunningScene::isRedorevRoom()) {
        // An id missing from the card table's rows, such as chat 0x2003, falls through to the
        // given protocol.
        if (const PacketRow* row = REDOREV_SOCKET_PROTOCOL.CONFIG.find(cmd)) return row;
    }
    return protocol.CONFIG.find(cmd);
}

}  // namespace rdv
