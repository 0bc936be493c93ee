#pragma once
// The table (module "app.module.redorevroom.RedorevRoomScene"), entered after gameId and tid of
// the application object have been set. While it runs, the application object's scene name is
// "RedorevRoomScene", which is what the packet codec and the back key go by. The table's look,
// managers and login join it with the room's own code.
#include <memory>

#include "app/module/redorevroom/RedorevRoomController.h"
#include "app/scenes/BaseScene.h"

namespace rdv {

class RedorevRoomScene : public BaseScene {
public:
    RedorevRoomScene();

    // Stops the lobby music, then the base's step (the page-switch sound of a table).
    void onEnterTransitionFinish() override;
    void onCleanup() override;

    RedorevRoomController& getController() { return *controller_; }

private:
    std::unique_ptr<RedorevRoomController> controller_;
};

}  // namespace rdv
