/*
 * Wraps blocking loopback sockets in two owners: a listener that binds and accepts, and a peer for
 * one accepted connection. Each holds its descriptor in fd_, where -1 means none, and closes it on
 * destruction. Reads turn their limit into one fixed deadline and poll before every recv, so data
 * arriving in small pieces cannot stretch the wait.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {

// Clamped at 0 because poll takes a negative timeout as waiting without end; 0 still picks up data
// that is already there.
int remainingMs(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

LoopbackPeer::~LoopbackPeer() { close(); }

LoopbackPeer& LoopbackPeer::operator=(LoopbackPeer&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak; the other side is then set
        // to -1 so that only one object closes the number.
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool LoopbackPeer::write(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL turns
        // a closed connection into an error return instead of a SIGPIPE that would end the test
        // process.
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::vector<std::uint8_t> LoopbackPeer::read(std::size_t count, std::chrono::milliseconds limit) {
    std::vector<std::uint8_t> out;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (out.size() < count) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) <= 0) break;
        std::uint8_t block[65536];
        // Never asks for more than is still missing, so later bytes stay in the socket for the
        // next read: for a count of 70000 the first call takes at most 65536, and 4464 remain
        // after a full block.
        ssize_t n = ::recv(fd_, block, std::min(sizeof block, count - out.size()), 0);
        // A close or an error ends the read early; the caller gets the bytes so far and has to
        // check the size.
        if (n <= 0) break;
        out.insert(out.end(), block, block + n);
    }
    return out;
}

bool LoopbackPeer::waitForClose(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) <= 0) return false;
        std::uint8_t block[4096];
        ssize_t n = ::recv(fd_, block, sizeof block, 0);
        // 0 is an orderly close and a negative result an error such as a reset; both count as
        // closed.
        if (n <= 0) return true;
    }
}

void LoopbackPeer::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

LoopbackListener::LoopbackListener(bool ipv6, int backlog, int port) {
    fd_ = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_storage storage{};
    socklen_t length;
    if (ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        a->sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a->sin_port = htons(static_cast<uint16_t>(port));
        length = sizeof *a;
    }
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(fd_, backlog) != 0) {
        close();
        return;
    }
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &length);
    // With port 0 the kernel picks the number at bind, so it is read back from the socket.
    port_ = ipv6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port)
                 : ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
}

LoopbackListener::~LoopbackListener() {
    close();
    for (int f : fillers_) ::close(f);
}

LoopbackPeer LoopbackListener::accept(std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return {};
    // A failed accept returns -1, which makes an invalid peer just like the time-out above.
    return LoopbackPeer(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

void LoopbackListener::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::unique_ptr<LoopbackListener> LoopbackListener::makeHanging() {
    auto listener = std::make_unique<LoopbackListener>(false, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(listener->port_));
    // Connections complete into the accept queue until it is full; the first one that does not
    // complete at once shows that the kernel now drops requests to this port.
    for (int i = 0; i < 64; ++i) {
        // Non-blocking, so that connect returns at once even when the queue is full. The listener
        // keeps the socket, since closing it could free the place it holds.
        int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        listener->fillers_.push_back(f);
        if (::connect(f, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) continue;
        pollfd p{f, POLLOUT, 0};
        // Still not writable after 200 ms means the connection is pending; a socket that becomes
        // writable sends the loop on to the next filler.
        if (::poll(&p, 1, 200) == 0) return listener;
    }
    return nullptr;
}

int LoopbackListener::unusedPort() {
    // The port number is copied out before probe is destroyed and gives the port up.
    LoopbackListener probe;
    return probe.port();
}

}  // namespace testsupport
