#pragma once
// The first scene (module "app.scenes.LoginScene"): entered at start and again at log-out. It
// prepares the login's device values and the platform's game id and channel; the gateway call, the
// login screen and the hot update join it with their own code.
#include "app/scenes/BaseScene.h"
#include "core/util/Json.h"

namespace rdv {

class LoginScene : public BaseScene {
public:
    LoginScene();

    // After the base's step, the sounds of Audio's preload list are loaded ahead.
    void onEnterTransitionFinish() override;
    // GID by platform and SERVER_CHANNEL from GID and the app version.
    void initPlaform();
    // The gateway's reply: on ret 0 the addresses go into Const and the upload address and token
    // into the player record.
    void onRequestLTipsCallBack(const Json& data);
    void onCleanup() override;

    // The channel number of a version text: major x 100 + minor x 10 + patch, 100 when the text
    // does not split into three parts at the dots.
    static int channelOf(const std::string& version);
};

}  // namespace rdv
