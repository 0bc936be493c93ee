#pragma once
// The lobby's controller: it makes the lobby's managers and shares them with the scene through one
// context. So far the context holds the scene and the game list; the bars, the header and the
// configuration requests join it with their own code.
#include <memory>

#include "app/module/hall/GameListManager.h"

namespace rdv {

class HallScene;

struct HallContext {
    HallScene* scene = nullptr;
    GameListManager* gameListManager = nullptr;
};

class HallController {
public:
    explicit HallController(HallScene& scene);
    ~HallController();
    HallController(const HallController&) = delete;
    HallController& operator=(const HallController&) = delete;

    const HallContext& ctx() const { return ctx_; }
    // The lobby goes: the managers drop their listeners.
    void dispose();

private:
    std::unique_ptr<GameListManager> gameListManager_;
    HallContext ctx_;
};

}  // namespace rdv
