#pragma once
// The shorthand the message tables are written in, and the three conditions they use: `ret` 0;
// `ret` 0 or 1; `ret` 0 and `state` 1 (the snapshot of a running hand for a late joiner).
#include <cstdint>
#include <span>
#include <string_view>

#include "core/socket/PacketRow.h"

namespace rdv::rows {

using T = PACKET_DATA_TYPE;

inline constexpr std::int64_t kZero[] = {0};
inline constexpr std::int64_t kZeroOrOne[] = {0, 1};
inline constexpr std::int64_t kOne[] = {1};

inline constexpr PacketClause RET_IS_0[] = {{"ret", kZero}};
inline constexpr PacketClause RET_IS_0_OR_1[] = {{"ret", kZeroOrOne}};
inline constexpr PacketClause RET_IS_0_AND_STATE_IS_1[] = {{"ret", kZero}, {"state", kOne}};

constexpr PacketField field(std::string_view name, T type, std::span<const PacketClause> depends = {}) {
    return PacketField{.name = name, .type = type, .depends = depends};
}

constexpr PacketField array(std::string_view name, T lengthType, std::span<const PacketField> fmt,
                            std::span<const PacketClause> depends = {}) {
    return PacketField{.name = name, .type = T::ARRAY, .lengthType = lengthType, .fmt = fmt, .depends = depends};
}

constexpr PacketRow row(std::span<const PacketField> fmt) { return PacketRow{.ver = 1, .fmt = fmt}; }

}  // namespace rdv::rows
