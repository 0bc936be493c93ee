/*
 * Hangs a percentage label on the shared backdrop layer and updates it through a weak reference.
 * The layer owns the label, so removing the layer, or losing its scene, ends both. No timer is
 * armed here.
 */
#include "app/pokerUI/LoginProgress.h"

#include <cstdio>

#include "app/pokerUI/Loading.h"
#include "core/util/CoreHelpers.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace rdv {

void LoginProgress::show(bool) {
    hide();
    auto scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    engine::Vec2 at;
    auto layer = Loading::makeBackdropLayer("LoginProgress", {OFFSET_X, OFFSET_Y}, at);
    // Starts empty: no figure shows until the first setPercent.
    auto label = engine::Label::create("", "", 18);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(at);
    label->setName("LoginProgressPercent");
    layer->addChild(label);
    scene->addChild(layer);
    layer_ = layer;
    label_ = label;
}

std::string LoginProgress::percentText(double value) {
    // Up to 14 significant digits and no trailing zeros: 0%, 12.5%, 100%.
    char text[48];
    // The doubled percent sign prints one; even a negative value with a three-digit exponent takes
    // 22 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.14g%%", value);
    return text;
}

void LoginProgress::setPercent(double value) {
    // A late progress report after hide finds no label and is ignored.
    if (auto label = label_.lock(); label && isVisible()) label->setString(percentText(value));
}

void LoginProgress::hide() {
    CoreHelpers::safeRemoveNode(layer_);
    layer_.reset();
    label_.reset();
}

bool LoginProgress::isVisible() const { return CoreHelpers::checkNodeExist(layer_); }

}  // namespace rdv
