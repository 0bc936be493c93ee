#pragma once
// The lobby (module "app.scenes.HallScene"): entered after a login and back from a table or the
// gold-room list. On its first entry after each login it connects the game server to the address
// of the login reply. The lobby's layers, bars, level chooser and entry steps join it with the
// lobby's own code.
#include <memory>

#include "app/scenes/BaseScene.h"
#include "core/util/SchedulerPool.h"

namespace rdv {

class HallController;

class HallScene : public BaseScene {
public:
    HallScene();
    ~HallScene() override;

    void onEnterTransitionFinish() override;
    // Connects the game server to the login reply's host:port; nothing for an address that does
    // not split into exactly two parts at ":".
    void connectToServer();
    void onCleanup() override;

    HallController& getController() { return *hallController_; }

private:
    std::unique_ptr<HallController> hallController_;
    std::unique_ptr<SchedulerPool> scheduler_;
};

}  // namespace rdv
