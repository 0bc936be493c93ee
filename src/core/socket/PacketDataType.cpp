/*
 * Turns a field type into its text by array index, so kNames must keep the order of
 * PACKET_DATA_TYPE.
 */
#include "core/socket/PacketDataType.h"

#include <array>

namespace rdv {

namespace {

constexpr std::array<std::string_view, 10> kNames = {
    "ubyte", "byte", "short", "ushort", "int", "uint", "long", "ulong", "string", "array",
};

}  // namespace

std::string_view packetDataTypeName(PACKET_DATA_TYPE type) {
    return kNames[static_cast<std::size_t>(type)];
}

}  // namespace rdv
