#pragma once
// The table's controller, one per room scene. It makes the room's context with its three managers,
// receives every message of the game connection while the room is open, queues it and hands it to
// its handler from a loop on the room's own timer pool, paced by the packet queue. Messages are handled
// only there, never inside the connection event that delivered them, and only while the room is
// the running scene: once the leave reply has cleared the scene name, whatever is still queued is
// dropped as its turn comes.
//
// The handlers are the rows of one table keyed by command id, each a small function of (room
// context, decoded packet); a message without a row (those the connection handles itself among
// them) is dropped.
#include <memory>

#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/RoomPacketQueue.h"
#include "app/module/redorevroom/SeatManager.h"
#include "core/socket/PacketHandlerTable.h"
#include "core/util/SchedulerPool.h"
#include "core/util/Json.h"
#include "core/util/Logger.h"

namespace rdv {

class RedorevRoomScene;

class RedorevRoomController {
public:
    static constexpr float FRAME_INTERVAL = 1.0f / 60;

    // Listens to the friend-request and player-record events, makes the context, then listens to
    // the connection and starts the dispatch loop.
    explicit RedorevRoomController(RedorevRoomScene& scene);
    // A controller that was never disposed takes its loop with it.
    ~RedorevRoomController();
    RedorevRoomController(const RedorevRoomController&) = delete;
    RedorevRoomController& operator=(const RedorevRoomController&) = delete;

    // The context takes the scene's layers, then the seat, room and animation managers build their
    // nodes, in that order.
    void createNodes();
    // The room closes: the listeners go, the managers retire, then the room's timers are
    // cancelled, the dispatch loop among them.
    void dispose();

    const RoomContext& ctx() const { return ctx_; }
    const RoomPacketQueue& packetQueue() const { return packetCache_; }

    // The bus listeners.
    void onPacketReceived_(const Json& message) { packetCache_.push(message); }
    void onConnected_() { packetCache_.clear(); }
    // One pass of the loop; it always goes on.
    bool onEnterFrame_();
    // The dispatch of one message.
    void processPacket_(const Json& message);
    // EVT_REDOREV_ADD_FRIEND {fromuid, touid}: the friend request goes out when both are given.
    void addFriend(const Json& param);
    // EVT_USERINFO_UPDATE: the own seat takes the player's VIP level.
    void userinfoUpdate();

    // The not-enough-balance dialog of the table kind.
    void checkShowMoneyNotEnoughPopup();
    // After the player's own stand-up of stand-up state 2: in a gold room whose bankrupt line the
    // gold has fallen below, the bankruptcy offers; in a chip room nothing. No stand-up message
    // carries a state, so nothing calls it yet.
    void showBankrupt();

    // The table of every message the room handles.
    static const PacketHandlerTable<const RoomContext>& dispatchTable();

private:
    RedorevRoomScene& scene_;
    // Made first and cancelled last: every manager's delayed steps run on it.
    SchedulerPool timers_;
    SeatManager seatManager_;
    RoomManager roomManager_;
    RoomAnimManager animManager_;
    RoomContext ctx_;
    RoomPacketQueue packetCache_;
    bool disposed_ = false;
    Logger logger_{"RedorevRoomController"};
};

}  // namespace rdv
