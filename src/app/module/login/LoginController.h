#pragma once
// The start scene's controller: it makes the login panel and holds the context that the scene,
// the controller and the panel share, and hands the login screen's taps to the panel.
#include <memory>

namespace rdv {

class LoginScene;
class LoginPanelManager;

// What the start scene's parts reach each other through.
struct LoginContext {
    LoginScene* scene = nullptr;
    LoginPanelManager* loginPanelManager = nullptr;
};

class LoginController {
public:
    explicit LoginController(LoginScene& scene);
    ~LoginController();
    LoginController(const LoginController&) = delete;
    LoginController& operator=(const LoginController&) = delete;

    void onGuestBtnClick();
    void onFbBtnClick();
    void dispose() {}

    LoginContext ctx;
    LoginScene* scene = nullptr;
    LoginPanelManager* loginPanelManager = nullptr;

private:
    std::unique_ptr<LoginPanelManager> panel_;
};

}  // namespace rdv
