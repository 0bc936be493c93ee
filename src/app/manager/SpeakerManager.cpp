#include "app/manager/SpeakerManager.h"

#include "app/MyApp.h"
#include "app/manager/SpeakerInvitePop.h"
#include "app/manager/SpeakerLayer.h"
#include "app/Qz.h"
#include "core/util/SchedulerPool.h"
#include "core/Poker.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace rdv {

namespace {

std::string sceneName() { return hasApp() ? app().name : std::string(); }

bool atTable() { return sceneName().ends_with("RoomScene"); }

engine::Size screen() { return engine::Director::getInstance()->getWinSize(); }

// On the running scene. A scene that is being replaced has left the stage before the next one
// enters, while its nodes still hang on it: those count as gone with it.
bool onStage(const std::weak_ptr<engine::Node>& node) {
    auto n = node.lock();
    return n && n->getParent() && n->isRunning();
}

}  // namespace

SpeakerManager::~SpeakerManager() {
    hideSpeaker();
    hideSpeakerInvite();
}

void SpeakerManager::showSpeaker(std::optional<std::string> title, std::optional<std::string> msg,
                                 std::optional<long long> uid) {
    if (isPlaying_) {
        speakerQueue_.push_back({std::move(title), std::move(msg), uid});
        return;
    }
    if (title && msg) isPlaying_ = true;
    if (onStage(speakerLayer_)) {
        speakerLayer_.lock()->addContent(title, msg, uid);
        return;
    }
    // A call without a line ends inside this construction, so playNext runs before the new ticker
    // is recorded (at a table it removes the ticker recorded before, not this one).
    auto layer = std::make_shared<SpeakerLayer>(title, msg, uid, [this] { playNext(); });
    // Should that playNext have started a line on a ticker of its own, that ticker stays.
    if (onStage(speakerLayer_)) return;
    speakerLayer_ = layer;
    auto scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    layer->setPosition(screen().width / 2, screen().height - TICKER_TOP_GAP);
    scene->addChild(layer, Z_ORDER);
    layer->setVisible(false);
}

void SpeakerManager::playNext() {
    if (atTable()) hideSpeaker();
    if (speakerQueue_.empty()) {
        isPlaying_ = false;
        return;
    }
    Line next = std::move(speakerQueue_.front());
    speakerQueue_.pop_front();
    isPlaying_ = false;
    showSpeaker(next.title.value_or(""), next.msg.value_or(""), next.uid.value_or(0));
}

void SpeakerManager::hideSpeaker() {
    poker().safeRemoveNode(speakerLayer_);
    speakerLayer_.reset();
}

void SpeakerManager::showSpeakerInvite(const Json& data) {
    if (atTable() || onStage(speakerInvitePop_)) return;
    auto scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    bool inLobby = sceneName() == "HallScene";
    auto pop = std::make_shared<SpeakerInvitePop>(inLobby ? SpeakerInvitePop::HALLTYPE : SpeakerInvitePop::LOBBYTYPE,
                                                  data);
    speakerInvitePop_ = pop;
    scene->addChild(pop, Z_ORDER);
    if (inLobby) {
        showHallInvite();
    } else {
        showLobbyInvite();
    }
}

void SpeakerManager::showHallInvite() {
    auto pop = speakerInvitePop_.lock();
    if (!pop) return;
    // It stays here; the toast shrinks and goes by itself.
    pop->setPosition(HALL_INVITE_X, screen().height - INVITE_TOP_GAP);
}

void SpeakerManager::showLobbyInvite() {
    auto pop = speakerInvitePop_.lock();
    if (!pop) return;
    float restingX = screen().width - INVITE_SLIDE;
    pop->setPosition(restingX + INVITE_SLIDE, screen().height - INVITE_TOP_GAP);
    pop->runAction(engine::MoveBy::create(INVITE_SLIDE_IN_TIME, {-INVITE_SLIDE, 0}));
    std::weak_ptr<SpeakerInvitePop> weak = pop;
    qz().SchedulerPool->delayCall(
        [weak](SchedulerPool&) {
            auto toast = weak.lock();
            if (!toast || !toast->isRunning()) return;
            toast->runAction(engine::Sequence::create(
                {engine::MoveBy::create(INVITE_SLIDE_OUT_TIME, {INVITE_SLIDE, 0}), engine::RemoveSelf::create()}));
        },
        INVITE_STAY_TIME);
}

void SpeakerManager::hideSpeakerInvite() {
    poker().safeRemoveNode(speakerInvitePop_);
    speakerInvitePop_.reset();
}

}  // namespace rdv
