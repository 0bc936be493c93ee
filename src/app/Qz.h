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

// The constant tables are members by value; every service is only declared here, so that a file
// that reaches one includes that service's own header and nothing else comes along.
#include "app/common/Audio.h"
#include "app/common/MoneyUtil.h"
#include "app/common/NameUtil.h"
#include "app/common/Res.h"
#include "app/keys/DataKeys.h"
#include "app/keys/EventNames.h"
#include "app/net/SocketProtocol.h"
#include "core/util/Json.h"

namespace engine {
class Scene;
class UserDefault;
}  // namespace engine

namespace rdv {

class AnimManager;
struct Const;
class GameSocket;
class GameState;
class ImageLoader;
class KeypadManager;
class NativeBridge;
class PlayerManager;
class PopupManager;
class ProxySelector;
class PurchaseManager;
class SchedulerPool;
class SoundManager;
class SpeakerManager;
class TopTipManager;
class UmengUtil;
class Util;
struct WidgetKit;

// The game-server group: the address chooser, the connection and the command table, made in that
// order.
struct SocketGroup {
    std::unique_ptr<rdv::ProxySelector> ProxySelector;
    std::unique_ptr<rdv::GameSocket> GameSocket;
    const rdv::SocketProtocol& PROTOCOL = SOCKET_PROTOCOL;
};

struct Qz {
    // Made and destroyed where every service is whole.
    Qz();
    ~Qz();
    Qz(const Qz&) = delete;
    Qz& operator=(const Qz&) = delete;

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
