#pragma once
// The lobby on the headless harness against the local peer: the shell booted with a lobby bridge,
// the backend answered by the peer's lobby commands, a game server on loopback, the player record
// filled as a guest login fills it, and a silent audio engine that records what it is asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/net/GameSocket.h"
#include "app/module/hall/HallController.h"
#include "app/scenes/HallScene.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"
#include "core/utils/PushCenter.h"
#include "engine/audio/SilentAudioEngine.h"
#include "support/BootedApp.h"
#include "support/LobbyBridge.h"
#include "support/NetworkWait.h"
#include "testpeer/GameServer.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/LobbyCommands.h"

namespace hallttest {

using P = rdv::SocketProtocol;
using rdv::Json;

// Counts what the event bus carries for the events a test names.
struct EventCounter {
    std::map<std::string, std::vector<Json>> seen;
    explicit EventCounter(std::initializer_list<std::string_view> events) {
        for (auto name : events)
            rdv::PushCenter::addListener(
                name, [this, name](const Json& e) { seen[std::string(name)].push_back(e); }, this);
    }
    ~EventCounter() { rdv::PushCenter::removeListenersByTag(this); }
    size_t count(const std::string& name) const {
        auto it = seen.find(name);
        return it == seen.end() ? 0 : it->second.size();
    }
};

class LobbyFixture : public ::testing::Test {
protected:
    LobbyFixture() {
        engine::AudioEngine::setInstance(&audio);
        testpeer::LobbyCommands::install(peer);
        testsupport::bootWithLobbyBridge(shell, lobby);
        rdv::poker().HttpService->setDefaultURL(peer.apiUrl());
        auto& p = player();
        p.setUid(1001);
        p.setGid(2004);
        p.setPid(3);
        p.setServerToken("srv-token");
        p.setName("Guest 1001");
        p.setMoney(20000);
        p.setGender(1);
        p.setGameList(Json::array({{{"gameid", 2000}}, {{"gameid", 12000}}}));
        // No address until a test gives one: the chooser's reconnect then has nowhere to go.
        p.setHallIP("");
        server.answerLoginAndHeartBeat();
    }
    ~LobbyFixture() override {
        shell.shutdown();
        engine::AudioEngine::setInstance(nullptr);
    }

    rdv::PlayerManager& player() { return *rdv::qz().PlayerManager; }
    rdv::Const& constants() { return *rdv::qz().Const; }
    testsupport::HeadlessApp& headless() { return shell.headless(); }
    std::string hallAddress() const { return "127.0.0.1:" + std::to_string(server.port()); }

    // Enters the lobby by name, as the login reply does, and lets a frame pass.
    rdv::HallScene& enterLobby() {
        rdv::poker().enterScene("app.scenes.HallScene");
        headless().runFrames(1);
        auto* hall = dynamic_cast<rdv::HallScene*>(headless().scene().get());
        EXPECT_NE(hall, nullptr);
        return *hall;
    }
    rdv::HallScene& hall() { return *dynamic_cast<rdv::HallScene*>(headless().scene().get()); }
    rdv::HallController& controller() { return hall().getController(); }

    bool waitUntil(const std::function<bool()>& done) { return testsupport::runFramesUntil(headless(), done); }
    // Every backend request answered and handled.
    bool settle() {
        return waitUntil([] { return rdv::poker().HttpService->getPendingCount() == 0; });
    }
    // Connected and logged in on the game server.
    bool loggedIn() {
        return waitUntil([this] { return rdv::qz().socket.GameSocket->isConnected() && !requests(P::CLI_LOGIN).empty(); });
    }
    std::vector<Json> requests(int cmd) const {
        std::vector<Json> out;
        for (auto& r : server.received())
            if (r["cmd"] == cmd) out.push_back(r);
        return out;
    }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (auto& r : peer.received())
            if (r.path == testpeer::HttpPeer::API_PATH) out.push_back(r.field("cmd"));
        return out;
    }
    size_t posted(const std::string& cmd) const { return peer.receivedCommand(cmd).size(); }
    Json paramOf(const std::string& cmd) const {
        auto got = peer.receivedCommand(cmd);
        return got.empty() ? Json() : rdv::json::decode(got.back().field("param"));
    }
    // The popup on top of the stack, or null.
    template <class T>
    std::shared_ptr<T> topPopup() {
        const auto& stack = rdv::qz().PopupManager->getPopups();
        if (stack.empty()) return nullptr;
        return std::dynamic_pointer_cast<T>(stack.back().popup);
    }
    int musicStarts() const {
        int n = 0;
        for (auto& call : audio.calls) n += call.rfind("playMusic sounds/common/lobby.ogg", 0) == 0;
        return n;
    }
    int effectPlays(const std::string& file) const {
        int n = 0;
        for (auto& call : audio.calls) n += call.rfind("playEffect " + file, 0) == 0;
        return n;
    }

    engine::SilentAudioEngine audio;
    testpeer::HttpPeer peer;
    testpeer::GameServer server;
    std::shared_ptr<testsupport::LobbyScript> lobby = std::make_shared<testsupport::LobbyScript>();
    testsupport::BootedApp shell{"linux", false};
};

}  // namespace hallttest
