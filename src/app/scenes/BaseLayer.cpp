/*
 * Makes picture buttons through one helper and keeps the latest of each kind in a public field; a
 * second call replaces the field but leaves the earlier button on the layer.
 */
#include "app/scenes/BaseLayer.h"

#include "engine/Director.h"

namespace rdv {

UIButtonPtr BaseLayer::makeButton(const std::string& image, Callback callback) {
    auto b = UIButton::createPicture(image, std::move(callback));
    b->setSwallowTouches(false);
    return b;
}

void BaseLayer::addBackButton(const std::string& image, float, float, Callback callback) {
    backBtn = makeButton(image, std::move(callback));
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // In a window 720 high, y is 720 - 62 = 658.
    backBtn->setPosition(BACK_FROM_LEFT, win.height - BACK_FROM_TOP);
    backBtn->setVisible(false);
    addChild(backBtn);
}

void BaseLayer::addButton(const std::string& image, float x, float y, Callback callback) {
    button = makeButton(image, std::move(callback));
    button->setPosition(x, y);
    addChild(button);
}

}  // namespace rdv
