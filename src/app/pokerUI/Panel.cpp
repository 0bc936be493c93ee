#include "app/pokerUI/Panel.h"

#include <algorithm>

#include "app/common/Res.h"
#include "app/Qz.h"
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
        // The side strips sit 20 higher; the full-width bottom strip covers what they leave.
        const engine::Size screen = screenSize();
        const float sideW = std::max(0.f, (screen.width - width_) / 2);
        const float topH = std::max(0.f, (screen.height - height_) / 2);
        addClosingStrip({sideW, screen.height}, {-screen.width / 2 + sideW / 2, 20});
        addClosingStrip({sideW, screen.height}, {screen.width / 2 - sideW / 2, 20});
        addClosingStrip({screen.width, topH}, {0, screen.height / 2 - topH / 2});
        addClosingStrip({screen.width, topH}, {0, -screen.height / 2 + topH / 2});
    }
}

Panel::~Panel() { dropOwnedCallbacks(); }

void Panel::addClosingStrip(engine::Size size, engine::Vec2 centre) {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.isNeedAnim = 1;
    o.sound = 1;
    // The strips are children of this panel and go with it.
    o.callback = [this](UIButton&) { hidePanel_(); };
    auto strip = UIButton::create(std::move(o));
    strip->setScale9Enabled(true);
    strip->setContentSize(size);
    strip->setPosition(centre);
    strip->setName("closingStrip");
    addChild(strip);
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
