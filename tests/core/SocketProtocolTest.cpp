#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/net/HallSocketProtocol.h"
#include "core/net/RedorevSocketProtocol.h"
#include "core/net/SocketProtocol.h"

using namespace rdv;
using T = PACKET_DATA_TYPE;

namespace {

// The parser appends decoded fields and then `cmd` without looking for an existing key, and counts
// only come in a few types: every row must keep to these.
void expectWellFormed(std::span<const PacketField> fmt, const std::string& where) {
    std::set<std::string_view> names;
    for (const PacketField& field : fmt) {
        EXPECT_TRUE(names.insert(field.name).second) << where << ": field " << field.name << " twice";
        EXPECT_NE(field.name, "cmd") << where;
        if (field.type != T::ARRAY) continue;
        const std::set<T> counts = {T::UBYTE, T::BYTE, T::INT, T::UINT, T::LONG, T::ULONG};
        EXPECT_TRUE(counts.count(field.lengthType)) << where << "." << field.name << ": count type "
                                                    << packetDataTypeName(field.lengthType);
        EXPECT_FALSE(field.fmt.empty()) << where << "." << field.name << ": no element layout";
        expectWellFormed(field.fmt, where + "." + std::string(field.name));
    }
}

}  // namespace

TEST(SocketProtocol, EveryRowIsWellFormed) {
    const struct {
        const char* name;
        PacketTable table;
    } tables[] = {
        {"SOCKET_PROTOCOL.CONFIG", SOCKET_PROTOCOL.CONFIG},
        {"SOCKET_PROTOCOL.SERVER_CONFIG", SOCKET_PROTOCOL.SERVER_CONFIG},
        {"HALL_SOCKET_PROTOCOL.SERVER_CONFIG", HALL_SOCKET_PROTOCOL.SERVER_CONFIG},
        {"REDOREV_SOCKET_PROTOCOL.CONFIG", REDOREV_SOCKET_PROTOCOL.CONFIG},
        {"REDOREV_SOCKET_PROTOCOL.SERVER_CONFIG", REDOREV_SOCKET_PROTOCOL.SERVER_CONFIG},
    };
    for (const auto& t : tables) {
        std::set<int> ids;
        for (const PacketTableEntry& entry : t.table.rows) {
            const std::string where = std::string(t.name) + "[" + std::to_string(entry.cmd) + "]";
            EXPECT_TRUE(ids.insert(entry.cmd).second) << where << " twice";
            EXPECT_EQ(entry.row.ver, 1) << where;
            EXPECT_EQ(entry.row.decode, nullptr) << where;
            expectWellFormed(entry.row.fmt, where);
        }
    }
}
