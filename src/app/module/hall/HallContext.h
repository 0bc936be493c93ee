#pragma once
// The lobby's shared context: the scene's layers, what the managers ask of the scene, its three
// managers and two timer pools, made by the controller and handed to the controller and to every
// manager, so that each reaches the layers and the others as plain members without knowing the
// scene. It lives in the controller; the pointers stay valid for the life of the scene, whose
// cleanup retires the controller first.
#include <functional>

#include "core/util/SchedulerPool.h"

namespace engine {
class Node;
}

namespace rdv {

class BottomManager;
class HeaderManager;
class GameListManager;

struct HallContext {
    // The five layers the managers fill, later ones drawn above earlier ones; none until the
    // scene has built them.
    struct Layers {
        engine::Node* leftNode = nullptr;
        engine::Node* topNode = nullptr;
        engine::Node* bottomNode = nullptr;
        engine::Node* gameListNode = nullptr;
        engine::Node* headerNode = nullptr;
    };

    Layers layers;
    // A game's card was chosen: the scene opens that game's level list. Nothing until the scene
    // gives its own.
    std::function<void(int gameId)> enterLobby = [](int) {};
    BottomManager* bottomManager = nullptr;
    HeaderManager* headerManager = nullptr;
    GameListManager* gameListManager = nullptr;
    SchedulerPool* onlineSchedule = nullptr;
    SchedulerPool* mallSchedule = nullptr;

    // Hands the context to a target: its `ctx` becomes this context. A manager reaches itself as
    // `this`, never through the context.
    template <class Target>
    Target& exportTo(Target& target) const {
        target.ctx = this;
        return target;
    }
};

}  // namespace rdv
