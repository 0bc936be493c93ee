#pragma once
// The game server of the local peer: a TCP server on 127.0.0.1 that speaks the client's codec from
// the server's side, scripted by tests.
//
// What it sends is a script, run in order on the newest connection (waiting for one when there is
// none): packets built by the reply rows, raw bytes, bytes split into separate writes, a garbage
// header, a stall that holds everything after it until `release`, and a close. What the client
// sends is decoded by the request rows and kept in order of arrival; a responder may answer a
// request as it arrives (its answer joins the end of the script). With the dealer running, every
// request that no responder takes goes to the dealer, whose messages join the script addressed to
// the connection of their player (so a stall holds them too). It runs on a thread of its own;
// tests wait for what they expect with a deadline and never sleep.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/util/Logger.h"
#include "testpeer/Dealer.h"

namespace testpeer {

class GameServer {
public:
    using Responder = std::function<void(GameServer& server, const rdv::Json& request)>;
    // Long enough for a loaded CI machine; a passing test never waits for it.
    static constexpr std::chrono::milliseconds WAIT_LIMIT{10000};

    // Listens on 127.0.0.1 at `port`, or at a port of its choosing for 0.
    explicit GameServer(std::uint16_t port = 0);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::uint16_t port() const { return port_; }

    // The script.
    void send(int cmd, const rdv::Json& values = rdv::Json::object());
    // To one connection (numbered from 1 in order of acceptance); dropped when it has closed.
    void sendTo(int connection, int cmd, const rdv::Json& values);
    void sendBytes(std::vector<std::uint8_t> bytes);
    // The bytes as separate writes, cut before each of the given offsets.
    void sendSplit(const std::vector<std::uint8_t>& bytes, const std::vector<std::size_t>& offsets);
    // Eleven bytes whose magic is not "LW".
    void sendGarbageHeader();
    void stall();
    // Lets the script run past one stall (the next one reached, when none is holding it yet).
    void release();
    // Closes the connection once everything before it has been written.
    void closeConnection();

    // While refused, nothing listens: connection attempts fail at once. Takes effect before it
    // returns.
    void refuseConnections(bool refuse);
    void onRequest(int cmd, Responder responder);
    // What the demo needs to stay connected: a login reply with `ret` 0 and heartbeat answers.
    void answerLoginAndHeartBeat();
    // Starts the dealer (once), which from then on answers the requests no responder takes.
    Dealer& runDealer(DealerSettings settings = {});
    // The running dealer; throws when there is none.
    Dealer& dealer();

    // What arrived, decoded by the request rows, over every connection in order of arrival.
    std::vector<rdv::Json> received() const;
    // A stream from the client that failed to parse; its connection was closed.
    std::vector<std::string> streamErrors() const;
    int connectionCount() const;
    int openConnections() const;

    bool waitForReceived(std::size_t count, std::chrono::milliseconds limit = WAIT_LIMIT);
    bool waitForConnections(int count, std::chrono::milliseconds limit = WAIT_LIMIT);
    bool waitForOpenConnections(int count, std::chrono::milliseconds limit = WAIT_LIMIT);
    // Everything before the first unreleased stall has been written (or the script is empty).
    bool waitUntilSent(std::chrono::milliseconds limit = WAIT_LIMIT);

private:
    struct Action {
        enum class Kind { BYTES, STALL, CLOSE } kind;
        std::vector<std::uint8_t> bytes;
        // The connection it is for; 0 for the newest one.
        int target = 0;
    };
    struct Connection;

    void enqueue(Action action);
    void wake();
    bool openListener();
    void run();
    void pumpScript();
    void flush(Connection& connection);
    void receive(Connection& connection, std::vector<std::pair<int, rdv::Json>>& arrived);
    void closeFinished();
    Connection* current();
    bool allSent() const;
    template <class Pred>
    bool waitFor(std::chrono::milliseconds limit, Pred pred);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Action> script_;
    int releases_ = 0;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<rdv::Json> received_;
    std::vector<std::string> errors_;
    std::map<int, Responder> responders_;
    std::unique_ptr<Dealer> dealer_;
    // Connections closed since the dealer last heard of it.
    std::vector<int> closed_;
    int accepted_ = 0;
    bool refuse_ = false;
    bool listening_ = false;
    bool stop_ = false;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

}  // namespace testpeer
