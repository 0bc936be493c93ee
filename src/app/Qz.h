#pragma once
// The app registry: the app's shared services by their entry names, reached as qz(). It is built
// at boot after the core registry, each entry when its line is reached, so an entry may use only
// those above it; the hot update's reload builds it again in place. The object stays the same and
// every entry is new: references to former entries do not survive a rebuild.
//
// Constant tables (Res, dataKeys, eventNames, Audio) and tables of static operations (MoneyUtil,
// NameUtil) are plain members; services are owned members reached with ->.
#include <functional>
#include <memory>

#include "app/anim/AnimManager.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Audio.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/common/MoneyUtil.h"
#include "app/common/NameUtil.h"
#include "app/common/Res.h"
#include "app/keys/DataKeys.h"
#include "app/keys/EventNames.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/SoundManager.h"
#include "app/manager/SpeakerManager.h"
#include "app/manager/TopTipManager.h"
#include "app/module/store/PurchaseManager.h"
#include "app/module/umeng/UmengUtil.h"
#include "app/net/GameSocket.h"
#include "app/net/ProxySelector.h"
#include "app/net/SocketProtocol.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/util/Util.h"
#include "core/http/ImageLoader.h"
#include "core/util/SchedulerPool.h"

namespace engine {
class Scene;
class UserDefault;
}  // namespace engine

namespace rdv {

// The game-server group: the address chooser, the connection and the command table, made in that
// order.
struct SocketGroup {
    std::unique_ptr<rdv::ProxySelector> ProxySelector;
    std::unique_ptr<rdv::GameSocket> GameSocket;
    const rdv::SocketProtocol& PROTOCOL = SOCKET_PROTOCOL;
};

struct Qz {
    rdv::ResTable Res;
    std::unique_ptr<rdv::GameState> GameState;
    std::unique_ptr<rdv::Const> Const;
    rdv::DataKeyTable dataKeys;
    rdv::MoneyUtil MoneyUtil;
    rdv::NameUtil NameUtil;
    std::unique_ptr<rdv::TopTipManager> TopTipManager;
    std::unique_ptr<rdv::KeypadManager> KeypadManager;
    std::unique_ptr<rdv::PopupManager> PopupManager;
    std::unique_ptr<rdv::PlayerManager> PlayerManager;
    std::unique_ptr<rdv::SchedulerPool> SchedulerPool;
    std::unique_ptr<rdv::SpeakerManager> SpeakerManager;
    std::unique_ptr<NativeBridge> Native;
    std::unique_ptr<rdv::ImageLoader> ImageLoader;
    SocketGroup socket;
    rdv::EventNameTable eventNames;
    std::unique_ptr<rdv::SoundManager> SoundManager;
    std::unique_ptr<WidgetKit> ui;
    rdv::AudioTable Audio;
    std::unique_ptr<rdv::AnimManager> AnimManager;
    std::unique_ptr<rdv::PurchaseManager> PurchaseManager;
    std::unique_ptr<UmengUtil> Umeng;
    std::unique_ptr<rdv::Util> Util;

    // Read afresh on every call, never stored:
    // the core data store's value under USER_DATA, null while none is stored;
    Json userData() const;
    // the engine's running scene;
    std::shared_ptr<engine::Scene> runningScene() const;
    // the engine's user-defaults store, the one behind GameState.
    engine::UserDefault& userDefault() const;

    // Builds every entry in its order, after retiring the entries of an earlier build. Needs the
    // core registry.
    void build();
    // Retires every entry, the last made first: their timers are cancelled and their listeners
    // removed as they go, so only one set of services ever acts.
    void retire();
    bool isBuilt() const { return Util != nullptr; }

    // The native bridge for the platform: the phones' own bridges where they exist, the desktop's
    // fixed answers on every other platform. A factory, when set, makes it instead (a test's
    // scripted bridge standing in for a phone's).
    static std::unique_ptr<NativeBridge> makeNativeBridge();
    static std::function<std::unique_ptr<NativeBridge>()> nativeBridgeFactory;
};

// The one app registry.
Qz& qz();

}  // namespace rdv
