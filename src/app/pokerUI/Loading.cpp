/*
 * Puts a touch layer, a backdrop and a turning spinner on the running scene and arms one time-out
 * for them. The scene owns the three nodes; this object holds weak references, so a scene change
 * simply leaves them expired. Every show begins with hide, which keeps at most one spinner and one
 * timer per object. The static makers are also used by the panel spinners, which put everything
 * under a single layer.
 */
#include "app/pokerUI/Loading.h"

#include "app/common/Res.h"
#include "core/util/CoreHelpers.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace rdv {

namespace {
engine::Scheduler& scheduler() { return engine::Director::getInstance()->getScheduler(); }

// Removes a part that is still in a tree; one that went with its scene counts as absent.
void removePart(std::weak_ptr<engine::Node>& part) {
    CoreHelpers::safeRemoveNode(part);
    part.reset();
}
}  // namespace

Loading::~Loading() {
    // The pending time-out captures this, so it must not outlive the object. The nodes are left to
    // their scene.
    if (auto* d = engine::Director::peekInstance()) d->getScheduler().unscheduleAllForOwner(this);
}

UIButtonPtr Loading::makeTouchLayer() {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.callback = [](UIButton&) {};
    auto layer = UIButton::create(std::move(o));
    engine::Size win = engine::Director::getInstance()->getWinSize();
    layer->setScale9Enabled(true);
    layer->setContentSize(win);
    layer->setPosition(win.width / 2, win.height / 2);
    layer->setSwallowTouches(false);
    return layer;
}

UIButtonPtr Loading::makeBackdropLayer(const std::string& name, engine::Vec2 offset, engine::Vec2& centre) {
    auto layer = makeTouchLayer();
    layer->setName(name);
    // The layer covers the screen exactly, so its own coordinates are the screen's.
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // On a 1280 x 720 screen an offset of (365, 134) gives (1005, 494).
    centre = {win.width / 2 + offset.x, win.height / 2 + offset.y};
    auto backdrop = engine::Sprite::create(std::string(ResTable::Loading_bg));
    backdrop->setPosition(centre);
    layer->addChild(backdrop);
    auto spinner = makeSpinner();
    spinner->setPosition(centre);
    layer->addChild(spinner);
    return layer;
}

engine::SpritePtr Loading::makeSpinner() {
    auto spinner = engine::Sprite::create(std::string(ResTable::Login_loading));
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(TURN_TIME, 360)));
    return spinner;
}

void Loading::show(std::optional<float> x, std::optional<float> y, std::function<void()> callback) {
    hide();
    auto scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene nothing is shown or armed, and the callback is dropped without being
    // run.
    if (!scene) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 at(x.value_or(win.width / 2), y.value_or(win.height / 2));

    auto layer = makeTouchLayer();
    layer->setName("LoadingLayer");
    scene->addChild(layer);
    auto backdrop = engine::Sprite::create(std::string(ResTable::Loading_bg));
    backdrop->setPosition(at);
    // Added to the scene rather than to the layer, so that the backdrop and spinner get the high z
    // order while the layer keeps the default one.
    scene->addChild(backdrop, Z_ORDER);
    auto spinner = makeSpinner();
    spinner->setPosition(at);
    spinner->setName("LoadingSpinner");
    scene->addChild(spinner, Z_ORDER);
    layer_ = layer;
    backdrop_ = backdrop;
    spinner_ = spinner;

    cancelTimeout();
    timeout_ = scheduler().scheduleOnce(
        [this, callback](float) {
            // This one-shot timer is already firing, so its id is cleared first and hide has
            // nothing to unschedule. The callback comes last: it may call show again without the
            // new spinner being hidden.
            timeout_ = 0;
            hide();
            if (callback) callback();
        },
        this, TIMEOUT);
}

void Loading::hide() {
    cancelTimeout();
    removePart(spinner_);
    removePart(layer_);
    removePart(backdrop_);
}

bool Loading::isVisible() const {
    // One surviving part is enough to count as visible; parts that went with their scene do not
    // count.
    for (auto* part : {&layer_, &backdrop_, &spinner_})
        if (CoreHelpers::checkNodeExist(*part)) return true;
    return false;
}

void Loading::cancelTimeout() {
    // An id of 0 means that no time-out is pending.
    if (timeout_) scheduler().unschedule(timeout_);
    timeout_ = 0;
}

}  // namespace rdv
