#include "LoopbackClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace peer_test {

using Clock = std::chrono::steady_clock;

LoopbackClient::LoopbackClient(std::uint16_t port) {
    // SOCK_CLOEXEC keeps the descriptor out of programs that the test process starts.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // errno is saved at once, because a later call may overwrite it.
    if (!connected_) connectError_ = errno;
}

LoopbackClient::~LoopbackClient() {
    if (fd_ >= 0) ::close(fd_);
}

void LoopbackClient::send(std::span<const std::uint8_t> bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE would
        // end the whole test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> LoopbackClient::readChunk(std::chrono::milliseconds limit) {
    pollfd pfd{fd_, POLLIN, 0};
    // A timeout also returns empty but leaves closedByPeer_ unset, so a later call can still read.
    if (closedByPeer_ || ::poll(&pfd, 1, static_cast<int>(limit.count())) <= 0) return {};
    std::vector<std::uint8_t> chunk(65536);
    const ssize_t n = ::recv(fd_, chunk.data(), chunk.size(), 0);
    if (n <= 0) {
        closedByPeer_ = true;
        return {};
    }
    chunk.resize(static_cast<std::size_t>(n));
    return chunk;
}

std::vector<std::uint8_t> LoopbackClient::readBytes(std::size_t count, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    std::vector<std::uint8_t> out;
    while (out.size() < count && !closedByPeer_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // poll takes a negative timeout as "wait for ever", so the loop ends before one can be
        // passed.
        if (left.count() <= 0) break;
        pollfd pfd{fd_, POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) break;
        std::uint8_t chunk[4096];
        // Asks for no more than is missing, so later bytes stay in the socket. For a count of 5000
        // the first recv takes up to 4096, and after a full one the next takes up to 904.
        const ssize_t n = ::recv(fd_, chunk, std::min(sizeof chunk, count - out.size()), 0);
        if (n <= 0) {
            closedByPeer_ = true;
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    return out;
}

rdv::PacketParser::ReadResult LoopbackClient::readPackets(rdv::PacketParser& parser, std::size_t count,
                                                          std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    rdv::PacketParser::ReadResult all;
    // One chunk can complete several packets, so the result may hold more than count.
    while (all.packets.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        std::vector<std::uint8_t> chunk = readChunk(left);
        if (chunk.empty()) break;
        rdv::PacketParser::ReadResult result = parser.read(std::span<const std::uint8_t>(chunk));
        // The failed result is returned by itself, without the packets gathered before it.
        if (!result.ok) return result;
        for (rdv::Json& packet : result.packets) all.packets.push_back(std::move(packet));
    }
    return all;
}

bool LoopbackClient::waitForClose(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!closedByPeer_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        // Called for its effect on closedByPeer_; the bytes are thrown away.
        readChunk(left);
    }
    return true;
}

}  // namespace peer_test
