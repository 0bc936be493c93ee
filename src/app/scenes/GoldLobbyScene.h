#pragma once
// The gold-room list (module "app.scenes.GoldLobbyScene"): a plain engine scene, not a BaseScene,
// that carries the same engine name. Entering it reopens the game-server connection when it is
// down. Its room list joins it with the lobby's own code.
#include "engine/Scene.h"

namespace rdv {

class GoldLobbyScene : public engine::Scene {
public:
    GoldLobbyScene();
    void onEnter() override;
};

}  // namespace rdv
