/*
 * Thins and paces the table's backlog. A pass that finds two or more messages compacts them first,
 * then counts itself and takes the head if its turn has come. Compaction puts the survivors back
 * ahead of the newer messages, so the order of arrival holds.
 */
#include "app/module/redorevroom/RoomPacketQueue.h"

#include <algorithm>
#include <iterator>

#include "app/module/redorevroom/common/RedorevConst.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

using P = SocketProtocol;

int cmdOf(const Json& packet) { return field<int>(packet, "cmd", -1); }

}  // namespace

bool RoomPacketQueue::survivesCompaction(int cmd) {
    static constexpr int KEPT[] = {
        P::SVR_REDOREV_BROADCAST_DOWN, P::SVR_REDOREV_STAND_UP,  P::SVR_REDOREV_BROADCAST_LEAVE,
        P::SVR_REDOREV_LOGIN_ROOM,     P::SVR_REDOREV_EXIT_ROOM, P::SVR_REDOREV_REQUEST_SEAT,
        P::SVR_REDOREV_CHG_TABLE,
    };
    return std::find(std::begin(KEPT), std::end(KEPT), cmd) != std::end(KEPT);
}

void RoomPacketQueue::compact(std::deque<Json>& queue) {
    int gameOvers = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (cmdOf(queue[i]) != P::SVR_REDOREV_GAME_OVER) continue;
        ++gameOvers;
        last = i;
    }
    // One game over ends a hand still worth showing. The compaction removes every game over it
    // counted, so the next pass leaves the thinned queue alone.
    if (gameOvers < 2) return;
    std::deque<Json> kept;
    for (std::size_t i = 0; i <= last; ++i) {
        if (!survivesCompaction(cmdOf(queue[i]))) continue;
        // A game over follows every message of the stale stretch: the hand a table login found
        // running is over, and replaying it would bring back its turn ring and action bar.
        if (cmdOf(queue[i]) == P::SVR_REDOREV_LOGIN_ROOM) queue[i] = withoutRunningHand(std::move(queue[i]));
        kept.push_back(std::move(queue[i]));
    }
    // For sit-down, game over, bet, game over, deal, last is 3 and the queue becomes sit-down,
    // deal.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(last + 1));
    queue.insert(queue.begin(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
}

Json RoomPacketQueue::withoutRunningHand(Json login) {
    // Only a login with state 1 carries a running hand; any other passes through unchanged.
    if (!login.is_object() || field<int>(login, "state") != 1) return login;
    login["state"] = 0;
    for (const char* key : {"totalBet", "blindBet", "vsUid", "operSeatId", "vsNum", "isSeen", "isFold", "leftOperSec",
                            "mCards", "cardType", "users"})
        login.erase(key);
    if (login.contains("players") && login["players"].is_array())
        for (auto& player : login["players"])
            if (player.is_object() && player.contains("state")) player["state"] = RedorevConst::USER_SEAT;
    return login;
}

std::optional<Json> RoomPacketQueue::takeHead() {
    if (packetCache_.empty()) return std::nullopt;
    Json head = std::move(packetCache_.front());
    packetCache_.pop_front();
    return head;
}

std::optional<Json> RoomPacketQueue::onEnterFrame() {
    if (packetCache_.empty()) return std::nullopt;
    if (packetCache_.size() == 1) {
        frameNo_ = 1;
        return takeHead();
    }
    compact(packetCache_);
    // From frameNo_ 1 the first pass counts to 2 and waits, the second reaches 3 and takes the
    // head. Compaction may have emptied the queue by now, which takeHead answers with nothing.
    if (++frameNo_ <= PACKET_PROC_FRAME_INTERVAL) return std::nullopt;
    frameNo_ = 1;
    return takeHead();
}

}  // namespace rdv
