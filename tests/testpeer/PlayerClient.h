#pragma once
// A player's connection to the local peer in tests: requests built and replies decoded by the
// client's own codec (so by the running scene's rows, as the client does), and a wait for the next
// message of a command with a deadline.
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "LoopbackClient.h"
#include "core/socket/PacketParser.h"
#include "core/util/Json.h"

namespace peer_test {

class PlayerClient {
public:
    explicit PlayerClient(std::uint16_t port);

    bool connected() const { return socket_.connected(); }
    void send(int cmd, const rdv::Json& values);
    // Every message up to and including the next one of `cmd`; empty when none came in time (or
    // the stream broke).
    std::vector<rdv::Json> until(int cmd, std::chrono::milliseconds limit = LoopbackClient::WAIT_LIMIT);
    // The next message of `cmd`, dropping what came before it; an empty record when none came.
    rdv::Json waitFor(int cmd, std::chrono::milliseconds limit = LoopbackClient::WAIT_LIMIT);

private:
    LoopbackClient socket_;
    rdv::PacketParser parser_;
    std::deque<rdv::Json> pending_;
};

// The uids of a message's player records, in order.
std::vector<int> uidsOf(const rdv::Json& users);
// The commands of a run of messages, in order.
std::vector<int> cmdsOf(const std::vector<rdv::Json>& packets);

}  // namespace peer_test
