/*
 * Keeps a stack of entries in step with the children of one container node. addPopup pushes an
 * entry, then attaches the popup; removePopup runs the clear hook and ends, at once or after an
 * animation, in removeFunc, which detaches the popup, drops its entry and lets restoreLayering
 * place the dimmer and touch catcher again. zOrder_ holds the z the next popup gets and steps back
 * when one is detached. Between the start of a removal and removeFunc the entry stays on the
 * stack, so queries still count a popup that is fading out.
 */
#include "app/manager/PopupManager.h"

#include <algorithm>
#include <cmath>

#include "app/common/Res.h"
#include "core/util/CoreHelpers.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace rdv {

namespace {

// Rounds before narrowing, so 165.75 gives 166 and 216.75 gives 217 where a bare cast would cut to
// 165 and 216. The value must lie within 0 to 255, or the cast wraps.
uint8_t opacityOf(float value) { return static_cast<uint8_t>(std::lround(value)); }

engine::Size screenSize() { return engine::Director::getInstance()->getWinSize(); }
engine::Vec2 screenCentre() {
    engine::Size s = screenSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

PopupManager::PopupManager() : container_(engine::Node::create()) {
    container_->setName("PopupContainer");
    container_->setNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Cleanup) onContainerTornDown();
    });
    resetContainer();
}

PopupManager::~PopupManager() {
    // The actions and the container's handler call back into this manager.
    container_->setNodeEventHandler(nullptr);
    for (auto& entry : popupStack_) entry.popup->stopAllActions();
    if (modal_) modal_->stopAllActions();
    container_->removeFromParent(false);
}

// ---------------------------------------------------------------- showing

void PopupManager::addPopup(const PanelPtr& popup, const ShowOptions& options) {
    if (!popup) return;
    logger_.debug("addPopup modal", options.modal, "at", options.at ? "a point" : "the centre", "closeWhenTouchModel",
                  options.closeWhenTouchModel, "animated", options.animated);
    // A popup shown again leaves its old place first, so that it stands on the stack once, on top.
    if (find(popup.get()) != popupStack_.end()) takeOutForReshow(popup);

    if (options.modal) {
        // Read before the new entry is pushed, or the popup would count itself and the dimmer
        // would never fade in. When a modal popup is already up, the new dimmer starts at full
        // opacity, so the screen does not flash brighter.
        bool firstModal = !isAlreadyHasModal();
        makeDimmer(options.dimmer);
        if (firstModal) {
            playBgAnim(*modal_);
        } else {
            modal_->setOpacity(255);
        }
    }
    if (options.at) {
        popup->setAnchorPoint({0, 0});
        popup->setPosition(*options.at);
    } else {
        popup->setPosition(screenCentre());
    }

    // The entry goes on the stack before the popup is attached, so code run by addChild or
    // onShowPopUp already finds it there.
    popupStack_.push_back({popup, options.closeWhenTouchModel, options.modal, options.holdsScene, nextSerial_++});
    if (options.animated) {
        playFadeAnim(popup);
    } else {
        // As the animation would leave it, also after an earlier dismiss shrank and faded it.
        popup->setScale(1);
        popup->setOpacity(255);
    }

    // Its enter handlers may arm things already: the last show's leftovers go first.
    popup->dropOwnedCallbacks();
    int z = zOrder_;
    container_->addChild(popup, z);
    zOrder_ += Z_STEP;
    // Without a running scene the popup still stands on the stack inside the detached container;
    // the next addPopup tries again to attach it.
    if (!container_->getParent()) {
        if (auto scene = engine::Director::getInstance()->getRunningScene()) {
            scene->addChild(container_, CONTAINER_Z);
        } else {
            logger_.warn("no running scene to show a popup on");
        }
    }
    // With a modal popup at z 2 and a non-modal one added at z 4, the dimmer stays at 1 and the
    // catcher moves to 3.
    if (options.modal && modal_) modal_->setLocalZOrder(z - 1);
    clickPanel->setLocalZOrder(z - 1);
    logger_.debug("popup z", z);
    popup->onShowPopUp();
}

void PopupManager::makeDimmer(const std::string& background) {
    if (modal_) {
        modal_->stopAllActions();
        modal_->removeFromParent();
    }
    modal_ = engine::Scale9Sprite::create(background.empty() ? std::string(ResTable::Common_half_tran) : background);
    modal_->setContentSize(screenSize());
    modal_->setPosition(screenCentre());
    modal_->setName("dimmer");
    container_->addChild(modal_);
}

// Runs the clear hook if this showing has not had it yet, then gives back the z step and drops the
// entry. With popups at 2 and 4, showing the upper one again takes zOrder_ from 6 to 4, so it
// returns to z 4. If it was the only modal one, restoreLayering also removes the dimmer, and
// addPopup fades in a new one.
void PopupManager::takeOutForReshow(const PanelPtr& popup) {
    if (!popup->isClear) {
        popup->isClear = true;
        popup->onClearPopup();
    }
    popup->stopAllActions();
    // Detached without clean-up: the popup is attached again at once, with its listeners.
    if (popup->getParent()) {
        popup->removeFromParent(false);
        zOrder_ -= Z_STEP;
    }
    if (auto it = find(popup.get()); it != popupStack_.end()) popupStack_.erase(it);
    restoreLayering();
}

// Stopping the old actions first also cancels a dismiss still running on the node, together with
// its pending removeFunc. The callback holds the popup weakly, because the popup owns the action
// and a shared pointer in it would make a cycle.
void PopupManager::playFadeAnim(const PanelPtr& node) {
    // Fading a popup fades its whole subtree.
    CoreHelpers::setAllCascadeOpacityEnabled(node);
    node->stopAllActions();
    node->setOpacity(opacityOf(SHOW_START_OPACITY));
    node->setScale(SHOW_START_SCALE);
    std::weak_ptr<Panel> weak = node;
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeTo::create(SHOW_FADE_TIME, 255),
                                engine::EaseBackOut::create(engine::ScaleTo::create(SHOW_SCALE_TIME, 1))}),
         engine::CallFunc::create([weak] {
             if (auto p = weak.lock()) p->onShowed();
         })}));
}

void PopupManager::playBgAnim(engine::Node& node) {
    node.stopAllActions();
    node.setOpacity(opacityOf(DIMMER_START_OPACITY));
    node.runAction(engine::FadeTo::create(DIMMER_FADE_IN, 255));
}

// ---------------------------------------------------------------- removing

void PopupManager::removePopup(const PanelPtr& popup, bool immediate) {
    if (!popup) return;
    PanelPtr keep = popup;
    // isClear keeps onClearPopup from running twice for one showing, as when a second removal is
    // asked for during the dismiss animation.
    if (!popup->isClear) {
        popup->isClear = true;
        popup->onClearPopup();
    }
    auto it = find(popup.get());
    // Real serials start at 1, so 0 stands for a popup that has no entry.
    uint64_t serial = it == popupStack_.end() ? 0 : it->serial;
    if (immediate) {
        removeFunc(popup, serial);
        return;
    }
    if (!popup->getParent()) return;
    std::weak_ptr<Panel> weak = popup;
    Panel::RemoveFunc done = [this, weak, serial] {
        if (auto p = weak.lock()) removeFunc(p, serial);
    };
    // A true result hands the rest of the removal to the popup, which ends it by calling `done`.
    // The parent is tested again afterwards because the hook may have detached the popup and still
    // returned false.
    if (popup->onRemovePopup(done)) return;
    if (!popup->getParent()) return;
    playDismissAnim(popup, serial);
    // The popup's own entry is still on the stack here, so it has to be left out of the question
    // whether the dimmer is needed.
    if (modal_ && !isOthersNeedModal(popup)) playBgDismissAnim(*modal_);
}

void PopupManager::playDismissAnim(const PanelPtr& node, uint64_t serial) {
    CoreHelpers::setAllCascadeOpacityEnabled(node);
    // A popup dismissed before its show animation ends loses the pending onShowed call here, and
    // its scale and opacity carry on from where they stood.
    node->stopAllActions();
    std::weak_ptr<Panel> weak = node;
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeOut::create(DISMISS_TIME), engine::ScaleTo::create(DISMISS_TIME, DISMISS_SCALE)}),
         engine::CallFunc::create([this, weak, serial] {
             if (auto p = weak.lock()) removeFunc(p, serial);
         })}));
}

void PopupManager::playBgDismissAnim(engine::Node& node) {
    node.stopAllActions();
    node.runAction(engine::FadeOut::create(DISMISS_TIME));
}

// Does nothing for a popup that is already detached, so a repeated call cannot lower zOrder_
// twice. The serial matters for a late `done`: if showing 3 is being removed and the popup is
// shown again as 4, the call with 3 finds 4 and leaves it alone.
void PopupManager::removeFunc(const PanelPtr& popup, uint64_t serial) {
    if (!popup || !popup->getParent()) return;
    auto it = find(popup.get());
    // Shown again since this removal began: the newer showing stays.
    if (it != popupStack_.end() && it->serial != serial) return;
    PanelPtr keep = popup;
    popup->stopAllActions();
    popup->removeFromParent(true);
    zOrder_ -= Z_STEP;
    // The clean-up may have run code that changed the stack.
    it = find(popup.get());
    if (it != popupStack_.end()) popupStack_.erase(it);
    // Emptying the stack rebuilds the container's contents and sets zOrder_ back to FIRST_POPUP_Z,
    // whatever steps were taken before.
    if (popupStack_.empty()) resetContainer();
    restoreLayering();
}

// Walks down from the top entry and stops at the first modal one. With a modal popup at z 2 under
// a non-modal one at z 4, the catcher goes to 3 and the dimmer to 1. If no modal entry is left,
// the dimmer is removed altogether.
void PopupManager::restoreLayering() {
    bool anyModal = false;
    for (auto it = popupStack_.rbegin(); it != popupStack_.rend(); ++it) {
        int z = it->popup->getLocalZOrder();
        if (it == popupStack_.rbegin()) clickPanel->setLocalZOrder(z - 1);
        if (it->isModal) {
            if (modal_) modal_->setLocalZOrder(z - 1);
            anyModal = true;
            break;
        }
    }
    if (!anyModal && modal_) {
        modal_->stopAllActions();
        modal_->removeFromParent();
        modal_.reset();
    }
}

void PopupManager::removeAllPopup() {
    // Works on a copy, since each removal erases from popupStack_ and the hooks may change it too.
    // An entry whose popup was detached meanwhile is passed over.
    auto entries = popupStack_;
    for (auto& entry : entries)
        if (entry.popup->getParent()) removePopup(entry.popup, true);
    // Popups that the hooks opened meanwhile go with the reset.
    resetContainer();
    popupStack_.clear();
}

bool PopupManager::removeTopPopupIf() {
    if (popupStack_.empty()) return false;
    removePopup(popupStack_.back().popup);
    return true;
}

// The old children go first, as the new clickPanel is added to the same container. modal_ is
// dropped with them, so that no later call moves a dimmer that has left the container.
void PopupManager::resetContainer() {
    container_->removeAllChildren(true);
    modal_.reset();
    zOrder_ = FIRST_POPUP_Z;
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.isNeedAnim = 1;
    o.callback = [this](UIButton&) { onModalTouch_(); };
    clickPanel = UIButton::create(std::move(o));
    clickPanel->setScale9Enabled(true);
    clickPanel->setContentSize(screenSize());
    clickPanel->setPosition(screenCentre());
    clickPanel->setName("clickPanel");
    // Left disabled: taps outside a popup go to its closing strips or to the scene beneath.
    clickPanel->setEnabled(false);
    container_->addChild(clickPanel);
}

void PopupManager::onContainerTornDown() {
    // The scene is going: its popups go with it, without their hooks.
    for (auto& entry : popupStack_) entry.popup->stopAllActions();
    // Cleared before the reset, so that code run by the popups' own clean-up finds an empty stack.
    popupStack_.clear();
    resetContainer();
    // Detached without clean-up, as the container's clean-up event is what led here. Having no
    // parent makes the next addPopup attach it to the scene then running.
    container_->removeFromParent(false);
}

void PopupManager::onModalTouch_() {
    if (!popupStack_.empty() && popupStack_.back().closeWhenTouchModel) removePopup(popupStack_.back().popup);
}

// ---------------------------------------------------------------- queries

std::vector<PopupManager::Entry>::iterator PopupManager::find(const Panel* popup) {
    return std::find_if(popupStack_.begin(), popupStack_.end(), [&](const Entry& e) { return e.popup.get() == popup; });
}

std::vector<PopupManager::Entry>::const_iterator PopupManager::find(const Panel* popup) const {
    return std::find_if(popupStack_.begin(), popupStack_.end(), [&](const Entry& e) { return e.popup.get() == popup; });
}

// The third entry from the bottom has index 2 and gives {true, 3}. A null popup gives {false, 0},
// since addPopup lets none onto the stack.
std::pair<bool, int> PopupManager::hasPopup(const PanelPtr& popup) const {
    auto it = find(popup.get());
    if (it == popupStack_.end()) return {false, 0};
    return {true, static_cast<int>(it - popupStack_.begin()) + 1};
}

bool PopupManager::isTopLevelPopUp(const PanelPtr& popup) const {
    return !popupStack_.empty() && popupStack_.back().popup == popup;
}

void PopupManager::addBackCanClosePopu(const PanelPtr& popup, bool flag) {
    if (popup) popup->isbackCanClosePopu = flag;
}

// Only the top popup's flag counts; one set on a popup further down takes effect once those above
// it are gone.
bool PopupManager::isBackCanClosePopu() const {
    return !popupStack_.empty() && popupStack_.back().popup->isbackCanClosePopu;
}

bool PopupManager::isAlreadyHasModal() const {
    return std::any_of(popupStack_.begin(), popupStack_.end(), [](const Entry& e) { return e.isModal; });
}

bool PopupManager::holdsScene() const {
    return std::any_of(popupStack_.begin(), popupStack_.end(), [](const Entry& e) { return e.holdsScene; });
}

bool PopupManager::isOthersNeedModal(const PanelPtr& popup) const {
    return std::any_of(popupStack_.begin(), popupStack_.end(),
                       [&](const Entry& e) { return e.isModal && e.popup != popup; });
}

}  // namespace rdv
