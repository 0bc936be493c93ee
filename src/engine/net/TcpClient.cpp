#include "engine/net/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Director.h"

namespace engine {

struct TcpClient::Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = 0;
};

namespace {

// Enough for a frame's worth of table traffic in one read; more simply takes another read.
constexpr std::size_t READ_BLOCK = 64 * 1024;

}  // namespace

TcpClient::TcpClient(std::string host, int port, Handler handler)
    : host_(std::move(host)),
      port_(port),
      handler_(std::move(handler)),
      alive_(std::make_shared<bool>(true)) {
    Director* director = Director::getInstance();
    clock_ = director->getClockShared();
    director->addFramePoller(this, [this] { poll(); });
}

TcpClient::~TcpClient() {
    *alive_ = false;
    closeSocket();
    if (Director* director = Director::peekInstance()) director->removeFramePoller(this);
}

bool TcpClient::connect() {
    if (state_ != State::Idle) return false;
    state_ = State::Connecting;
    attemptStart_ = clock_->now();
    lookUp();
    startTry();
    report(TcpEvent::Connecting);
    return true;
}

SendResult TcpClient::send(std::span<const std::uint8_t> bytes) {
    if (state_ != State::Connected || broken_) return SendResult::Closed;
    if (bytes.empty()) return sendQueue_.empty() ? SendResult::Sent : SendResult::Queued;
    // Bytes must leave in the order they were handed over: with a queue standing, join it.
    sendQueue_.emplace_back(bytes.begin(), bytes.end());
    queuedBytes_ += bytes.size();
    if (!flush()) return SendResult::Closed;
    return sendQueue_.empty() ? SendResult::Sent : SendResult::Queued;
}

bool TcpClient::close() {
    if (state_ == State::Connecting) return false;
    if (state_ == State::Connected) {
        closeSocket();
        state_ = State::Idle;
        closeReportPending_ = true;
    }
    return true;
}

void TcpClient::poll() {
    auto alive = alive_;
    if (closeReportPending_) {
        closeReportPending_ = false;
        report(TcpEvent::Closed);
        if (!*alive) return;
    }
    if (state_ == State::Connecting) {
        pollConnecting();
    } else if (state_ == State::Connected) {
        pollConnected();
    }
}

void TcpClient::pollConnecting() {
    const double now = clock_->now();
    if (fd_ >= 0) {
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 0) > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
            if (error == 0 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP))) {
                state_ = State::Connected;
                broken_ = false;
                report(TcpEvent::Connected);
                return;
            }
            // Refused or unreachable: this address is done for this try.
            endTry();
            nextTryAt_ = now + RETRY_PAUSE;
        }
    }
    if (now - attemptStart_ >= CONNECT_TIMEOUT) {
        endTry();
        state_ = State::Idle;
        report(TcpEvent::Failed);
        return;
    }
    if (fd_ < 0 && now >= nextTryAt_) startTry();
}

void TcpClient::pollConnected() {
    auto alive = alive_;
    bool peerGone = broken_ || !flush();
    std::vector<std::uint8_t> chunk;
    while (!peerGone) {
        const std::size_t used = chunk.size();
        chunk.resize(used + READ_BLOCK);
        const ssize_t n = ::recv(fd_, chunk.data() + used, READ_BLOCK, MSG_DONTWAIT);
        if (n > 0) {
            chunk.resize(used + static_cast<std::size_t>(n));
            continue;
        }
        chunk.resize(used);
        if (n == 0) {
            peerGone = true;
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            peerGone = true;  // reset by the peer, or the like
        }
        break;
    }
    if (!chunk.empty()) {
        report(TcpEvent::Data, chunk);
        // The handler may have closed the client (its Closed comes at the next poll), started a
        // new attempt on it or destroyed it; this poll's close belongs to the old connection.
        if (!*alive || state_ != State::Connected) return;
    }
    if (peerGone) {
        closeSocket();
        state_ = State::Idle;
        report(TcpEvent::Closed);
    }
}

void TcpClient::lookUp() {
    addresses_.clear();
    nextAddress_ = 0;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port_);
    if (::getaddrinfo(host_.c_str(), service.c_str(), &hints, &found) != 0) return;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        Address address;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        address.family = a->ai_family;
        addresses_.push_back(address);
    }
    ::freeaddrinfo(found);
}

void TcpClient::startTry() {
    // A name that did not resolve is not asked again during this attempt: the lookup blocks the
    // frame loop, and a resolver that is down would do so at every try. The attempt runs out.
    if (addresses_.empty()) return;
    const Address& address = addresses_[nextAddress_ % addresses_.size()];
    ++nextAddress_;
    family_ = address.family;
    fd_ = ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0) {
        nextTryAt_ = clock_->now() + RETRY_PAUSE;
        return;
    }
    // Packets are small and wanted at once.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0 &&
        errno != EINPROGRESS && errno != EINTR) {
        endTry();
        nextTryAt_ = clock_->now() + RETRY_PAUSE;
    }
    // Success, at once or later, shows as a writable socket at the next poll.
}

void TcpClient::endTry() { closeSocket(); }

bool TcpClient::flush() {
    while (!sendQueue_.empty()) {
        std::vector<std::uint8_t>& block = sendQueue_.front();
        const ssize_t n =
            ::send(fd_, block.data() + sendOffset_, block.size() - sendOffset_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            broken_ = true;
            return false;
        }
        sendOffset_ += static_cast<std::size_t>(n);
        queuedBytes_ -= static_cast<std::size_t>(n);
        if (sendOffset_ == block.size()) {
            sendQueue_.pop_front();
            sendOffset_ = 0;
        }
    }
    return true;
}

void TcpClient::closeSocket() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    sendQueue_.clear();
    sendOffset_ = 0;
    queuedBytes_ = 0;
}

void TcpClient::report(TcpEvent event, std::span<const std::uint8_t> data) {
    if (!handler_) return;
    // A copy: the handler may replace itself or destroy the client while it runs.
    Handler handler = handler_;
    handler(event, data);
}

}  // namespace engine
