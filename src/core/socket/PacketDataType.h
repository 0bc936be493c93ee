#pragma once
// The ten field types a message row can name, and the texts the rows call them by.
#include <cstdint>
#include <string_view>

namespace rdv {

enum class PACKET_DATA_TYPE : std::uint8_t {
    UBYTE,
    BYTE,
    SHORT,
    USHORT,
    INT,
    UINT,
    LONG,
    ULONG,
    STRING,
    ARRAY,
};

// "ubyte", "byte", "short", "ushort", "int", "uint", "long", "ulong", "string", "array".
std::string_view packetDataTypeName(PACKET_DATA_TYPE type);

}  // namespace rdv
