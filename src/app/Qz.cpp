/*
 * Holds the app's services in one registry and controls how long they live. build makes them in
 * order of need, as several take references to earlier ones, and retire destroys them in exactly
 * the reverse order. Both the core registry and the engine's director must be ready before build,
 * since the image loader takes its HTTP client and texture cache from them. Until build runs, and
 * again after retire, the service pointers are null, which callers outside that span have to test
 * for.
 */
#include "app/Qz.h"

#include "app/anim/AnimManager.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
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
#include "app/pokerUI/WidgetKit.h"
#include "app/util/Util.h"
#include "core/http/ImageLoader.h"
#include "core/util/SchedulerPool.h"

#include "app/bridge/BridgeAdapter.h"
#include "app/common/ImageCacheTypes.h"
#include "app/platform/PlatformStores.h"
#include "core/BootTrace.h"
#include "core/Poker.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace rdv {

// Made empty on the first call; the services come only with build.
Qz& qz() {
    static Qz registry;
    return registry;
}

// Read at each build, so a replacement bridge has to be set before that; when empty, the desktop
// bridge is made.
std::function<std::unique_ptr<NativeBridge>()> Qz::nativeBridgeFactory;

// Defaulted here, where the service types are complete, because unique_ptr needs the full type to
// delete its object.
Qz::Qz() = default;
Qz::~Qz() = default;

std::unique_ptr<NativeBridge> Qz::makeNativeBridge() {
    if (nativeBridgeFactory) return nativeBridgeFactory();
    // Only the desktop bridge exists in this build: the phones' bridges answer on their phones.
    return std::make_unique<BridgeAdapter>();
}

// Gives a null Json both when there is no data proxy and when no user record is stored, so callers
// can't tell the two apart.
Json Qz::userData() const {
    if (!poker().DataProxy) return nullptr;
    auto record = poker().DataProxy->getData(DataKeyTable::USER_DATA);
    return record ? record.value() : Json();
}

// Uses peekInstance so that asking before the engine is up or after it has gone gives null.
std::shared_ptr<engine::Scene> Qz::runningScene() const {
    auto* director = engine::Director::peekInstance();
    return director ? director->getRunningScene() : nullptr;
}

engine::UserDefault& Qz::userDefault() const { return PlatformStores::userDefault(); }

// Keep this the mirror of build: Util goes before Const, Umeng before Native, and GameState last
// because Const and SoundManager were given references to it. Resetting an empty pointer does
// nothing, so a second call is harmless.
void Qz::retire() {
    Util.reset();
    Umeng.reset();
    PurchaseManager.reset();
    AnimManager.reset();
    ui.reset();
    SoundManager.reset();
    socket.GameSocket.reset();
    socket.ProxySelector.reset();
    ImageLoader.reset();
    Native.reset();
    SpeakerManager.reset();
    SchedulerPool.reset();
    PlayerManager.reset();
    PopupManager.reset();
    KeypadManager.reset();
    TopTipManager.reset();
    Const.reset();
    GameState.reset();
}

void Qz::build() {
    // Without this, each assignment below would construct the new service while the old one was
    // still alive, and old services would meet new dependencies halfway through.
    retire();
    auto made = [](std::string_view entry) { BootTrace::made("qz", entry); };
    // Some entries, such as this one, dataKeys and MoneyUtil, only record a name in the boot
    // trace; no object is made for them here.
    made("Res");
    GameState = std::make_unique<rdv::GameState>(PlatformStores::userDefault(), PlatformStores::credentials());
    made("GameState");
    Const = std::make_unique<rdv::Const>(*GameState);
    made("Const");
    made("dataKeys");
    made("MoneyUtil");
    made("NameUtil");
    TopTipManager = std::make_unique<rdv::TopTipManager>();
    made("TopTipManager");
    KeypadManager = std::make_unique<rdv::KeypadManager>(rdv::KeypadManager::appHost());
    made("KeypadManager");
    PopupManager = std::make_unique<rdv::PopupManager>();
    made("PopupManager");
    PlayerManager = std::make_unique<rdv::PlayerManager>();
    made("PlayerManager");
    SchedulerPool = std::make_unique<rdv::SchedulerPool>();
    made("SchedulerPool");
    SpeakerManager = std::make_unique<rdv::SpeakerManager>();
    made("SpeakerManager");
    Native = makeNativeBridge();
    made("Native");
    // Built on the core registry's HTTP client, so a rebuild of that registry has to retire this
    // loader first.
    ImageLoader = std::make_unique<rdv::ImageLoader>(poker().httpClient(),
                                                     engine::Director::getInstance()->getTextureCache());
    // The cache types are registered before any later service can ask the loader for an image.
    ImageCacheTypes::registerOn(*ImageLoader);
    made("ImageLoader");
    auto madeInSocket = [](std::string_view entry) { BootTrace::made("socket", entry); };
    socket.ProxySelector = std::make_unique<rdv::ProxySelector>();
    madeInSocket("ProxySelector");
    socket.GameSocket = std::make_unique<rdv::GameSocket>();
    madeInSocket("GameSocket");
    madeInSocket("PROTOCOL");
    made("socket");
    made("eventNames");
    SoundManager = std::make_unique<rdv::SoundManager>(*GameState);
    made("SoundManager");
    ui = std::make_unique<WidgetKit>();
    made("ui");
    made("Audio");
    AnimManager = std::make_unique<rdv::AnimManager>();
    made("AnimManager");
    PurchaseManager = std::make_unique<rdv::PurchaseManager>();
    made("PurchaseManager");
    // Keeps to the bridge made above, so Native can't move below this line.
    Umeng = std::make_unique<UmengUtil>(*Native);
    made("Umeng");
    // The callback looks up PlayerManager when it is called, not now, and dereferences it
    // unchecked; it may run only while the registry is built.
    Util = std::make_unique<rdv::Util>(*Const, [] { return qz().PlayerManager->userInfoFields(); });
    made("Util");
}

}  // namespace rdv
