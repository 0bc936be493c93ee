#include "app/manager/KeypadManager.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "core/Poker.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

namespace rdv {

void KeypadManager::addToScene(engine::Node* scene) {
    if (!scene) return;
    auto layer = engine::Layer::create();
    layer->setName(LAYER_NAME);
    auto listener = engine::KeyListener::create();
    listener->onKeyPressed = [](engine::KeyCode key) {
        // Through the registry: a rebuilt registry's manager answers the scenes built before it.
        if (key == engine::KeyCode::Back) qz().KeypadManager->onBackPressed();
    };
    layer->addKeyListener(listener);
    scene->addChild(layer, 0);
}

void KeypadManager::onBackPressed() {
    auto& loading = *qz().ui->Loading;
    if (loading.isVisible()) {
        loading.hide();
        return;
    }
    auto& popups = *qz().PopupManager;
    if (popups.isTopLevelPop()) {
        popups.removeTopPopupIf();
        return;
    }
    const std::string& name = app().name;
    if (name == "GoldLobbyScene") {
        poker().outScene("app.scenes.HallScene");
    } else if (name == "ErrorScene") {
        engine::Director::getInstance()->end();
    }
}

}  // namespace rdv
