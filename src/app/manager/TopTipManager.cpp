/*
 * Plays queued messages through one bar node that is built on first use and then reused. queue()
 * adds a tip and, when idle, calls playNext_, which fills the bar, puts it on the running scene
 * and sets a timer. The timer's delayCallback_ slides the bar out, then onHideComplete_ detaches
 * it and calls playNext_ again until the queue is empty. If the scene's cleanup takes the bar
 * along, onContainerTornDown cancels this cycle and starts it again after a pause.
 */
#include "app/manager/TopTipManager.h"

#include "app/common/Res.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace rdv {

namespace {
engine::Director& director() { return *engine::Director::getInstance(); }

// Both clip shapes span the bar's height and end 16 inside its right edge.
std::shared_ptr<engine::DrawNode> clipShape(float left, float right, float height) {
    auto shape = engine::DrawNode::create();
    const engine::Color4F clear(0, 0, 0, 0);
    shape->drawPolygon({{left, -height / 2}, {right, -height / 2}, {right, height / 2}, {left, height / 2}}, clear, 0,
                       clear);
    return shape;
}
}  // namespace

TopTipManager::~TopTipManager() {
    if (auto* d = engine::Director::peekInstance()) d->getScheduler().unscheduleAllForOwner(this);
    // The scene can hold the container longer than this object lives, so the handler and the
    // actions, which capture this, are cut off before it is detached.
    if (container_) {
        container_->setNodeEventHandler(nullptr);
        container_->stopAllActions();
        container_->removeFromParent(false);
    }
}

float TopTipManager::barWidth() const { return director().getWinSize().width - 2 * X_GAP; }

// On a screen 1280 wide the bar is 1280 - 382 = 898; the text gets 898 - 32 = 866, or 898 - 88 -
// 16 = 794 beside a picture.
float TopTipManager::textAreaWidth(bool withImage) const {
    float b = barWidth();
    // With a picture the text starts after it: 16 + 56 + 16 from the left edge.
    return withImage ? b - (2 * LABEL_X_GAP + ICON_SIZE) - LABEL_X_GAP : b - 2 * LABEL_X_GAP;
}

float TopTipManager::stayTime(float textWidth, bool withImage) const {
    float area = textAreaWidth(withImage);
    float scroll = textWidth > area ? (textWidth - area) / LABEL_ROLL_VELOCITY : 0;
    return DEFAULT_STAY_TIME + scroll;
}

void TopTipManager::showTopTip(const std::string& text) { queue(TopTip{text, nullptr, 0}, true); }

// Without the text check, tips with the same text can both wait while another plays, for instance
// with different pictures.
void TopTipManager::showTopTip(TopTip tip) { queue(std::move(tip), false); }

bool TopTipManager::isWaiting(const std::string& text) const {
    for (auto& t : waitQueue_)
        if (t.text == text) return true;
    return false;
}

void TopTipManager::queue(TopTip tip, bool checkText) {
    if (isPlaying_) {
        // The tip on screen is not compared: the same text may wait once more behind it.
        if (checkText && isWaiting(tip.text)) return;
        waitQueue_.push_back(std::move(tip));
        return;
    }
    if (!container_) createParts();
    if (isWaiting(tip.text)) return;
    waitQueue_.push_back(std::move(tip));
    playNext_();
}

void TopTipManager::createParts() {
    container_ = engine::Node::create();
    container_->setName("TopTipContainer");
    // Cleanup tells that the scene went with the bar on it. The manager's own removals pass false,
    // so that they do not count as one.
    container_->setNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Cleanup) onContainerTornDown();
    });
    float b = barWidth();
    tipBg_ = engine::Scale9Sprite::create(std::string(ResTable::Common_top_tip_bg));
    tipBg_->setContentSize({b, TIP_HEIGHT});
    tipBg_->setPosition(0, 0);
    container_->addChild(tipBg_);
    bigStencil_ = clipShape(-b / 2 + LABEL_X_GAP, b / 2 - LABEL_X_GAP, TIP_HEIGHT);
    smallStencil_ = clipShape(-b / 2 + 2 * LABEL_X_GAP + ICON_SIZE, b / 2 - LABEL_X_GAP, TIP_HEIGHT);
    clipNode_ = engine::ClippingNode::create(bigStencil_);
    container_->addChild(clipNode_);
    label_ = engine::Label::create("", "", LABEL_SIZE, {}, engine::TextHAlignment::CENTER);
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setName("TopTipLabel");
    clipNode_->addChild(label_);
}

void TopTipManager::playNext_() {
    // The queue has run dry: the next queue() call starts playing again by itself.
    if (waitQueue_.empty()) {
        isPlaying_ = false;
        currentData_.reset();
        return;
    }
    currentData_ = std::move(waitQueue_.front());
    waitQueue_.pop_front();
    const TopTip& tip = *currentData_;

    label_->stopAllActions();
    label_->setString(tip.text);
    float w = label_->getContentSize().width;
    float b = barWidth();
    bool withImage = tip.image != nullptr;
    float areaLeft;
    if (withImage) {
        tip.image->setPosition(-b / 2 + LABEL_X_GAP + ICON_SIZE / 2, 0);
        container_->addChild(tip.image);
        clipNode_->setStencil(smallStencil_);
        areaLeft = -b / 2 + 2 * LABEL_X_GAP + ICON_SIZE;
    } else {
        clipNode_->setStencil(bigStencil_);
        areaLeft = -b / 2 + LABEL_X_GAP;
    }
    float area = textAreaWidth(withImage);
    float scrollTime = 0;
    if (w <= area) {
        label_->setPosition(0, 0);
    } else {
        // The label is anchored at its centre, so this puts its left edge at the area's left. With
        // a 898 bar and no picture, a text 1026 wide starts at -433 + 513 = 80 and moves 160 left
        // in 2 s, until its right edge meets the area's at 433.
        label_->setPosition(areaLeft + w / 2, 0);
        scrollTime = (w - area) / LABEL_ROLL_VELOCITY;
        label_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(SCROLL_DELAY), engine::MoveBy::create(scrollTime, {-(w - area), 0})}));
    }

    isPlaying_ = true;
    engine::Size win = director().getWinSize();
    float top = win.height - Y_GAP;
    // The bar was detached after the previous tip, so it enters anew, from just above the top
    // edge.
    if (!container_->getParent()) {
        container_->setPosition(win.width / 2, top + TIP_HEIGHT / 2);
        if (auto scene = director().getRunningScene()) scene->addChild(container_, Z_ORDER);
        container_->runAction(engine::MoveTo::create(SLIDE_TIME, {win.width / 2, top - TIP_HEIGHT / 2}));
    }
    // Counted from the start of the slide in: 0.3 + 3 s, plus the scroll, so 5.3 s for a 2 s
    // scroll. Owned by this, so the destructor's sweep cancels it.
    delayScheduleHandle_ =
        director().getScheduler().scheduleOnce([this](float) { delayCallback_(); }, this,
                                               SLIDE_TIME + DEFAULT_STAY_TIME + scrollTime);

    label_->setTextColor(tip.messageType == ORANGE_MESSAGE ? engine::Color4B(255, 174, 112, 255)
                                                           : engine::Color4B(255, 255, 255, 255));
    tipBg_->setContentSize({b, TIP_HEIGHT});
}

void TopTipManager::delayCallback_() {
    delayScheduleHandle_ = 0;
    engine::Size win = director().getWinSize();
    engine::Vec2 away(win.width / 2, win.height - Y_GAP + TIP_HEIGHT / 2);
    if (container_->getParent()) {
        container_->stopAllActions();
        container_->runAction(engine::Sequence::create(
            {engine::MoveTo::create(SLIDE_TIME, away), engine::CallFunc::create([this] { onHideComplete_(); })}));
    } else {
        // Off the stage no action would advance and its callback would never come, so the cycle is
        // carried on directly.
        container_->setPosition(away);
        onHideComplete_();
    }
}

void TopTipManager::onHideComplete_() {
    isPlaying_ = false;
    // The container is reused, so a picture left on it would show behind the next tip.
    releaseImage();
    container_->removeFromParent(false);
    playNext_();
}

void TopTipManager::releaseImage() {
    if (currentData_ && currentData_->image) {
        currentData_->image->removeFromParent();
        currentData_->image.reset();
    }
}

void TopTipManager::onContainerTornDown() {
    auto& scheduler = director().getScheduler();
    // Left running, the dropped tip's timer would hide the next tip too early.
    if (delayScheduleHandle_) scheduler.unschedule(delayScheduleHandle_);
    delayScheduleHandle_ = 0;
    releaseImage();
    currentData_.reset();
    // Without a parent the bar gets added to the new scene by playNext_.
    container_->removeFromParent(false);
    // Still playing: what arrives meanwhile waits, and the next tip starts on the new scene.
    if (restartHandle_) scheduler.unschedule(restartHandle_);
    restartHandle_ = scheduler.scheduleOnce(
        [this](float) {
            restartHandle_ = 0;
            playNext_();
        },
        this, RESTART_DELAY);
}

void TopTipManager::clearTips() { waitQueue_.clear(); }

}  // namespace rdv
