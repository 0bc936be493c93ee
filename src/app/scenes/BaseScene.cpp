#include "app/scenes/BaseScene.h"

#include "app/Qz.h"

namespace rdv {

BaseScene::BaseScene(const std::string& sceneName) {
    setName("BaseScene");
    s_sceneName_ = sceneName;
}

void BaseScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    onEnterTransitionFinish();
}

void BaseScene::onEnterTransitionFinish() {
    qz().SpeakerManager->playNext();
    const std::string suffix = "RoomScene";
    if (s_sceneName_.size() >= suffix.size() &&
        s_sceneName_.compare(s_sceneName_.size() - suffix.size(), suffix.size(), suffix) == 0)
        qz().SoundManager->playSound(AudioTable::REDOREV_SWITCH);
}

void BaseScene::cleanup() {
    onCleanup();
    engine::Scene::cleanup();
}

}  // namespace rdv
