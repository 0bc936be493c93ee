#pragma once
// A non-blocking TCP client, polled by the frame loop once a frame; every report reaches its one
// handler from that poll (only Connecting comes at once, from connect itself).
//
// An attempt looks the host up once (IPv4 and IPv6), then tries its addresses in turn: a try that
// the peer refuses is made again after a short pause, so an attempt started while the server is
// restarting still gets through. An attempt that has not connected after CONNECT_TIMEOUT seconds
// of engine time reports Failed. Sends that the system cannot take at once wait in a queue that
// every poll writes on, in order. The handler may call back into the client (send, close,
// connect) or destroy it; the poll notices and stops touching it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/net/TcpTransport.h"

struct addrinfo;

namespace engine {

class TcpClient : public TcpTransport {
public:
    static constexpr double CONNECT_TIMEOUT = 15;
    // Between two tries of one attempt, so that a refusing peer is not hammered every frame.
    static constexpr double RETRY_PAUSE = 0.1;

    // Registers with the current director's frame loop, whose clock measures the time-out.
    TcpClient(std::string host, int port, Handler handler);
    ~TcpClient() override;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    bool connect() override;
    SendResult send(std::span<const std::uint8_t> bytes) override;
    bool close() override;
    bool isConnecting() const override { return state_ == State::Connecting; }
    bool isConnected() const override { return state_ == State::Connected; }

    // What the frame loop runs.
    void poll();

    const std::string& getHost() const { return host_; }
    int getPort() const { return port_; }
    // AF_INET or AF_INET6 of the socket in use or last used; 0 before the first try.
    int getFamily() const { return family_; }
    // Bytes handed to send that the system has not taken yet.
    std::size_t getQueuedBytes() const { return queuedBytes_; }

private:
    enum class State { Idle, Connecting, Connected };
    struct Address;

    void pollConnecting();
    void pollConnected();
    // Starts a non-blocking connect to the next address of the lookup.
    void startTry();
    void endTry();
    void lookUp();
    // Writes queued bytes until the system refuses more; false when the connection broke.
    bool flush();
    void closeSocket();
    void report(TcpEvent event, std::span<const std::uint8_t> data = {});

    std::string host_;
    int port_;
    Handler handler_;
    std::shared_ptr<Clock> clock_;
    // Seen by a poll under way: the handler may destroy the client.
    std::shared_ptr<bool> alive_;

    State state_ = State::Idle;
    int fd_ = -1;
    int family_ = 0;
    std::vector<Address> addresses_;
    std::size_t nextAddress_ = 0;
    double attemptStart_ = 0;
    double nextTryAt_ = 0;
    bool closeReportPending_ = false;
    bool broken_ = false;
    std::deque<std::vector<std::uint8_t>> sendQueue_;
    std::size_t sendOffset_ = 0;  // into the queue's first block
    std::size_t queuedBytes_ = 0;
};

}  // namespace engine
