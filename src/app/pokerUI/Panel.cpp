#include "app/pokerUI/Panel.h"

#include <algorithm>

#include "app/common/Res.h"
#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/Poker.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"

namespace rdv {

namespace {

// The closing strips fill the screen around a centred panel. Under the fit-to-height layout the
// screen is 720 high and as wide as its shape makes it (1280 at 16:9, 960 at 4:3, 1680 at 21:9).
engine::Size screenSize() {
    if (auto* director = engine::Director::peekInstance()) return director->getWinSize();
    return {1280, 720};
}

PopupManager& stack() {
    const auto& popups = qz().PopupManager;
    if (!popups) throw engine::Error("no popup stack to show the panel on");
    return *popups;
}
}  // namespace

Panel::Panel(engine::Size size, std::optional<std::string> popupbg, bool model)
    : width_(size.width), height_(size.height) {
    UIButtonOptions bg;
    bg.normal = popupbg.value_or(DEFAULT_BACKGROUND);
    bg.isNeedAnim = 1;
    backGround_ = UIButton::create(std::move(bg));
    backGround_->setScale9Enabled(true);
    backGround_->setContentSize(size);
    backGround_->setSwallowTouches(false);
    backGround_->setPosition(0, 0);
    backGround_->setName("backGround");
    addChild(backGround_);

    if (!model) {
        for (int i = 0; i < 4; ++i) addClosingStrip();
        const engine::Size screen = screenSize();
        layClosingStrips({screen.width / 2, screen.height / 2});
    }
}

void Panel::layClosingStrips(engine::Vec2 centre) {
    if (strips_.size() != 4) return;
    // Left, right, above and below the panel standing at `centre`, together the whole screen but
    // the panel: the side strips as high as the screen, the other two as wide as it.
    const engine::Size screen = screenSize();
    const float left = std::max(0.f, centre.x - width_ / 2);
    const float right = std::max(0.f, screen.width - centre.x - width_ / 2);
    const float above = std::max(0.f, screen.height - centre.y - height_ / 2);
    const float below = std::max(0.f, centre.y - height_ / 2);
    const float sideY = screen.height / 2 - centre.y;
    const float fullX = screen.width / 2 - centre.x;
    const struct {
        engine::Size size;
        engine::Vec2 at;
    } lay[4] = {
        {{left, screen.height}, {-width_ / 2 - left / 2, sideY}},
        {{right, screen.height}, {width_ / 2 + right / 2, sideY}},
        {{screen.width, above}, {fullX, height_ / 2 + above / 2}},
        {{screen.width, below}, {fullX, -height_ / 2 - below / 2}},
    };
    for (int i = 0; i < 4; ++i) {
        strips_[i]->setContentSize(lay[i].size);
        strips_[i]->setPosition(lay[i].at);
    }
}

Panel::~Panel() { dropOwnedCallbacks(); }

void Panel::addClosingStrip() {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.isNeedAnim = 1;
    o.sound = 1;
    // The strips are children of this panel and go with it.
    o.callback = [this](UIButton&) { hidePanel_(); };
    auto strip = UIButton::create(std::move(o));
    strip->setScale9Enabled(true);
    strip->setName("closingStrip");
    addChild(strip);
    strips_.push_back(strip);
}

void Panel::addClose(float x, float y, engine::Size size, const std::string& picture) {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.callback = [this](UIButton&) { hidePanel_(); };
    close = UIButton::create(std::move(o));
    close->setScale9Enabled(true);
    close->setContentSize(size);
    close->setPosition(x, y);
    close->setName("close");
    auto icon = engine::Sprite::create(picture);
    icon->setPosition(size.width / 2, size.height / 2);
    close->addChild(icon);
    addChild(close);
}

Panel& Panel::showPanel_(const ShowOptions& options) {
    // A panel shown away from the centre still closes on a tap anywhere beside it.
    const engine::Size screen = screenSize();
    layClosingStrips(options.at.value_or(engine::Vec2{screen.width / 2, screen.height / 2}));
    stack().addPopup(std::static_pointer_cast<Panel>(shared_from_this()), options);
    return *this;
}

Panel& Panel::hidePanel_() {
    // The stack may hold the last reference; this call still finishes on a live panel.
    auto self = shared_from_this();
    if (qz().ui) qz().ui->Loading->hide();
    if (qz().PopupManager) qz().PopupManager->removePopup(std::static_pointer_cast<Panel>(self));
    return *this;
}

void Panel::dropOwnedCallbacks() {
    PushCenter::removeListenersByTag(this);
    pool_.clearAll();
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
}

void Panel::cleanup() {
    dropOwnedCallbacks();
    onCleanup();
    engine::Node::cleanup();
}

}  // namespace rdv
