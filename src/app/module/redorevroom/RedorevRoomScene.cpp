#include "app/module/redorevroom/RedorevRoomScene.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "core/utils/PushCenter.h"

namespace rdv {

RedorevRoomScene::RedorevRoomScene() : BaseScene("RedorevRoomScene") {
    app().name = "RedorevRoomScene";
    // The lobby reads it on the way back.
    qz().Const->hasEnterRoom = true;
    // Each visit of a table starts with an empty chat.
    qz().PlayerManager->removeAllMsg();
    qz().KeypadManager->addToScene(this);
    controller_ = std::make_unique<RedorevRoomController>(*this);
}

void RedorevRoomScene::onEnterTransitionFinish() {
    qz().SoundManager->stopMusic();
    BaseScene::onEnterTransitionFinish();
}

void RedorevRoomScene::onCleanup() {
    if (controller_) controller_->dispose();
    if (auto* player = qz().PlayerManager.get()) player->setIsRoomConnect(false);
    PushCenter::removeListenersByTag(this);
}

}  // namespace rdv
