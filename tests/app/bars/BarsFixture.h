#pragma once
// The lobby's bars and the gold-room list on the headless harness against the local peer: the
// shell booted with a bridge that records the web pages and shares asked of it, the backend
// answered by the peer (the bars' commands and a room list of the gold game), a game server on
// loopback, and the player record filled as a guest login fills it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/net/GameSocket.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "support/ScriptedBridge.h"
#include "testpeer/GameServer.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/LobbyBarsCommands.h"

namespace barstest {

using rdv::Json;
using P = rdv::SocketProtocol;

struct BarsScript {
    struct WebPage {
        std::string address, type, title;
    };
    std::vector<WebPage> pages;
    std::vector<std::pair<std::string, std::string>> shares;
};

class BarsBridge : public testsupport::ScriptedBridge {
public:
    BarsBridge(std::shared_ptr<testsupport::BridgeScript> script, std::shared_ptr<BarsScript> bars)
        : ScriptedBridge(std::move(script)), bars_(std::move(bars)) {}

    void openURL(const std::string& address, const std::string& type, const std::string& title) override {
        bars_->pages.push_back({address, type, title});
    }
    void socialShare(const std::string& title, const std::string& message) override {
        bars_->shares.emplace_back(title, message);
    }

private:
    std::shared_ptr<BarsScript> bars_;
};

// Gold levels as the backend sends them: level, least_take, people, baseChip by position.
inline Json goldMap() { return {{"level", 1}, {"least_take", 2}, {"people", 3}, {"baseChip", 4}}; }
inline Json roomListOf(Json goldRows) {
    return {{"list", {{"2000", Json::array()}, {"12000", std::move(goldRows)}}}, {"map", goldMap()}};
}

class BarsFixture : public ::testing::Test {
protected:
    BarsFixture() {
        testpeer::LobbyBarsCommands::install(peer);
        peer.setReply("User-info", testpeer::HttpPeer::Reply::error(500));
        auto script = std::shared_ptr<testsupport::BridgeScript>(std::shared_ptr<void>(), &shell.bridge());
        rdv::Qz::nativeBridgeFactory = [script, bars = bars] { return std::make_unique<BarsBridge>(script, bars); };
        shell.boot();
        rdv::poker().HttpService->setDefaultURL(peer.apiUrl());
        auto& p = player();
        p.setUid(1001);
        p.setGid(2004);
        p.setToken("tok1001");
        p.setServerToken("srv-token");
        p.setName("Guest 1001");
        p.setGender(1);
        server.answerLoginAndHeartBeat();
    }
    ~BarsFixture() override {
        shell.shutdown();
        rdv::Qz::nativeBridgeFactory = nullptr;
    }

    rdv::PlayerManager& player() { return *rdv::qz().PlayerManager; }
    testsupport::HeadlessApp& headless() { return shell.headless(); }

    void storeRoomList(const Json& info) {
        rdv::qz().GameState->putString(rdv::Const::KEY_ROOM_LIST_INFO, rdv::json::encode(info));
    }
    // The game link's address: the loopback game server.
    void pointAtServer() { pointAt(server); }
    void pointAt(const testpeer::GameServer& game) {
        rdv::qz().Const->IP = "127.0.0.1";
        rdv::qz().Const->PORT = std::to_string(game.port());
    }
    void enter(const char* module) {
        rdv::poker().enterScene(module);
        headless().runFrames(1);
    }

    bool waitUntil(const std::function<bool()>& done) { return testsupport::runFramesUntil(headless(), done); }
    bool settle() {
        return waitUntil([] { return rdv::poker().HttpService->getPendingCount() == 0; });
    }
    bool loggedIn() {
        return waitUntil(
            [this] { return rdv::qz().socket.GameSocket->isConnected() && !requests(P::CLI_LOGIN).empty(); });
    }
    std::vector<Json> requests(int cmd) const {
        std::vector<Json> out;
        for (auto& r : server.received())
            if (r["cmd"] == cmd) out.push_back(r);
        return out;
    }
    size_t posted(const std::string& cmd) const { return peer.receivedCommand(cmd).size(); }
    Json paramOf(const std::string& cmd) const {
        auto got = peer.receivedCommand(cmd);
        return got.empty() ? Json() : rdv::json::decode(got.back().field("param"));
    }

    testpeer::HttpPeer peer;
    testpeer::GameServer server;
    std::shared_ptr<BarsScript> bars = std::make_shared<BarsScript>();
    testsupport::BootedApp shell{"linux", false};
};

}  // namespace barstest
