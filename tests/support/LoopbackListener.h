#pragma once
// Plain TCP ends on the loopback interface for tests of the client's transport: a listener, the
// accepted peer, a port that nobody listens on, and a listener whose queue is full so that further
// attempts hang as they would against an unreachable server. Waits are bounded in wall time; they
// only cover the moment the kernel needs to move bytes between the two ends.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

using namespace std::chrono_literals;

class LoopbackPeer {
public:
    LoopbackPeer() = default;
    explicit LoopbackPeer(int fd) : fd_(fd) {}
    ~LoopbackPeer();
    LoopbackPeer(LoopbackPeer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LoopbackPeer& operator=(LoopbackPeer&& other) noexcept;
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    bool valid() const { return fd_ >= 0; }
    // Writes all of it (blocking).
    bool write(const std::vector<std::uint8_t>& bytes);
    bool write(const std::string& text) { return write(std::vector<std::uint8_t>(text.begin(), text.end())); }
    // Reads until `count` bytes came or the limit passed.
    std::vector<std::uint8_t> read(std::size_t count, std::chrono::milliseconds limit = 5000ms);
    // True once the other end has closed (reading whatever is still in the way).
    bool waitForClose(std::chrono::milliseconds limit = 5000ms);
    void close();

private:
    int fd_ = -1;
};

class LoopbackListener {
public:
    // On 127.0.0.1, or on ::1 with ipv6 (valid() is false where the machine has no ::1), at the
    // given port or at one the system chooses.
    explicit LoopbackListener(bool ipv6 = false, int backlog = 16, int port = 0);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool valid() const { return fd_ >= 0; }
    int port() const { return port_; }
    // The next connection, or an invalid peer when none came within the limit.
    LoopbackPeer accept(std::chrono::milliseconds limit = 5000ms);
    // Stops listening; attempts to the port are refused from now on.
    void close();

    // A listener that never accepts and whose queue is already full: the kernel drops further
    // connection requests, so an attempt to it stays under way until its own time-out.
    static std::unique_ptr<LoopbackListener> makeHanging();
    // A port on 127.0.0.1 that nobody listens on (it was free a moment ago).
    static int unusedPort();

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

}  // namespace testsupport
