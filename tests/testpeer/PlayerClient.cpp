/*
 * Sends a player's commands over a LoopbackClient and picks the awaited replies out of the
 * incoming stream. A wait looks through pending_ first and then reads the socket until its
 * deadline. Packets that arrive behind the awaited one stay in pending_ for the next wait, so the
 * order of calls in a test follows the order of the messages.
 */
#include "PlayerClient.h"

#include "core/net/SocketProtocol.h"
#include "core/socket/PacketBuilder.h"

namespace peer_test {

using rdv::Json;

PlayerClient::PlayerClient(std::uint16_t port) : socket_(port), parser_(rdv::SOCKET_PROTOCOL, "GameSocket") {
    parser_.getLogger().enabled(false);
}

void PlayerClient::send(int cmd, const Json& values) {
    rdv::PacketBuilder builder(cmd, rdv::PacketBuilder::chooseRequestRow(rdv::SOCKET_PROTOCOL, cmd), "GameSocket");
    socket_.send(builder.setParameters(values).build().bytes());
}

std::vector<Json> PlayerClient::until(int cmd, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<Json> seen;
    for (;;) {
        while (!pending_.empty()) {
            seen.push_back(std::move(pending_.front()));
            pending_.pop_front();
            // A packet without "cmd" counts as -1 and is passed over. If A, B and C arrive
            // together, waiting for B returns A and B and leaves C queued.
            if (seen.back().value("cmd", -1) == cmd) return seen;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        // One packet is enough to go on, but all those the chunk completed come back.
        rdv::PacketParser::ReadResult result = socket_.readPackets(parser_, 1, left);
        if (!result.ok || result.packets.empty()) break;
        for (Json& packet : result.packets) pending_.push_back(std::move(packet));
    }
    // What was read stays for the next wait.
    pending_.insert(pending_.begin(), seen.begin(), seen.end());
    return {};
}

Json PlayerClient::waitFor(int cmd, std::chrono::milliseconds limit) {
    std::vector<Json> seen = until(cmd, limit);
    // The match is the last element, because until returns as soon as it has added it.
    return seen.empty() ? Json::object() : seen.back();
}

std::vector<int> uidsOf(const Json& users) {
    std::vector<int> uids;
    // at throws on a record without "uid", so a malformed message fails the test.
    for (const Json& user : users) uids.push_back(user.at("uid").get<int>());
    return uids;
}

std::vector<int> cmdsOf(const std::vector<Json>& packets) {
    std::vector<int> cmds;
    for (const Json& p : packets) cmds.push_back(p.at("cmd").get<int>());
    return cmds;
}

}  // namespace peer_test
