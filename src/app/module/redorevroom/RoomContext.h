#pragma once
// The room's shared context: the scene, its three managers and the controller, made by the
// controller and handed to the controller and to every manager, so that each reaches the scene and
// the others as plain members. It lives in the controller and never changes after it is made; the
// pointers stay valid for the life of the scene, whose cleanup retires the controller first.
namespace rdv {

class RedorevRoomScene;
class RedorevRoomController;
class SeatManager;
class RoomManager;
class RoomAnimManager;

struct RoomContext {
    RedorevRoomScene* scene = nullptr;
    SeatManager* seatManager = nullptr;
    RoomManager* roomManager = nullptr;
    RoomAnimManager* animManager = nullptr;
    RedorevRoomController* controller = nullptr;

    // Hands the context to a target: its `ctx` becomes this context. An object reaches itself as
    // `this`, never through the context.
    template <class Target>
    Target& exportTo(Target& target) const {
        target.ctx = this;
        return target;
    }
};

}  // namespace rdv
