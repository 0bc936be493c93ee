#pragma once
// The booted app at a table: the room scene entered for a game and a table, the player's uid set,
// the table's process-wide flags and model back at their start. Messages are handed to the room
// as the connection publishes them (`receive`, then the dispatch loop's passes) or straight to
// their row of the dispatch table (`handle`).
#include <initializer_list>
#include <memory>
#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/SocketBase.h"
#include "core/utils/PushCenter.h"
#include "RoomPackets.h"
#include "support/BootedApp.h"

namespace roomtest {

constexpr const char* ROOM_SCENE = "app.module.redorevroom.RedorevRoomScene";

struct RoomFixture {
    testsupport::BootedApp shell;
    rdv::RedorevRoomScene* room = nullptr;

    explicit RoomFixture(int gameId = 2000, int tid = 8) {
        rdv::qz().PlayerManager->setUid(ME);
        rdv::app().gameId = gameId;
        rdv::app().tid = tid;
        rdv::RedorevConst::isMeInGames = false;
        rdv::RedorevConst::isFinalGame = true;
        rdv::RoomInfo::getInstance().reset();
        enterRoom();
    }

    void enterRoom() {
        rdv::poker().enterScene(ROOM_SCENE);
        shell.headless().runFrames(1);
        room = dynamic_cast<rdv::RedorevRoomScene*>(shell.headless().scene().get());
    }

    rdv::RedorevRoomController& controller() { return room->getController(); }
    const rdv::RoomContext& ctx() { return controller().ctx(); }
    rdv::SeatManager& seats() { return *ctx().seatManager; }
    rdv::RoomInfo& model() { return rdv::RoomInfo::getInstance(); }

    void receive(const rdv::Json& message) { rdv::PushCenter::pushEvent(rdv::SocketBase::EVT_PACKET_RECEIVED, message); }
    void handle(const rdv::Json& message) { controller().processPacket_(message); }
    // Passes of the dispatch loop, run by hand.
    void passes(int n) {
        for (int i = 0; i < n; ++i) controller().onEnterFrame_();
    }

    // The table login reply of a table where these players sit (ret 0, no hand running).
    // The players as a list whatever their number: a braced single record would be the record
    // itself with one compiler and a list of it with another.
    void logIn(std::initializer_list<rdv::Json> players, rdv::Json extra = rdv::Json::object()) {
        rdv::Json list = rdv::Json::array();
        for (const auto& p : players) list.push_back(p);
        logInWith(std::move(list), std::move(extra));
    }
    // The players already made as a list.
    void logInWith(rdv::Json players, rdv::Json extra = rdv::Json::object()) {
        rdv::Json reply = {{"ret", 0},    {"tid", rdv::app().tid}, {"level", 2001}, {"state", 0},
                           {"smallbet", 100}, {"dSeatId", 0},     {"maxBlindCount", 4},
                           {"potLimit", 102400}, {"chaalLimit", 12800}};
        reply["players"] = std::move(players);
        for (const auto& [key, value] : extra.items()) reply[key] = value;
        handle(packet(rdv::SocketProtocol::SVR_REDOREV_LOGIN_ROOM, reply));
    }
};

}  // namespace roomtest
