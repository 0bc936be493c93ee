#pragma once
// The room's shared context: the table's layers, what the table asks of its scene, where it sends
// and what it tells the player, the three managers, the controller and the room's timers, made by
// the controller and handed to the controller and to every manager, so that each reaches the
// layers and the others as plain members without knowing the scene. It lives in the controller
// and never changes once the scene's layers exist; the pointers stay valid for the life of the
// scene, whose cleanup retires the controller first. A test builds one from the parts it needs,
// with an outlet that records.
//
// `timers` is the room's own timer pool, owned by the controller: every delayed step of the table
// goes there, and the controller alone cancels it when the room closes. The app's shared pool
// belongs to others and is never cleared from here.
#include <functional>
#include <string>

#include "core/util/Json.h"

namespace engine {
class Node;
}

namespace rdv {

class SchedulerPool;
class RedorevRoomController;
class SeatManager;
class RoomManager;
class RoomAnimManager;

struct RoomContext {
    // The table's layers, bottom to top; they stand at the screen centre. `root` is the scene node
    // itself, above every layer.
    struct Layers {
        engine::Node* root = nullptr;
        engine::Node* seatNode = nullptr;   // the five seat views
        engine::Node* roomNode = nullptr;   // the dealer, the pot, the dealer button, the spotlight, the action bar
        engine::Node* batchNode = nullptr;  // every chip on the table or in flight
        engine::Node* animNode = nullptr;   // cards being dealt, banners, bubbles, arrows
    };
    // What the table asks of its scene. Each does nothing until the scene gives its own.
    struct SceneCalls {
        std::function<void()> hideChgTableMask = [] {};
        // The player sat down (true) or stood up (false): the scene's own-seat controls.
        std::function<void(bool seated)> ownSeatChanged = [](bool) {};
    };

    // What the table sends and tells the player beyond its own nodes: its requests on the game
    // connection (`send` sends only while it is up and says whether it did), the tips of result
    // codes and of the server, and the not-enough-balance dialog. The controller gives the room's
    // own; each does nothing until given.
    struct Outlet {
        std::function<bool(int cmd, const Json& fields)> send = [](int, const Json&) { return false; };
        std::function<void(const std::string& text)> showTip = [](const std::string&) {};
        std::function<void()> showNoMoneyDialog = [] {};
    };

    Layers layers;
    SceneCalls scene;
    Outlet outlet;
    SeatManager* seatManager = nullptr;
    RoomManager* roomManager = nullptr;
    RoomAnimManager* animManager = nullptr;
    RedorevRoomController* controller = nullptr;
    SchedulerPool* timers = nullptr;

    // Hands the context to a target: its `ctx` becomes this context. An object reaches itself as
    // `this`, never through the context.
    template <class Target>
    Target& exportTo(Target& target) const {
        target.ctx = this;
        return target;
    }
};

}  // namespace rdv
