#pragma once
// A player the dealer knows: a person who logged in, or a bot. Balances live here, so that they
// follow the player from table to table.
#include <cstdint>
#include <optional>
#include <string>

#include "testpeer/BotPlayer.h"

namespace testpeer {

struct Account {
    int uid = 0;
    std::int64_t money = 0;
    std::int64_t gold = 0;
    // The profile text the client sent with its table login (made up for a bot).
    std::string userinfo;
    int exp = 0;
    int winRounds = 0;
    int loseRounds = 0;
    // The table the player is logged into, 0 for none; a reconnecting player is sent back to it.
    int tid = 0;
    // The connection the player logged in on, 0 for none.
    int connection = 0;
    std::optional<BotPlayer> bot;

    bool isBot() const { return bot.has_value(); }
};

}  // namespace testpeer
