#pragma once
// The keys of the core data store, each value its own name. SIGNAL_STRENGTH holds the connection
// quality 0 to 4; USER_DATA is what the app registry's userData reads.
#include <array>
#include <string_view>

namespace rdv {

// The table DATA_KEYS (registry entry dataKeys).
struct DataKeyTable {
    static constexpr std::string_view USER_DATA = "USER_DATA";
    static constexpr std::string_view ROOM_INFO = "ROOM_INFO";
    static constexpr std::string_view FRIEND_LIST = "FRIEND_LIST";
    static constexpr std::string_view SIT_OR_STAND = "SIT_OR_STAND";
    static constexpr std::string_view SIGNAL_STRENGTH = "SIGNAL_STRENGTH";
    static constexpr std::string_view NEW_MESSAGE = "NEW_MESSAGE";

    static constexpr std::array ALL = {USER_DATA, ROOM_INFO, FRIEND_LIST, SIT_OR_STAND, SIGNAL_STRENGTH, NEW_MESSAGE};
};

inline constexpr DataKeyTable DATA_KEYS{};

}  // namespace rdv
