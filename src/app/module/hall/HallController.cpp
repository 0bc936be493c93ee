#include "app/module/hall/HallController.h"

namespace rdv {

HallController::HallController(HallScene& scene) : gameListManager_(std::make_unique<GameListManager>()) {
    ctx_.scene = &scene;
    ctx_.gameListManager = gameListManager_.get();
}

HallController::~HallController() { dispose(); }

void HallController::dispose() {
    if (gameListManager_) gameListManager_->dispose();
}

}  // namespace rdv
