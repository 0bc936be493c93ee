#pragma once
// The first scene (module "app.scenes.LoginScene"): entered at start and again at log-out. It
// prepares the login's device values and the platform's game id and channel, asks the gateway for
// the addresses of the run and decides what follows from its answer: a notice, the store-update
// prompt, the hot update and then the automatic login. It hosts the login screen; a good login
// leaves it for the lobby.
#include <memory>
#include <string>

#include "app/module/login/LoginController.h"
#include "app/scenes/BaseScene.h"
#include "core/util/Json.h"

namespace rdv {

class LoginView;
class LoginUpdateView;

class LoginScene : public BaseScene {
public:
    static constexpr float GATEWAY_TIMEOUT = 10;

    LoginScene();
    ~LoginScene() override;

    // After the base's step, the sounds of Audio's preload list are loaded ahead; then the
    // gateway call.
    void onEnterTransitionFinish() override;

    // The gateway call, with its 10-second watchdog on the login screen.
    void requestLTips();
    // The decoded gateway reply.
    void onRequestLTipsCallBack(const Json& data);
    // A notice may show while it was counted fewer than twice in all and not yet today.
    bool canShowNoticeWindow(const std::string& notice);
    // One more for both of the notice's counters.
    void addNoticeWindowCount(const std::string& notice);
    // The store-update prompt when the store has a newer version, else the hot update.
    void showUpdateWindow(const Json& info);
    // The hot update when the gateway named its address, then (or at once) the automatic login.
    void hotUpdate();
    // The tester's switch: 1 the test gateway, any other choice the live one. Only the addresses
    // of the answer are taken.
    void serverSet(int choice);
    // GID by platform and SERVER_CHANNEL from GID and the app version.
    void initPlaform();
    void onGuestBtnClick();
    void onFbBtnClick();
    void onCleanup() override;

    LoginView& getLoginView() { return *_loginView; }
    LoginController& getController() { return *loginController; }

    // The channel number of a version text: major x 100 + minor x 10 + patch, 100 when the text
    // does not split into three parts at the dots.
    static int channelOf(const std::string& version);
    // Whether `store` is a later version than `installed`, compared part by part as numbers, so
    // 1.0.10 is later than 1.0.9; a version that begins the other is the earlier one (1.1 before
    // 1.1.0), the one rule of VersionNumber.
    static bool isNewerVersion(const std::string& store, const std::string& installed);
    // The keys of a notice's two counters: its total, and its count on a day ("%Y%m%d").
    static std::string noticeTotalKey(const std::string& notice);
    static std::string noticeDayKey(const std::string& date, const std::string& notice);
    // The gateway script on the test or the live gateway; "" when that gateway is not set.
    static std::string gatewayUrl(bool testGateway);
    // The gateway's form fields.
    static Json gatewayForm();

    LoginContext ctx;

private:
    // The addresses of a gateway answer: the store page, the hot-update, upload, feedback and
    // login addresses and the upload token.
    void applyGatewayInfo(const Json& info);
    void showNotice(const std::string& notice);

    std::unique_ptr<LoginController> loginController;
    std::shared_ptr<LoginView> _loginView;
    std::shared_ptr<LoginUpdateView> updateView_;
    int firstRequestId_ = 0;
};

}  // namespace rdv
