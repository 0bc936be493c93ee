#include "testpeer/DealerSettings.h"

namespace testpeer {

std::vector<LevelSettings> DealerSettings::defaultLevels() {
    // The usual limits of the game: a chaal of at most 128 boots, a pot of at most 1024.
    auto level = [](int gameId, int level, std::int64_t boot) {
        return LevelSettings{.gameId = gameId, .level = level, .boot = boot, .minMoney = boot * 10,
                             .maxMoney = 0, .maxBlindCount = 4, .chaalLimit = boot * 128,
                             .potLimit = boot * 1024};
    };
    return {
        level(CHIP_GAME, 2001, 100),    level(CHIP_GAME, 2002, 1000),  level(CHIP_GAME, 2003, 10000),
        level(GOLD_GAME, 12001, 100),   level(GOLD_GAME, 12002, 500),  level(GOLD_GAME, 12003, 2000),
    };
}

}  // namespace testpeer
