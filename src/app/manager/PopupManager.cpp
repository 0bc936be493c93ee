#include "app/manager/PopupManager.h"

#include <algorithm>

#include "app/popup/Panel.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace rdv {

PopupManager::PopupManager() : container_(engine::Node::create()) {
    container_->setNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Cleanup) teardown();
    });
}

PopupManager::~PopupManager() {
    container_->setNodeEventHandler(nullptr);
    container_->removeFromParent(false);
}

void PopupManager::addPopup(const std::shared_ptr<Panel>& popup, bool isModal, bool isCentered,
                            bool closeWhenTouchModel, bool useShowAnimation) {
    if (!popup) return;
    logger_.debugf("addPopup isModal=%s isCentered=%s closeWhenTouchModel=%s useShowAnimation=%s", isModal,
                   isCentered, closeWhenTouchModel, useShowAnimation);
    if (isCentered) {
        auto size = engine::Director::getInstance()->getWinSize();
        popup->setPosition(size.width / 2, size.height / 2);
    }
    if (hasPopup(popup).first) removePopup(popup);
    popupStack_.push_back({popup, closeWhenTouchModel, isModal});
    container_->addChild(popup, zOrder_);
    logger_.debugf("popup z %d", zOrder_);
    zOrder_ += 2;
    if (!container_->getParent()) {
        if (auto scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(container_, CONTAINER_Z);
    }
    popup->onShowPopUp();
}

void PopupManager::removePopup(const std::shared_ptr<Panel>& popup, bool /*immediate*/) {
    if (!popup) return;
    if (!popup->isClear) {
        popup->isClear = true;
        popup->onClearPopup();
    }
    removeStep(popup);
}

void PopupManager::removeStep(const std::shared_ptr<Panel>& popup) {
    if (popup->getParent() != container_.get()) return;
    popup->stopAllActions();
    popup->removeFromParent(true);
    zOrder_ -= 2;
    popupStack_.erase(std::remove_if(popupStack_.begin(), popupStack_.end(),
                                     [&](const Entry& e) { return e.popup == popup; }),
                      popupStack_.end());
    if (popupStack_.empty()) resetContainer();
}

void PopupManager::removeAllPopup() {
    auto entries = popupStack_;
    for (const auto& e : entries)
        if (e.popup->getParent() == container_.get()) removePopup(e.popup, true);
    resetContainer();
    popupStack_.clear();
}

bool PopupManager::removeTopPopupIf() {
    if (popupStack_.empty()) return false;
    removePopup(popupStack_.back().popup);
    return true;
}

std::pair<bool, int> PopupManager::hasPopup(const std::shared_ptr<Panel>& popup) const {
    for (size_t i = 0; i < popupStack_.size(); ++i)
        if (popupStack_[i].popup == popup) return {true, static_cast<int>(i) + 1};
    return {false, 0};
}

bool PopupManager::isTopLevelPopUp(const std::shared_ptr<Panel>& popup) const {
    return !popupStack_.empty() && popupStack_.back().popup == popup;
}

void PopupManager::resetContainer() {
    // A popup that a clear hook opened meanwhile goes with the reset, without hooks.
    container_->removeAllChildren(true);
    zOrder_ = FIRST_POPUP_Z;
}

void PopupManager::teardown() {
    popupStack_.clear();
    zOrder_ = FIRST_POPUP_Z;
    container_->removeAllChildren(true);
    // Detached from the scene that goes, so that the next popup shows on the next scene.
    container_->removeFromParent(false);
}

}  // namespace rdv
