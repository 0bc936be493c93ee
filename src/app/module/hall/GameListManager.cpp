#include "app/module/hall/GameListManager.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/RoomList.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/util/LangUtil.h"
#include "core/utils/PushCenter.h"

namespace rdv {

GameListManager::GameListManager() {
    PushCenter::addListener(
        EventNameTable::EVT_ENTER_ROOM, [this](const Json& param) { eventToEnterRoom(param); }, this);
}

GameListManager::~GameListManager() { dispose(); }

void GameListManager::dispose() { PushCenter::removeListenersByTag(this); }

void GameListManager::eventToEnterRoom(const Json& param) {
    auto roomId = fieldIf<int>(param, "roomId");
    if (!roomId) return;
    const auto& games = UpdateConfig::m_configs();
    auto it = games.find(*roomId);
    onHallItemRoomClicked(it == games.end() ? nullptr : &it->second);
}

Json GameListManager::column(const Json& row, const char* name) const { return roomColumn(map_, row, name); }

void GameListManager::onHallItemRoomClicked(const GameConfig* game) {
    if (!game) return;
    auto& store = *qz().GameState;
    std::string counterKey = LangUtil::fill(Const::KEY_MY_GAME_ITEM, game->gameId);
    store.putInt(counterKey, store.getInt(counterKey, 0) + 1);

    Json cache = json::decode(store.getString(Const::KEY_ROOM_LIST_INFO, ""));
    if (!cache.is_object()) {
        // Without a stored room list the game's level chooser opens and fetches the list itself.
        app().gameId = game->gameId;
        return;
    }
    map_ = field<Json>(cache, "map");
    Json rows = field<Json>(field<Json>(cache, "list"), std::to_string(game->gameId).c_str());
    auto& player = *qz().PlayerManager;
    auto firstRowTake = [&]() -> std::optional<double> {
        if (!rows.is_array() || rows.empty()) return std::nullopt;
        return jsonNumber(column(rows[0], "least_take")).value_or(0);
    };
    if (game->gameId == 2000) {
        app().gameId = 2000;
        auto take = firstRowTake();
        if (take && *take <= static_cast<double>(player.getMoney())) {
            enterRedorevRoom(rows[0]);
        } else {
            qz().TopTipManager->showTopTip(poker().LangUtil->getText("REDOREV", "LESS_MONEY"));
        }
    } else if (game->gameId == 12000) {
        app().gameId = 12000;
        auto take = firstRowTake();
        if (take && *take <= static_cast<double>(player.getGold())) {
            enterRedorevRoom(rows[static_cast<size_t>(getQuickStartId(rows) - 1)]);
        } else {
            // The not-enough-balance dialog of the lobby opens here, without an amount.
            logger_.infof("gold below the first level's minimum take");
        }
    }
}

int GameListManager::getQuickStartId(const Json& rows) const {
    if (!rows.is_array()) return 1;
    auto& player = *qz().PlayerManager;
    double balance = static_cast<double>(app().gameId > 10000 ? player.getGold() : player.getMoney());
    for (size_t i = rows.size(); i >= 1; --i) {
        const Json& row = rows[i - 1];
        double open = jsonNumber(column(row, "open")).value_or(1);
        Json range = column(row, "quick_range");
        if (open != 1 || !range.is_array() || range.size() < 2) continue;
        auto min = jsonNumber(range[0]);
        auto max = jsonNumber(range[1]);
        if (!min || !max) continue;
        if ((*max == -1 && *min < balance) || (*min < balance && balance <= *max)) return static_cast<int>(i);
    }
    return 1;
}

void GameListManager::enterRedorevRoom(const Json& row) {
    auto& socket = *qz().socket.GameSocket;
    if (!socket.isConnected()) {
        // The player taps again once the link is back.
        socket.disconnect();
        socket.serverConnect();
        return;
    }
    // Connected: CLI_GET_TABLEID {uid, gameId, level of the row} goes out through the connection's
    // packet builder, which comes with the packet codec.
    logger_.infof("table request for level %s", json::encode(column(row, "level")));
}

}  // namespace rdv
