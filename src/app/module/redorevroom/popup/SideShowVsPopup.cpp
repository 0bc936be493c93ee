/*
 * Asks the player to accept or refuse a side show and reports the choice through a callback. The
 * constructor builds the nodes with empty names and avatars; the first `show` starts a one-second
 * timer; the popup hooks then listen for and request the two players' details, which arrive as
 * events and fill the halves in. The remaining time, the callback and the answered flag live in a
 * shared `Countdown`, owned by both the dialog and the timer's function, so the count can go on
 * without the dialog. Button taps and the time-out meet in `Countdown::answer`.
 */
#include "app/module/redorevroom/popup/SideShowVsPopup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "app/Qz.h"
#include "engine/Scene.h"
#include "app/manager/PlayerManager.h"
#include "core/util/SchedulerPool.h"
#include "app/common/Res.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"

namespace rdv {

namespace {

constexpr float SIDE_X = 184;
constexpr float AVATAR_Y = 100;
constexpr float NAME_Y = 18;
constexpr float NAME_SIZE = 20;
constexpr float LINE_Y = -40;
constexpr float LINE_SIZE = 24;
constexpr float BUTTON_X = 170;
constexpr float BUTTON_Y = -120;
constexpr float BUTTON_TEXT_SIZE = 36;
// The refuse button's label moves aside for the counter inside the button.
constexpr float REFUSE_LABEL_SHIFT = 24;
constexpr float COUNTER_X = -100;
constexpr float COUNTER_Y = -116;
constexpr float FRAME_SCALE = 1.01f;
const std::vector<std::string> DETAIL_FIELDS = {"icon", "gender", "name", "lid"};

// The name the details give, or the uid when they give none.
std::string nameOr(const Json& data, long long uid) {
    auto name = field<std::string>(data, "name");
    return name.empty() ? std::to_string(uid) : name;
}

}  // namespace

// Weak, so that it keeps no finished request alive: the countdown goes once its dialog and its
// timer have let go of it.
std::weak_ptr<SideShowVsPopup::Countdown> SideShowVsPopup::latest_;

SideShowVsPopup::SideShowVsPopup(const Json& pack, float leftOperSec, Answer callback)
    : Panel({WIDTH, HEIGHT}, std::string(BG)),
      srcUid_(field<long long>(pack, "srcUid", -1)),
      destUid_(field<long long>(pack, "destUid", -1)),
      countdown_(std::make_shared<Countdown>()) {
    setName("SideShowVsPopup");
    countdown_->time = startCount(leftOperSec);
    countdown_->callback = std::move(callback);

    std::tie(srcHead_, srcName_) = makeSide(-SIDE_X);
    std::tie(destHead_, destName_) = makeSide(SIDE_X);
    srcHead_->setName("srcHead");
    destHead_->setName("destHead");

    auto vs = engine::Sprite::create(std::string(VS));
    vs->setPosition(0, AVATAR_Y);
    addChild(vs);

    // Stays empty until the requester's details arrive, because the name is part of the sentence.
    requestLine_ = engine::Label::create("", "", LINE_SIZE);
    requestLine_->setName("requestLine");
    requestLine_->setTextColor({252, 215, 58, 255});
    requestLine_->setPosition(0, LINE_Y);
    addChild(requestLine_);

    // The dialog owns its buttons, so the handlers hold a plain `this`; a shared pointer here
    // would form a cycle and the dialog would never be freed.
    refuseBtn_ = makeButton(std::string(REFUSE_BTN), "REFUSE", -BUTTON_X, BUTTON_Y, [this] { onRefuse(); });
    refuseBtn_->setName("refuseBtn");
    if (const auto& label = refuseBtn_->getLabel()) label->setPosition(label->getPosition() - engine::Vec2{REFUSE_LABEL_SHIFT, 0});
    agreeBtn_ = makeButton(std::string(AGREE_BTN), "AGREE", BUTTON_X, BUTTON_Y, [this] { onAgree(); });
    agreeBtn_->setName("agreeBtn");

    counter_ = engine::Label::create(countText(countdown_->time), "", BUTTON_TEXT_SIZE);
    counter_->setName("counter");
    counter_->setTextColor({255, 235, 157, 255});
    counter_->setPosition(COUNTER_X, COUNTER_Y);
    addChild(counter_);
}

// The avatar node starts empty at the given side; `updateHeader` puts the picture in later, so the
// layout does not wait for a download.
std::pair<engine::NodePtr, engine::LabelPtr> SideShowVsPopup::makeSide(float x) {
    auto head = engine::Node::create();
    head->setPosition(x, AVATAR_Y);
    addChild(head);
    auto name = engine::Label::create("", "", NAME_SIZE);
    name->setPosition(x, NAME_Y);
    addChild(name);
    return {head, name};
}

UIButtonPtr SideShowVsPopup::makeButton(const std::string& image, const std::string& key, float x, float y,
                                        std::function<void()> onTap) {
    auto button = UIButton::createCaptioned(image, PopupKit::text("REDOREV", key), BUTTON_TEXT_SIZE, std::move(onTap));
    button->setPosition(x, y);
    addChild(button);
    return button;
}

// Starting one lower makes the refusal go a second early. For 10 seconds the count starts at 9,
// eight ticks show 8 down to 1 and the ninth refuses, 9 seconds after the start. A time of 0 gives
// -1, shown as 0, and the first tick refuses.
int SideShowVsPopup::startCount(float leftOperSec) { return static_cast<int>(std::lround(leftOperSec)) - 1; }

std::string SideShowVsPopup::countText(int time) { return std::to_string(std::max(time, 0)); }

std::string SideShowVsPopup::requestLine(const std::string& nameOrUid) {
    std::string line = PopupKit::text("REDOREV", "REQ_SIDE_SHOW_FMT");
    // Replaces the first placeholder by hand, so a translated text without one comes back
    // unchanged and no format call reads a missing argument.
    if (auto at = line.find("%s"); at != std::string::npos) line.replace(at, 2, nameOrUid);
    return line;
}

std::optional<std::string> SideShowVsPopup::avatarUrl(const Json& data) {
    return AvatarLoader::address(field<std::string>(data, "icon"), field<int>(data, "lid"),
                                 AvatarLoader::AddressRule::GUEST_ICON_IS_PATH);
}

int SideShowVsPopup::time() const { return countdown_->time; }

void SideShowVsPopup::show() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanel_({.modal = false, .at = {win.width / 2, win.height / 2 - DROP}});
    // A repeated show must not start a second timer. Without a pool the flag stays unset, so a
    // later show can still start the count.
    if (started_ || !qz().SchedulerPool) return;
    started_ = true;
    // The earlier request is ended before its place is taken; otherwise its timer would run on and
    // refuse as well.
    if (auto previous = latest_.lock()) previous->stop();
    latest_ = countdown_;
    // Needs the dialog to be held by a shared pointer already, which is why this cannot move into
    // the constructor. The link back is weak because the dialog owns the countdown.
    countdown_->popup = std::static_pointer_cast<SideShowVsPopup>(shared_from_this());
    countdown_->scene = engine::Director::getInstance()->getRunningScene();
    // The timer's function holds this copy rather than `this`, so it neither keeps the dialog
    // alive nor depends on it.
    auto countdown = countdown_;
    countdown_->schedId = qz().SchedulerPool->loopCall([countdown](SchedulerPool&, int) { return countdown->tick(); }, TICK);
}

// The return value tells the timer loop whether to go on: true for another second, false at the
// end.
bool SideShowVsPopup::Countdown::tick() {
    // The room it was asked in has closed: the counter ends there, and no answer goes.
    if (engine::Director::getInstance()->getRunningScene() != scene.lock()) {
        // Marking it answered turns a later tap on either button into a no-op. A scene already
        // destroyed locks to null, which also differs from the running one.
        answered = true;
        schedId = 0;
        return false;
    }
    if (--time > 0) {
        if (auto shown = popup.lock(); shown && !shown->isClear) shown->counter_->setString(countText(time));
        return true;
    }
    answer(false);
    return false;
}

// Whichever comes first, a tap or the time-out, settles the request: `stop` sets the flag that
// turns later calls away.
void SideShowVsPopup::Countdown::answer(bool agree) {
    if (answered) return;
    if (callback) callback(agree);
    stop();
}

// Ends the count without calling back, so it also serves a request replaced by a newer one. An id
// of 0 means that no timer runs. The parent check skips a dialog that has already left the screen.
void SideShowVsPopup::Countdown::stop() {
    answered = true;
    if (schedId && qz().SchedulerPool) qz().SchedulerPool->clear(schedId);
    schedId = 0;
    if (auto shown = popup.lock(); shown && !shown->isClear && shown->getParent()) shown->hidePanel_();
}

void SideShowVsPopup::answer(bool agree) { countdown_->answer(agree); }

// Clears the timer before the panel goes, so no automatic refusal follows a close made through
// here.
void SideShowVsPopup::hide() {
    if (countdown_->schedId && qz().SchedulerPool) qz().SchedulerPool->clear(countdown_->schedId);
    countdown_->schedId = 0;
    hidePanel_();
}

void SideShowVsPopup::onShowPopUp() {
    listen(UPDATE_DATA_1, [this](const Json& data) { updateUserInfo_1(data); });
    listen(UPDATE_DATA, [this](const Json& data) { updateUserInfo(data); });
}

void SideShowVsPopup::onShowed() {
    auto& player = *qz().PlayerManager;
    // Copied out because the reply may come after the dialog is gone; the nested functions below
    // therefore use no member, and hand the data over as events.
    const long long own = destUid_;
    // The requests outlive the dialog; their answers find no listener once it has closed.
    player.requestUserInfoByFieldV2(srcUid_, DETAIL_FIELDS, [own](const Json& data) {
        PushCenter::pushEvent(UPDATE_DATA_1, data);
        qz().PlayerManager->requestUserInfoByFieldV2(own, DETAIL_FIELDS,
                                                     [](const Json& mine) { PushCenter::pushEvent(UPDATE_DATA, mine); });
    });
}

void SideShowVsPopup::onClearPopup() { PushCenter::removeListenersByTag(this); }

void SideShowVsPopup::updateUserInfo_1(const Json& data) {
    // Label and request line share this name, so both show the uid when the details carry no name.
    const std::string name = nameOr(data, srcUid_);
    srcName_->setString(name);
    onData(srcHead_, data);
    requestLine_->setString(requestLine(name));
}

void SideShowVsPopup::updateUserInfo(const Json& data) {
    // Unlike the requester's side, there is no uid in place of a missing name.
    destName_->setString(field<std::string>(data, "name"));
    onData(destHead_, data);
}

void SideShowVsPopup::onData(const engine::NodePtr& headerNode, const Json& data) {
    const int gender = field<int>(data, "gender");
    std::weak_ptr<engine::Node> weakNode = headerNode;
    // Nothing more is drawn once the dialog has been cleared.
    auto show = [this, weakNode](const engine::SpritePtr& picture) {
        if (auto node = weakNode.lock(); node && !isClear) updateHeader(node, picture);
    };
    auto fallback = [show, gender] { show(engine::Sprite::create(AvatarLoader::fallbackPicture(gender))); };
    AvatarLoader& loader = headerNode == srcHead_ ? srcAvatar_ : destAvatar_;
    // The fallback picture has two ways in: the loader receives it for a load under way, and it is
    // run here when `load` reports that none was started.
    if (!loader.load(avatarUrl(data), show, fallback)) fallback();
}

void SideShowVsPopup::updateHeader(const engine::NodePtr& node, const engine::SpritePtr& tex) {
    // Clearing first lets a newer picture replace the old one instead of piling up; the frame is
    // added last so that it is drawn over the header.
    node->removeAllChildren();
    auto header = HeaderNode::create(tex, std::nullopt, AVATAR_SIZE, AVATAR_SIZE);
    header->setName("header");
    node->addChild(header);
    auto frame = engine::Sprite::create(std::string(ResTable::Common_header_bg_small));
    frame->setScale(FRAME_SCALE);
    node->addChild(frame);
}

}  // namespace rdv
