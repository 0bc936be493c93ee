#include "app/pokerUI/Panel.h"

#include "app/common/Res.h"
#include "app/Qz.h"
#include "core/Poker.h"
#include "engine/ErrorHandler.h"

namespace rdv {

namespace {
// The closing strips fill the design area around a centred panel.
constexpr float DESIGN_W = 1280, DESIGN_H = 720;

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
        float sideW = (DESIGN_W - width_) / 2, topH = (DESIGN_H - height_) / 2;
        addClosingStrip({sideW, DESIGN_H}, {-DESIGN_W / 2 + sideW / 2, 20});
        addClosingStrip({sideW, DESIGN_H}, {DESIGN_W / 2 - sideW / 2, 20});
        addClosingStrip({DESIGN_W, topH}, {0, DESIGN_H / 2 - topH / 2});
        addClosingStrip({DESIGN_W, topH}, {0, -DESIGN_H / 2 + topH / 2});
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

Panel& Panel::showPanel_(bool isModal, bool isCentered, bool closeWhenTouchModel, bool useShowAnimation,
                         const std::string& background) {
    stack().addPopup(std::static_pointer_cast<Panel>(shared_from_this()), isModal, isCentered, closeWhenTouchModel,
                     useShowAnimation, background);
    return *this;
}

Panel& Panel::showPanelAtPos_(bool isModal, bool isCentered, bool closeWhenTouchModel, bool useShowAnimation, float x,
                              float y, const std::string& background) {
    stack().addPopupAtPos(std::static_pointer_cast<Panel>(shared_from_this()), isModal, isCentered,
                          closeWhenTouchModel, useShowAnimation, x, y, background);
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
    if (const auto& http = poker().HttpService)
        for (int id : requests_) http->CANCEL(id);
    requests_.clear();
}

void Panel::cleanup() {
    dropOwnedCallbacks();
    onCleanup();
    engine::Node::cleanup();
}

}  // namespace rdv
