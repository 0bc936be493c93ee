/*
 * Lays out replies and reads requests with the client's own row tables, and makes up sample values
 * for the fields of a row. Both lookups try the card table's rows first, so a command found in
 * both tables takes the card table's row. Sampling runs in two passes: the first gathers the
 * values that conditions ask for, the second fills the fields in order, numbering them from one
 * counter shared by all nesting levels.
 */
#include "testpeer/PeerCodec.h"

#include <map>
#include <string_view>

#include "core/net/RedorevSocketProtocol.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/PacketWriter.h"

namespace testpeer {

using rdv::Json;
using rdv::PacketField;
using T = rdv::PACKET_DATA_TYPE;

const rdv::PacketRow* PeerCodec::replyRow(int cmd) {
    if (const rdv::PacketRow* row = rdv::REDOREV_SOCKET_PROTOCOL.SERVER_CONFIG.find(cmd)) return row;
    return rdv::SOCKET_PROTOCOL.SERVER_CONFIG.find(cmd);
}

const rdv::PacketRow* PeerCodec::requestRow(int cmd) {
    if (const rdv::PacketRow* row = rdv::REDOREV_SOCKET_PROTOCOL.CONFIG.find(cmd)) return row;
    return rdv::SOCKET_PROTOCOL.CONFIG.find(cmd);
}

std::vector<std::uint8_t> PeerCodec::buildReply(int cmd, const Json& values) {
    return buildReply(cmd, replyRow(cmd), values);
}

std::vector<std::uint8_t> PeerCodec::buildReply(int cmd, const rdv::PacketRow* row, const Json& values) {
    return rdv::PacketWriter::writePacket(cmd, row, values, rdv::PacketWriter::Depends::HONOUR).toVector();
}

rdv::PacketParser PeerCodec::makeRequestParser() {
    rdv::PacketParser parser([](int cmd) { return requestRow(cmd); }, "GameServer");
    parser.getLogger().enabled(false);
    return parser;
}

namespace {

void collectConditions(std::span<const PacketField> fmt, std::map<std::string_view, std::int64_t>& wanted) {
    for (const PacketField& field : fmt) {
        for (const rdv::PacketClause& clause : field.depends) {
            // emplace keeps the first value asked of a field; a later clause on the same field
            // does not replace it. Nested formats share this one flat map, so names are matched
            // whatever their depth.
            if (!clause.oneOf.empty()) wanted.emplace(clause.field, clause.oneOf[0]);
        }
        collectConditions(field.fmt, wanted);
    }
}

Json sampleOf(std::span<const PacketField> fmt, const std::map<std::string_view, std::int64_t>& wanted,
              std::int64_t& counter);

Json sampleValue(const PacketField& field, const std::map<std::string_view, std::int64_t>& wanted,
                 std::int64_t& counter) {
    // A field that a condition tests takes the accepted value and uses up no number. Texts and
    // arrays are passed over, since the wanted value is an integer.
    if (auto it = wanted.find(field.name); it != wanted.end() && field.type != T::STRING && field.type != T::ARRAY) {
        return it->second;
    }
    // Seed 1 starts the counter at 1000, so the first field has n = 1001 and a UBYTE becomes 100 +
    // 1001 % 150 = 201.
    const std::int64_t n = ++counter;
    const bool negative = n % 2 == 0;
    switch (field.type) {
        case T::UBYTE: return 100 + n % 150;
        case T::BYTE: return negative ? -(n % 120) - 1 : n % 120;
        case T::SHORT: return negative ? -300 * (n % 100) : 300 * (n % 100);
        // Above 32767, so reading the field as signed gives a different number; UINT likewise
        // starts above the signed 32-bit limit.
        case T::USHORT: return 40000 + n % 20000;
        case T::INT: return negative ? -70000 * (n % 30000) : 70000 * (n % 30000);
        case T::UINT: return 3000000000LL + n % 1000000;
        case T::LONG:
        case T::ULONG: return negative ? -4294967311LL * n : 4294967311LL * n;
        case T::STRING: return std::string(field.name) + "-" + std::to_string(n);
        case T::ARRAY: {
            Json list = Json::array();
            // Three elements for an odd n, two for an even one. The bound uses n because filling
            // the elements moves counter on.
            for (int i = 0; i < 2 + static_cast<int>(n % 2); ++i) list.push_back(sampleOf(field.fmt, wanted, counter));
            return list;
        }
    }
    return nullptr;
}

Json sampleOf(std::span<const PacketField> fmt, const std::map<std::string_view, std::int64_t>& wanted,
              std::int64_t& counter) {
    Json values = Json::object();
    for (const PacketField& field : fmt) values[std::string(field.name)] = sampleValue(field, wanted, counter);
    return values;
}

}  // namespace

Json PeerCodec::sampleValues(std::span<const PacketField> fmt, int seed) {
    std::map<std::string_view, std::int64_t> wanted;
    collectConditions(fmt, wanted);
    std::int64_t counter = static_cast<std::int64_t>(seed) * 1000;
    return sampleOf(fmt, wanted, counter);
}

}  // namespace testpeer
