/*
 * Decides what the Back key does. A layer added to a scene listens for the key and passes each
 * press to onBackPressed, which tries the loading indicator, then the top popup, then the scene,
 * and stops at the first that applies. The scene step runs the scene's own callback if it has one,
 * and otherwise chooses by scene name. The manager reaches the rest of the app through the hooks
 * in Host, and an empty hook is skipped or replaced by a default.
 */
#include "app/manager/KeypadManager.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/net/GameSocket.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

namespace rdv {

namespace {
// Callers name R explicitly: with a long long hook and a plain 0, deduction would find two
// different types and fail.
template <class R>
R ask(const std::function<R()>& fn, R otherwise) {
    return fn ? fn() : otherwise;
}
}  // namespace

KeypadManager::KeypadManager(Host host) : host_(std::move(host)) {}

KeypadManager::Host KeypadManager::appHost() {
    // The hooks look up app(), poker() and qz() when called, not here, so managers set up later
    // are still found. A null socket, PlayerManager, Const or Native makes its hook do nothing or
    // answer false or 0.
    Host h;
    h.sceneName = [] { return app().name; };
    h.gameId = [] { return app().gameId; };
    h.outScene = [](std::string_view module) { poker().outScene(std::string(module)); };
    h.isConnected = [] { return qz().socket.GameSocket && qz().socket.GameSocket->isConnected(); };
    h.sendExitRoom = [](long long uid) {
        const auto& socket = qz().socket.GameSocket;
        if (!socket) return;
        socket->send(
            socket->createPacketBuilder(SocketProtocol::CLI_REDOREV_EXIT_ROOM).setParameter("uid", uid).build());
    };
    h.uid = [] { return qz().PlayerManager ? qz().PlayerManager->getUid() : 0LL; };
    h.disconnect = [] {
        if (qz().socket.GameSocket) qz().socket.GameSocket->disconnect();
    };
    h.setLastGameId = [](int id) {
        if (qz().Const) qz().Const->lastGameId = id;
    };
    h.nativeExit = [] {
        if (qz().Native) qz().Native->exit();
    };
    return h;
}

// Wraps a method for callbacks that may outlive the manager: they hold a weak reference, so a late
// call does nothing instead of using a dead object.
std::function<void()> KeypadManager::whileAlive(void (KeypadManager::*fn)()) {
    std::weak_ptr<KeypadManager*> weak = self_;
    return [weak, fn] {
        if (auto self = weak.lock()) ((**self).*fn)();
    };
}

void KeypadManager::addToScene(engine::Node* scene, std::function<void()> sceneBack) {
    if (!scene) return;
    auto layer = engine::Layer::create();
    layer->setName(LAYER_NAME);
    auto listener = engine::KeyListener::create();
    std::weak_ptr<KeypadManager*> weak = self_;
    listener->onKeyPressed = [weak, sceneBack = std::move(sceneBack)](engine::KeyCode key) {
        if (key != engine::KeyCode::Back) return;
        if (auto self = weak.lock()) (**self).onBackPressed(sceneBack);
    };
    layer->addKeyListener(listener);
    scene->addChild(layer, 0);
}

void KeypadManager::onBackPressed(const std::function<void()>& sceneBack) {
    // Comes first, so a press during loading only hides the indicator and leaves popups and scene
    // untouched.
    if (const auto& kit = qz().ui; kit && kit->Loading->isVisible()) {
        kit->Loading->hide();
        return;
    }
    if (const auto& popups = qz().PopupManager; popups && popups->isTopLevelPop()) {
        // A popup that marked itself stays open: the press does nothing at all.
        if (!popups->isBackCanClosePopu()) popups->removeTopPopupIf();
        return;
    }
    actByScene(sceneBack);
}

void KeypadManager::actByScene(const std::function<void()>& sceneBack) {
    // A scene's own callback replaces the choice by name completely; without one, a scene name not
    // listed below ignores the press.
    if (sceneBack) {
        sceneBack();
        return;
    }
    std::string name = ask<std::string>(host_.sceneName, "");
    if (name == "LoginScene" || name == "HallScene" || name == "LobbyScene") {
        showExitPopup();
    } else if (name == "GoldLobbyScene") {
        if (host_.outScene) host_.outScene(HALL_SCENE);
    } else if (name == "ErrorScene") {
        engine::Director::getInstance()->end();
    }
}

void KeypadManager::leaveTable() {
    // The exit request goes out only while connected, but the game id is remembered either way.
    if (ask<bool>(host_.isConnected, false) && host_.sendExitRoom) host_.sendExitRoom(ask<long long>(host_.uid, 0));
    if (host_.setLastGameId) host_.setLastGameId(ask<int>(host_.gameId, 0));
}

void KeypadManager::quit() {
    if (host_.disconnect) host_.disconnect();
    engine::Director::getInstance()->end();
    if (host_.nativeExit) host_.nativeExit();
}

void KeypadManager::showExitPopup() { confirm(PopupKit::text("POPUPFRAME", "EXITPOPUP"), &KeypadManager::quit); }

// The chosen action goes through whileAlive, so a popup still open after the manager is gone can
// be confirmed without effect.
void KeypadManager::confirm(const std::string& text, void (KeypadManager::*onOk)()) {
    auto popup = std::make_shared<CommonPopup>(text, CommonPopup::TWOBTN, whileAlive(onOk), nullptr, nullptr, true);
    popup->show();
}

}  // namespace rdv
