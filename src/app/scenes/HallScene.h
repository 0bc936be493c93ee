#pragma once
// The lobby (module "app.scenes.HallScene"): entered after a login, back from a table and from the
// gold-room list. It draws its background and character, makes its controller with the shared
// context, lays out the five layers its managers fill, and lays the chip game's level chooser over
// everything; the chooser stays in front for the life of the scene.
//
// Each entry runs a fixed sequence: the configuration and the switches, store purchases, push
// registration, the game-server connection, music, red dots, the user refresh and the intro. Some
// steps run once per login, guarded by flags of Const that logout clears. Once the login popup
// queue has ended the scene routes the notification that opened the app.
#include <memory>
#include <optional>
#include <string>

#include "app/module/gold/LobbyScene.h"
#include "app/module/hall/HallContext.h"
#include "app/module/store/MallUtil.h"
#include "app/scenes/BaseScene.h"
#include "core/util/SchedulerPool.h"
#include "engine/Node.h"

namespace rdv {

class HallController;

class HallScene : public BaseScene {
public:
    static constexpr const char* BG = "resource/hall/hall_bg_dark.png";
    // The bottom bar's items start this far lower when the intro plays.
    static constexpr float BAR_SLIDE = -170;

    // The five layers the managers fill, later ones drawn above earlier ones.
    struct Layers {
        engine::NodePtr leftNode, topNode, bottomNode, gameListNode, headerNode;
    };

    HallScene();
    ~HallScene() override;

    // The running scene when it is a lobby; null otherwise.
    static HallScene* running();

    // The entry sequence.
    void onEnterTransitionFinish() override;
    // A level chooser of the game on top of everything; app's gameId names its rows, which the
    // callers set first.
    void enterLobby(int gameId);
    // Connects the game server to the login reply's host:port; nothing for an address that does
    // not split into exactly two parts at ":".
    void connectToServer();
    // Registers the device's push token with the backend; the reply is not read.
    void requestGcmToken(const std::string& token);
    // The player block follows the record: name, chips, avatar (the gender's default without one).
    void onUpdateUserInfo();
    // Opens what the launch notification names, unless the login queue has shown it already.
    void onEvtPush();
    // The intro: the start look (only once "KEY_FIRST_TO_HALL" is stored), then the animation; the
    // first lobby entry of an install stores it and plays nothing.
    void resetPosition();
    void enterSceneAnim();
    void onCleanup() override;

    HallController& getController() { return *hallController_; }
    const HallContext& ctx() const { return *ctx_; }
    const Layers& nodes() const { return nodes_; }
    MallUtil& mallUtil() { return *mallUtil_; }
    bool isEnterLobby() const { return isEnterLobby_; }
    const std::shared_ptr<LobbyScene>& lobbyLayer() const { return lobbyLayer_; }

private:
    void addListeners();
    void buildBackground();
    void buildLayers();
    void askSwitches();
    void registerPush();
    void reportLaunch();
    void playMusic();

    std::unique_ptr<HallController> hallController_;
    const HallContext* ctx_ = nullptr;
    Layers nodes_;
    std::unique_ptr<MallUtil> mallUtil_;
    SchedulerPool scheduler_;
    bool isEnterLobby_ = false;
    std::shared_ptr<LobbyScene> lobbyLayer_;
    std::optional<int> tokenRequestId_;
    std::optional<int> switchRequestId_;
};

}  // namespace rdv
