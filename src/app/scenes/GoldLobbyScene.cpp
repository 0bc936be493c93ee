#include "app/scenes/GoldLobbyScene.h"

#include "app/MyApp.h"
#include "app/Qz.h"

namespace rdv {

GoldLobbyScene::GoldLobbyScene() {
    setName("BaseScene");
    app().name = "GoldLobbyScene";
    qz().KeypadManager->addToScene(this);
}

void GoldLobbyScene::onEnter() {
    engine::Scene::onEnter();
    auto& socket = *qz().socket.GameSocket;
    if (!socket.isConnected()) {
        socket.disconnect();
        socket.serverConnect();
    }
}

}  // namespace rdv
