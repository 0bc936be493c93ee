#pragma once
// The booted app against the local peer's dealer over loopback, logged in as the test player: the
// road from the lobby to a seat at a chip table, and what the dealer has received on the way.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "RoomFixture.h"
#include "support/NetworkWait.h"
#include "testpeer/GameServer.h"
#include "app/net/GameSocket.h"

namespace roomtest {

struct PeerRoad {
    static constexpr int CHIP_LEVEL = 2001;

    testsupport::BootedApp shell;
    testpeer::GameServer peer;
    testpeer::Dealer& dealer;

    PeerRoad() : dealer(peer.runDealer(settings())) {
        auto& player = *rdv::qz().PlayerManager;
        player.setUid(ME);
        player.setServerToken("srv-token");
        player.setHallIP("127.0.0.1:" + std::to_string(peer.port()));
        rdv::RedorevConst::isMeInGames = false;
    }

    static testpeer::DealerSettings settings() {
        testpeer::DealerSettings s;
        s.countdownSeconds = 5;
        s.dealSeconds = 3;
        s.botThinkSeconds = 1;
        return s;
    }

    testsupport::HeadlessApp& app() { return shell.headless(); }
    rdv::RedorevRoomScene* room() { return dynamic_cast<rdv::RedorevRoomScene*>(app().scene().get()); }

    // How long a wait on the peer may take in real time before it gives up. Generous: a wait that
    // succeeds ends as soon as its event has come, so only a failing test ever waits this long,
    // and a loaded machine must not turn a slow reply into a failure.
    static constexpr std::chrono::seconds PEER_BOUND{60};

    // Frames without engine time until the network has brought what is awaited.
    bool until(const std::function<bool()>& done) { return testsupport::runFramesUntil(app(), done, PEER_BOUND); }
    // What the room has queued is handled: its loop runs on engine time. Engine time moves only
    // while the room holds messages to hand out (or no room runs, as on the way between scenes),
    // so however long the network takes to bring them, the table's own clocks (turn rings,
    // dialogs, delays) see the same time pass.
    bool dispatched(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + PEER_BOUND;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            app().director().mainLoop();
            if (done()) return true;
            if (!room() || !room()->getController().packetQueue().packets().empty()) {
                app().runFrames(1);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }
    // What follows on engine time alone (a dialog closing, a banner going), frame by frame, within
    // `seconds` of it.
    bool played(const std::function<bool()>& done, double seconds = 5) {
        for (double t = 0; !done(); t += testsupport::HeadlessApp::FRAME) {
            if (t > seconds) return false;
            app().runFrames(1);
        }
        return true;
    }
    std::vector<rdv::Json> received(int cmd) const {
        std::vector<rdv::Json> out;
        for (const auto& r : peer.received())
            if (r.value("cmd", 0) == cmd) out.push_back(r);
        return out;
    }
    std::vector<rdv::Json> sentToMe(int cmd) const {
        std::vector<rdv::Json> out;
        for (const auto& s : dealer.sentTo(static_cast<int>(ME)))
            if (s.cmd == cmd) out.push_back(s.values);
        return out;
    }

    // From the lobby to the seat the dealer gives at a chip table. False when a step never came.
    bool seatAtChipTable() { return seatAt(2000, CHIP_LEVEL); }
    // The same at a table of any game and level.
    bool seatAt(int gameId, int level) {
        using P = rdv::SocketProtocol;
        rdv::poker().enterScene("app.scenes.HallScene");
        auto& socket = *rdv::qz().socket.GameSocket;
        if (!until([&] { return socket.isConnected() && !received(P::CLI_LOGIN).empty(); })) return false;
        socket.send(socket.createPacketBuilder(P::CLI_GET_TABLEID)
                        .setParameter("uid", ME)
                        .setParameter("gameId", gameId)
                        .setParameter("level", level)
                        .build());
        if (!until([&] { return !received(P::CLI_REDOREV_LOGIN_ROOM).empty(); }) || !room()) return false;
        return dispatched([] { return rdv::RoomInfo::getInstance().getMSeatId() >= 0; });
    }
};

}  // namespace roomtest
