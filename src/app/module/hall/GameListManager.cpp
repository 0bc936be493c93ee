/*
 * Opens a game's level chooser or takes the player straight to a table. An EVT_ENTER_ROOM record
 * is resolved to an entry of the game table, and onHallItemRoomClicked then reads the stored room
 * list, compares the balance with the lowest level's minimum and sends the table request for a
 * row. Two pieces of state must be set before a row is used: map_, through which its columns are
 * read, and the app's gameId, which the request carries.
 */
#include "app/module/hall/GameListManager.h"

#include "app/common/MoneyUtil.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/net/GameSocket.h"
#include "app/common/RoomList.h"
#include "app/module/hall/HallContext.h"
#include "app/popup/PopupKit.h"
#include "app/popup/RoomListNoMoneyPopup.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/util/LangUtil.h"
#include "core/utils/PushCenter.h"
#include "engine/Actions.h"

namespace rdv {

namespace {

// Keeps one counter per game id; a game without one starts from 0, so its first opening stores 1.
void countOpening(int gameId) {
    auto& store = *qz().GameState;
    std::string counterKey = LangUtil::fill(Const::KEY_MY_GAME_ITEM, gameId);
    store.putInt(counterKey, store.getInt(counterKey, 0) + 1);
}

}  // namespace

GameListManager::GameListManager() {
    PushCenter::addListener(
        EventNameTable::EVT_ENTER_ROOM, [this](const Json& param) { eventToEnterRoom(param); }, this);
}

// The listener holds a bare `this`, so it must be gone before the manager is.
GameListManager::~GameListManager() { dispose(); }

void GameListManager::dispose() { PushCenter::removeListenersByTag(this); }

// The pointer leads into the game table itself and is meant for use at once, not for keeping.
const GameConfig* GameListManager::gameEntry(int gameId) {
    const auto& games = UpdateConfig::m_configs();
    auto it = games.find(gameId);
    return it == games.end() ? nullptr : &it->second;
}

void GameListManager::initGameList() { onHallConfigClicked(gameEntry(CHIP_GAME)); }

void GameListManager::onHallConfigClicked(const GameConfig* game) {
    if (!game) return;
    countOpening(game->gameId);
    app().gameId = game->gameId;
    if (ctx) ctx->enterLobby(game->gameId);
}

void GameListManager::eventToEnterRoom(const Json& param) {
    if (!hasField(param, "roomId")) {
        // No game named: the first game of the list.
        const auto& games = UpdateConfig::m_configs();
        if (!games.empty()) onHallItemRoomClicked(&games.begin()->second);
        return;
    }
    auto roomId = fieldIf<double>(param, "roomId");
    // A roomId that cannot be read as a number starts nothing, unlike a missing one, which starts
    // the first game.
    if (!roomId) return;
    onHallItemRoomClicked(gameEntry(static_cast<int>(*roomId)));
}

Json GameListManager::column(const Json& row, const char* name) const { return roomColumn(map_, row, name); }

void GameListManager::onHallItemRoomClicked(const GameConfig* game) {
    if (!game) return;
    // Counted before any check, so a try that ends for lack of money counts too. The path without
    // a room list calls enterLobby directly, as onHallConfigClicked would count the opening again.
    countOpening(game->gameId);

    Json cache = json::decode(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO, ""));
    if (!cache.is_object()) {
        // Without a stored room list the game's level chooser opens and fetches the list itself.
        app().gameId = game->gameId;
        if (ctx) ctx->enterLobby(game->gameId);
        return;
    }
    // Must be set before the first column() call below, which looks names up through it.
    map_ = field<Json>(cache, "map");
    Json rows = field<Json>(field<Json>(cache, "list"), std::to_string(game->gameId).c_str());
    auto& player = *qz().PlayerManager;
    // Both games ask only for the first (lowest) level's minimum.
    auto firstRowTake = [&]() -> std::optional<double> {
        // Without rows there is no minimum, and both games then end in their notice about too
        // little money.
        if (!rows.is_array() || rows.empty()) return std::nullopt;
        return jsonNumber(column(rows[0], "least_take")).value_or(0);
    };
    if (game->gameId == CHIP_GAME) {
        app().gameId = CHIP_GAME;
        auto take = firstRowTake();
        if (take && *take <= static_cast<double>(player.getMoney())) {
            enterRedorevRoom(rows[0]);
        } else {
            PopupKit::showTip("REDOREV", "LESS_MONEY");
        }
    } else if (game->gameId == GOLD_GAME) {
        app().gameId = GOLD_GAME;
        auto take = firstRowTake();
        if (take && *take <= static_cast<double>(player.getGold())) {
            // The row number counts from 1 and is at least 1, and the rows are not empty once take
            // has a value, so the index stays in range.
            enterRedorevRoom(rows[static_cast<size_t>(getQuickStartId(rows) - 1)]);
        } else {
            std::make_shared<RoomListNoMoneyPopup>(RoomListNoMoneyPopup::HallType)->show();
        }
    }
}

int GameListManager::getQuickStartId(const Json& rows) const {
    if (!rows.is_array()) return 1;
    auto& player = *qz().PlayerManager;
    double balance = static_cast<double>(MoneyUtil::isGoldGame() ? player.getGold() : player.getMoney());
    // Counting from size() down to 1 lets the unsigned index end at 0 without wrapping.
    for (size_t i = rows.size(); i >= 1; --i) {
        const Json& row = rows[i - 1];
        // A row without a readable open value counts as open.
        double open = jsonNumber(column(row, "open")).value_or(1);
        Json range = column(row, "quick_range");
        if (open != 1 || !range.is_array() || range.size() < 2) continue;
        auto min = jsonNumber(range[0]);
        auto max = jsonNumber(range[1]);
        if (!min || !max) continue;
        // With a balance of 5000 and the ranges [0, 1000], [1000, 5000] and [5000, -1], the last
        // row fails because 5000 is not above its minimum, and row 2 is returned.
        if ((*max == -1 && *min < balance) || (*min < balance && balance <= *max)) return static_cast<int>(i);
    }
    return 1;
}

void GameListManager::enterRedorevRoom(const Json& row) { requestTable(app().gameId, column(row, "level")); }

void GameListManager::requestTable(int gameId, const Json& level) {
    auto& socket = *qz().socket.GameSocket;
    if (!socket.isConnected()) {
        socket.disconnect();
        socket.serverConnect();
        return;
    }
    // A level that gives no number goes out as 0.
    socket.send(socket.createPacketBuilder(SocketProtocol::CLI_GET_TABLEID)
                    .setParameter("uid", qz().PlayerManager->getUid())
                    .setParameter("gameId", gameId)
                    .setParameter("level", static_cast<long long>(jsonNumber(level).value_or(0)))
                    .build());
}

void GameListManager::resetPosition(bool isNeedAnim) {
    if (!ctx || !ctx->layers.gameListNode) return;
    for (const auto& child : ctx->layers.gameListNode->getChildren()) {
        // 102 is 40% of full opacity, the same start as in playItemInAnim.
        child->setOpacity(isNeedAnim ? 102 : 255);
        child->setScale(isNeedAnim ? 0.8f : 1.f);
    }
}

void GameListManager::playItemInAnim() {
    if (!ctx || !ctx->layers.gameListNode) return;
    for (const auto& child : ctx->layers.gameListNode->getChildren()) {
        child->setOpacity(102);
        child->setScale(0.8f);
        // Both run at once, so a child reaches full size before it is fully opaque.
        child->runAction(engine::Spawn::create({engine::FadeIn::create(0.4f), engine::ScaleTo::create(0.25f, 1)}));
    }
}

}  // namespace rdv
