#pragma once
// A bare TCP client for the peer's tests: blocking sends, reads that wait for bytes with a deadline.
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "core/socket/PacketParser.h"

namespace peer_test {

class LoopbackClient {
public:
    static constexpr std::chrono::milliseconds WAIT_LIMIT{10000};

    explicit LoopbackClient(std::uint16_t port);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return connected_; }
    // errno of a failed connect.
    int connectError() const { return connectError_; }

    void send(std::span<const std::uint8_t> bytes);
    // One read: whatever has arrived, waiting up to the limit for the first byte. Empty when the
    // peer closed or nothing came.
    std::vector<std::uint8_t> readChunk(std::chrono::milliseconds limit = WAIT_LIMIT);
    // Reads until exactly `count` bytes have arrived (fewer when the peer closes or time runs out).
    std::vector<std::uint8_t> readBytes(std::size_t count, std::chrono::milliseconds limit = WAIT_LIMIT);
    // Feeds every chunk to the parser until it has given `count` packets; stops on a parse failure.
    rdv::PacketParser::ReadResult readPackets(rdv::PacketParser& parser, std::size_t count,
                                              std::chrono::milliseconds limit = WAIT_LIMIT);
    // Whether the peer closed the connection within the limit (bytes before the close are dropped).
    bool waitForClose(std::chrono::milliseconds limit = WAIT_LIMIT);

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByPeer_ = false;
    int connectError_ = 0;
};

}  // namespace peer_test
