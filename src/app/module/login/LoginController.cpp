/*
 * Creates and owns the login panel, points the context, its own public members and the panel at
 * the same scene, and forwards both login taps to the panel.
 */
#include "app/module/login/LoginController.h"

#include "app/module/login/LoginPanelManager.h"

namespace rdv {

LoginController::LoginController(LoginScene& owner) : panel_(std::make_unique<LoginPanelManager>()) {
    ctx = {&owner, panel_.get()};
    scene = ctx.scene;
    loginPanelManager = ctx.loginPanelManager;
    panel_->scene = ctx.scene;
}

LoginController::~LoginController() = default;

void LoginController::onGuestBtnClick() { loginPanelManager->guestLogin(); }

void LoginController::onFbBtnClick() { loginPanelManager->fbLogin(); }

}  // namespace rdv
