#pragma once
// The lobby's shared context: the scene, its three managers and two timer pools, made by the
// controller and handed to the controller and to every manager, so that each reaches the scene and
// the others as plain members. It lives in the controller; the pointers stay valid for the life of
// the scene, whose cleanup retires the controller first.
#include "core/util/SchedulerPool.h"

namespace rdv {

class HallScene;
class BottomManager;
class HeaderManager;
class GameListManager;

struct HallContext {
    HallScene* scene = nullptr;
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
