#include "app/scenes/HallScene.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/module/hall/HallController.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"

namespace rdv {

HallScene::HallScene() : BaseScene("HallScene") {
    app().name = "HallScene";
    app().gameId = 0;
    qz().Const->level = 0;
    scheduler_ = std::make_unique<SchedulerPool>();
    qz().KeypadManager->addToScene(this);
    hallController_ = std::make_unique<HallController>(*this);
}

HallScene::~HallScene() = default;

void HallScene::onEnterTransitionFinish() {
    BaseScene::onEnterTransitionFinish();
    // Back from a table: the rating offer after a win.
    outRoomLogic();
    auto& c = *qz().Const;
    // Once per visit of the login scene, which sets the flag again (as does the log-out).
    if (c.IS_NEED_CONNECT_SERVER) {
        c.IS_NEED_CONNECT_SERVER = false;
        connectToServer();
    }
}

void HallScene::connectToServer() {
    const std::string& hall = qz().PlayerManager->getHallIP();
    if (hall.empty()) return;
    auto parts = poker().Split(hall, ":");
    if (parts.size() != 2) return;
    auto& c = *qz().Const;
    // A fresh login starts from the primary address, before any backup address.
    c.ipindex = 1;
    c.IP = parts[0];
    c.PORT = parts[1];
    qz().socket.GameSocket->serverConnect();
}

void HallScene::onCleanup() {
    if (hallController_) hallController_->dispose();
    PushCenter::removeListenersByTag(this);
    if (scheduler_) scheduler_->clearAll();
}

}  // namespace rdv
