#include "app/scenes/BaseLayer.h"

#include "engine/Director.h"

namespace rdv {

UIButtonPtr BaseLayer::makeButton(const std::string& image, Callback callback) {
    UIButtonOptions o;
    o.normal = image;
    o.popModel = true;
    o.callback = [callback = std::move(callback)](UIButton&) {
        if (callback) callback();
    };
    auto b = UIButton::create(std::move(o));
    b->setSwallowTouches(false);
    return b;
}

void BaseLayer::addBackButton(const std::string& image, float, float, Callback callback) {
    backBtn = makeButton(image, std::move(callback));
    engine::Size win = engine::Director::getInstance()->getWinSize();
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
