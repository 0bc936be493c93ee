#pragma once
// The pace at which the table's messages are handled. Every message of the game connection joins
// the queue; each pass of the room's loop (every 1/60 s) hands out at most one. A lone message goes
// out in the next pass; a backlog drains at one message every PACKET_PROC_FRAME_INTERVAL passes, so
// that deals, bets and results stay watchable after the app comes back from the background with a
// burst of them.
//
// A backlog that holds two or more finished hands is compacted: everything up to the last game
// over is stale and dropped, chat, balance refreshes and those game overs among it, except what
// still decides who is where. Seats taken and left survive, and so do the answers to the player's
// own requests (table login, leave, sit-down, change of table): dropping one of them would leave
// the player at a table that is not there, or a player who left on a seat. A table login kept so
// no longer describes the hand it found running, which is over by then.
#include <cstddef>
#include <deque>
#include <optional>

#include "core/util/Json.h"

namespace rdv {

class RoomPacketQueue {
public:
    static constexpr int PACKET_PROC_FRAME_INTERVAL = 2;

    void push(Json packet) { packetCache_.push_back(std::move(packet)); }
    // A new connection's messages start afresh: what the old one left unhandled never is.
    void clear() { packetCache_.clear(); }

    // One pass of the loop: the message to handle now, if any.
    std::optional<Json> onEnterFrame();

    // The compaction of a backlog, in place.
    static void compact(std::deque<Json>& queue);
    // What a compaction keeps of the stale stretch.
    static bool survivesCompaction(int cmd);
    // A table login reply as it stands once the hand it found running is over: the same table and
    // seats, no hand (no turn, no cards, nobody playing).
    static Json withoutRunningHand(Json login);

    const std::deque<Json>& packets() const { return packetCache_; }
    int frameNo() const { return frameNo_; }

private:
    std::optional<Json> takeHead();

    std::deque<Json> packetCache_;
    int frameNo_ = 1;
};

}  // namespace rdv
