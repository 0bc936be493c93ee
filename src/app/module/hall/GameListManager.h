#pragma once
// The lobby's game list: while the lobby scene exists it turns EVT_ENTER_ROOM into the quick start
// of a game: a room level is picked from the stored room list and the player's balance, and the
// table request goes out. So far the level chooser and the not-enough-balance dialog, which the
// quick start may open, are not there: those branches stop where they would open them.
#include <optional>

#include "core/util/Json.h"
#include "core/util/Logger.h"
#include "update/UpdateConfig.h"

namespace rdv {

class GameListManager {
public:
    // Listens to EVT_ENTER_ROOM, tagged with the manager.
    GameListManager();
    ~GameListManager();
    GameListManager(const GameListManager&) = delete;
    GameListManager& operator=(const GameListManager&) = delete;

    // A record with roomId (a game id) starts that game's quick start; without roomId, nothing.
    void eventToEnterRoom(const Json& param);
    // The quick start of a game of the game table; nothing without an entry.
    void onHallItemRoomClicked(const GameConfig* game);
    // The row (from 1) the gold game's quick start takes: from the last row to the first, the
    // first open row whose quick_range holds the balance (min exclusive, max inclusive, max -1
    // unbounded); 1 when none does.
    int getQuickStartId(const Json& rows) const;
    // The table request for a row; while the connection is down it is reopened instead.
    void enterRedorevRoom(const Json& row);
    void dispose();

    // The room-list map at the latest quick start.
    const Json& getMap() const { return map_; }

private:
    // A row's column through the map of the latest quick start.
    Json column(const Json& row, const char* name) const;

    Json map_;
    Logger logger_{"GameListManager"};
};

}  // namespace rdv
