#include "app/module/hall/HallController.h"

#include <map>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "core/util/SchedulerPool.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/PopupKit.h"
#include "app/popup/SignPopup.h"
#include "app/scenes/HallScene.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {

constexpr const char* LOBBY = "HallScene";

bool inLobby() { return app().name == LOBBY; }

// The queue's next step, from a popup that closes. It runs a frame later, through the lobby that
// is running then: a scene change closes every popup before it replaces the lobby, and the step
// then finds the lobby gone and empties the queue, rather than opening the next item over a lobby
// that is leaving. Nothing of it reaches a controller that is gone.
void nextLoginPop() {
    qz().SchedulerPool->delayCall(
        [](SchedulerPool&) {
            if (auto* hall = HallScene::running()) {
                hall->getController().showLoginNextPop();
                return;
            }
            auto& c = *qz().Const;
            c.loginPop = Json::array();
            c.hasShowPop.clear();
        },
        0);
}

// A switch is on only when its value is the number 1; a text "1" is off.
bool switchOn(const Json& switches, const char* name) {
    auto it = switches.find(name);
    return it != switches.end() && it->is_number() && *it == 1;
}

using SwitchRow = void (*)(HallController& controller, bool on);

// The switches that change something, by their name in the reply. The others that the lobby asks
// for change nothing in this build.
const std::map<std::string, SwitchRow>& switchRows() {
    static const std::map<std::string, SwitchRow> rows = {
        {"grade", [](HallController& h, bool on) { h.ctx().bottomManager->isShowSettingNew(on); }},
        {"winGrade", [](HallController&, bool on) { qz().Const->isShowGradeWin = on; }},
        {"pointshop",
         [](HallController& h, bool on) {
             qz().Const->isPointShop = on;
             h.ctx().headerManager->isShowPointShop();
         }},
        {"agency", [](HallController&, bool on) { qz().Const->isAgency = on; }},
        {"firstPay", [](HallController&, bool on) { qz().Const->isFirstPay = on; }},
        {"activityIcon", [](HallController&, bool on) { qz().Const->isActivity = on; }},
        {"chipTree", [](HallController&, bool on) { qz().Const->isChipTree = on; }},
        {"isAlms", [](HallController&, bool on) { qz().Const->isAlms = on; }},
    };
    return rows;
}

using QueueRow = void (*)(HallController& controller, const Json& param);

struct QueueItem {
    const char* need;  // the param member it cannot show without; null: none
    QueueRow show;
};

// The login popup queue's items by name. Each popup moves the queue on when it closes, however it
// closes; a sign-in with a reward moves it on through EVT_SYS_NOTICE instead.
const std::map<std::string, QueueItem>& queueRows() {
    static const std::map<std::string, QueueItem> rows = {
        {"notice",
         {"content",
          [](HallController&, const Json& param) {
              std::make_shared<CommonPopup>(field<std::string>(param, "content"), CommonPopup::SINGLEBTN, nullptr,
                                            nullptr, nextLoginPop)
                  ->show();
          }}},
        {"sign",
         {"reward_info", [](HallController&, const Json& param) { std::make_shared<SignPopup>(param, nextLoginPop)->show(); }}},
        {"activity",
         {"id",
          [](HallController& h, const Json& param) {
              h.ctx().headerManager->onActivityClicked(fieldIf<int>(param, "id"), nextLoginPop);
          }}},
        {"firstPay", {nullptr, [](HallController& h, const Json&) { h.ctx().headerManager->openFirstPay(nextLoginPop); }}},
    };
    return rows;
}

}  // namespace

const std::vector<std::string>& HallController::switchNames() {
    static const std::vector<std::string> names = {
        "grade",  "winGrade", "inviteCode", "pointshop",   "activityIcon",  "winMoneyShare", "goldShow", "firstPay",
        "chipTree", "activityRedPoint", "agency", "agencyList", "transferBank", "transferGold", "isAlms"};
    return names;
}

HallController::HallController(HallScene& scene)
    : bottomManager_(std::make_unique<BottomManager>()),
      headerManager_(std::make_unique<HeaderManager>()),
      gameListManager_(std::make_unique<GameListManager>()) {
    ctx_.enterLobby = [&scene](int gameId) { scene.enterLobby(gameId); };
    ctx_.bottomManager = bottomManager_.get();
    ctx_.headerManager = headerManager_.get();
    ctx_.gameListManager = gameListManager_.get();
    ctx_.onlineSchedule = &onlineSchedule_;
    ctx_.mallSchedule = &mallSchedule_;
    ctx_.exportTo(*bottomManager_);
    ctx_.exportTo(*headerManager_);
    ctx_.exportTo(*gameListManager_);
}

HallController::~HallController() { dispose(); }

void HallController::createNodes(const HallContext::Layers& layers) {
    ctx_.layers = layers;
    bottomManager_->createNodes();
    headerManager_->createNodes();
    gameListManager_->createNodes();
}

void HallController::dispose() {
    headerManager_->dispose();
    bottomManager_->dispose();
    gameListManager_->dispose();
    // The pools are the controller's: it alone cancels them.
    onlineSchedule_.clearAll();
    mallSchedule_.clearAll();
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
    requestConfig_.reset();
}

void HallController::getConfig() {
    requestConfig_ = PopupKit::request(this, {{"cmd", "Config-load"}, {"param", Json::object()}},
                                       [this](const Json& reply) {
                                           requestConfig_.reset();
                                           if (inLobby()) parseConfig(reply);
                                       });
}

void HallController::setSwitch(const Json& switches) {
    if (!switches.is_object()) return;
    for (const auto& [name, apply] : switchRows()) apply(*this, switchOn(switches, name.c_str()));
    // Kept as sent: the tile opens only for the number 1.
    qz().Const->isGoldShow = hasField(switches, "goldShow") ? switches["goldShow"] : Json(0);
    auto& header = *headerManager_;
    header.isShowTopIcons();
    header.initPositon();
    header.playItemInAnim();
    qz().Const->isGetConfig = true;
}

void HallController::parseConfig(const Json& data) {
    if (!data.is_object() || !inLobby() || field<double>(data, "ret", -1) != 0 || !hasField(data, "info")) return;
    const Json& info = data["info"];
    auto& c = *qz().Const;
    auto& store = *qz().GameState;
    auto& player = *qz().PlayerManager;

    if (hasField(info, "version")) {
        const Json& version = info["version"];
        player.getRoomInfo();
        c.broadcastConfig = json::decode(store.getString(Const::KEY_BROADCAST_INFO, ""));
        player.getBroadcastConfig(field<std::string>(version, "broadcast"));
        const std::string gift = field<std::string>(version, "gift");
        const std::string storedGift = store.getString(Const::KEY_GIFT_VERSION, "");
        if (storedGift.empty() || storedGift != gift || store.getString(Const::KEY_GIFT_INFO, "").empty())
            player.getGiftConfig(gift);
    }
    if (hasField(info, "transfer"))
        c.SERVICE_FEE_PERCENT = field<double>(info["transfer"], "moneyServiceFeePercent");
    c.PRO_FEE = field<long long>(info, "face", 40);
    c.GOLD_PRO_FEE = field<long long>(info, "goldFace", 40);
    if (hasField(info, "fb") && hasField(info["fb"], "fbIndex")) c.fbIndex = field<std::string>(info["fb"], "fbIndex");
    if (hasField(info, "redPoint")) {
        const Json& red = info["redPoint"];
        c.noticePoint = field<int>(red, "notice");
        c.faqPoint = field<int>(red, "faq");
        if (field<double>(red, "message") == 1) c.isnew = true;
        auto& bottom = *bottomManager_;
        if (c.noticePoint == 1 || c.isnew) bottom.showNew(1);
        bottom.isShowFeedbackNew(c.faqPoint == 1);
        c.SHOP = 1;
        bottom.marketConfig(1);
        if (hasField(red, "monthCard")) {
            c.monthCard = field<int>(red, "monthCard");
            headerManager_->setAlmsNewVisible(c.monthCard);
        }
    }
    if (hasField(info, "share")) c.gameShareTimes = field<int>(info["share"], "winMoneyShare");
    if (hasField(info, "pop")) {
        // A new list replaces whatever was still queued.
        c.loginPop = info["pop"].is_array() ? info["pop"] : Json::array();
        for (const auto& item : c.loginPop) c.hasShowPop.push_back(field<std::string>(item, "name"));
        showLoginNextPop();
    }
}

std::optional<std::string> HallController::needOf(const std::string& name) {
    auto it = queueRows().find(name);
    if (it == queueRows().end()) return std::nullopt;
    return it->second.need ? it->second.need : "";
}

bool HallController::showItem(const Json& item) {
    auto it = queueRows().find(field<std::string>(item, "name"));
    if (it == queueRows().end()) return false;
    Json param = jsonMember(item, "param");
    if (it->second.need && !hasField(param, it->second.need)) return false;
    it->second.show(*this, param);
    return true;
}

void HallController::showLoginNextPop() {
    auto& c = *qz().Const;
    if (!inLobby()) {
        c.loginPop = Json::array();
        c.hasShowPop.clear();
        return;
    }
    while (c.loginPop.is_array() && !c.loginPop.empty()) {
        Json item = c.loginPop.front();
        c.loginPop.erase(c.loginPop.begin());
        if (showItem(item)) return;
    }
    // A just-created account ends the queue without the launch routing.
    if (qz().PlayerManager->getIsCreate() == 1) return;
    PushCenter::pushEvent(EVENT_NAMES.EVT_PUSH);
}

}  // namespace rdv
