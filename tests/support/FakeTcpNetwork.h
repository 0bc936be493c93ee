#pragma once
// TCP clients without sockets, for driving connection logic report by report: a test makes an
// attempt succeed or fail, delivers bytes, or closes from the peer's side, and reads what was sent.
// Clients follow the platform's rules (one attempt at a time, close refused while connecting, a
// local close reported at the next poll) and may be destroyed from inside their own reports.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/TcpTransport.h"

namespace testsupport {

class FakeTcpNetwork {
public:
    class Client : public engine::TcpTransport {
    public:
        Client(FakeTcpNetwork& net, std::string host, int port, Handler handler)
            : host(std::move(host)), port(port), net_(&net), handler_(std::move(handler)) {
            net_->live_.push_back(this);
            net_->made_.push_back(this->host + ":" + std::to_string(this->port));
        }
        ~Client() override {
            if (net_) std::erase(net_->live_, this);
        }

        bool connect() override {
            if (state_ != State::Idle) return false;
            state_ = State::Connecting;
            ++attempts;
            report(engine::TcpEvent::Connecting);
            return true;
        }
        engine::SendResult send(std::span<const std::uint8_t> bytes) override {
            if (state_ != State::Connected) return engine::SendResult::Closed;
            sent.emplace_back(bytes.begin(), bytes.end());
            return engine::SendResult::Sent;
        }
        bool close() override {
            if (state_ == State::Connecting) return false;
            if (state_ == State::Connected) {
                state_ = State::Idle;
                closePending_ = true;
                ++localCloses;
            }
            return true;
        }
        bool isConnecting() const override { return state_ == State::Connecting; }
        bool isConnected() const override { return state_ == State::Connected; }

        // ---- the test's side ----
        void succeed() {
            state_ = State::Connected;
            report(engine::TcpEvent::Connected);
        }
        void fail() {
            state_ = State::Idle;
            report(engine::TcpEvent::Failed);
        }
        void peerClose() {
            state_ = State::Idle;
            report(engine::TcpEvent::Closed);
        }
        void deliver(const std::vector<std::uint8_t>& bytes) { report(engine::TcpEvent::Data, bytes); }
        // What a frame's poll reports: a local close.
        void poll() {
            if (!closePending_) return;
            closePending_ = false;
            report(engine::TcpEvent::Closed);
        }

        const std::string host;
        const int port;
        int attempts = 0;
        int localCloses = 0;
        std::vector<std::vector<std::uint8_t>> sent;

    private:
        friend class FakeTcpNetwork;
        enum class State { Idle, Connecting, Connected };
        // Copies the handler first: the report may destroy this client.
        void report(engine::TcpEvent event, std::span<const std::uint8_t> data = {}) {
            Handler handler = handler_;
            if (handler) handler(event, data);
        }

        FakeTcpNetwork* net_;
        Handler handler_;
        State state_ = State::Idle;
        bool closePending_ = false;
    };

    FakeTcpNetwork() = default;
    ~FakeTcpNetwork() {
        for (Client* c : live_) c->net_ = nullptr;
    }
    FakeTcpNetwork(const FakeTcpNetwork&) = delete;
    FakeTcpNetwork& operator=(const FakeTcpNetwork&) = delete;

    template <class Factory>
    Factory factory() {
        return [this](const std::string& host, int port, engine::TcpTransport::Handler handler) {
            return std::unique_ptr<engine::TcpTransport>(std::make_unique<Client>(*this, host, port, std::move(handler)));
        };
    }

    // The newest client still alive, or null.
    Client* last() const { return live_.empty() ? nullptr : live_.back(); }
    const std::vector<Client*>& live() const { return live_; }
    // "host:port" of every client made, in order.
    const std::vector<std::string>& made() const { return made_; }
    // A frame: every live client reports its pending local close.
    void pollAll() {
        auto clients = live_;
        for (Client* c : clients) {
            if (std::find(live_.begin(), live_.end(), c) != live_.end()) c->poll();
        }
    }

private:
    std::vector<Client*> live_;
    std::vector<std::string> made_;
};

}  // namespace testsupport
