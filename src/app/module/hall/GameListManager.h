#pragma once
// The lobby's game list: it opens the level chooser of the chip game while the lobby is built, and
// while the lobby scene exists it turns EVT_ENTER_ROOM into the quick start of a game: a room level
// is picked from the stored room list and the player's balance, and the table request goes out, or
// the player is told the balance is too low.
#include <optional>

#include "core/util/Json.h"
#include "core/util/Logger.h"
#include "update/UpdateConfig.h"

namespace rdv {

struct HallContext;

class GameListManager {
public:
    // The game every lobby opens on, and the game a quick start without a named game takes: the
    // first of the game table.
    static constexpr int CHIP_GAME = 2000;
    static constexpr int GOLD_GAME = 12000;

    // Listens to EVT_ENTER_ROOM, tagged with the manager.
    GameListManager();
    ~GameListManager();
    GameListManager(const GameListManager&) = delete;
    GameListManager& operator=(const GameListManager&) = delete;

    // Set by the controller's export.
    const HallContext* ctx = nullptr;

    // The game list draws nothing of its own.
    void createNodes() {}
    // Opens the level chooser of the chip game.
    void initGameList();
    // Counts the opening and opens the game's level chooser; nothing for a game without an entry.
    void onHallConfigClicked(const GameConfig* game);
    // A record with roomId (a game id, number or numeric text) starts that game's quick start; a
    // record without one starts the first game's; an id without an entry does nothing.
    void eventToEnterRoom(const Json& param);
    // The quick start of a game of the game table; nothing without an entry.
    void onHallItemRoomClicked(const GameConfig* game);
    // The row (from 1) the gold game's quick start takes: from the last row to the first, the
    // first open row whose quick_range holds the balance (min exclusive, max inclusive, max -1
    // unbounded); 1 when none does.
    int getQuickStartId(const Json& rows) const;
    // The table request for a row of the current game (app's gameId).
    void enterRedorevRoom(const Json& row);
    // The intro of the game list's layer, whose children (none so far) start faded and small.
    void resetPosition(bool isNeedAnim);
    void playItemInAnim();
    void dispose();

    // The room-list map at the latest quick start.
    const Json& getMap() const { return map_; }

    // The game table's entry of a game id; null for a game the lobby does not know.
    static const GameConfig* gameEntry(int gameId);
    // Asks the game server for a table of the game at a room level. While the link is down it is
    // closed and opened again instead, and nothing is sent: the player taps again once it is back.
    static void requestTable(int gameId, const Json& level);

private:
    // A row's column through the map of the latest quick start.
    Json column(const Json& row, const char* name) const;

    Json map_;
    Logger logger_{"GameListManager"};
};

}  // namespace rdv
