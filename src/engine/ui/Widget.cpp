#include "engine/ui/Widget.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"

namespace engine {

namespace {

// Whether a world point falls inside what a clipping node lets through.
bool insideClip(const ClippingNode& clip, Vec2 world) {
    const auto& stencil = clip.getStencil();
    if (!stencil || clip.isInverted()) return true;
    // The stencil is drawn in the clipping node's space, under its own transform.
    Vec2 local = stencil->getNodeToParentTransform().inverse().apply(clip.convertToNodeSpace(world));
    if (auto* shape = dynamic_cast<const DrawNode*>(stencil.get())) return shape->containsPoint(local);
    Size s = stencil->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

}  // namespace

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

Widget::~Widget() = default;

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) takeTouchAway();
    onPressStateChanged();
    markVisualDirty();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) takeTouchAway();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->swallowTouches = swallow;
}

bool Widget::hitTestVisible(Vec2 world) const {
    if (!isVisibleInTree() || !hitTest(world)) return false;
    for (const Node* n = getParent(); n; n = n->getParent())
        if (auto* clip = dynamic_cast<const ClippingNode*>(n); clip && !insideClip(*clip, world)) return false;
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    registerListener();
}

void Widget::onExit() {
    // A widget that leaves the screen while pressed must not stay highlighted, and it never hears
    // the end of that touch.
    if (pressed_) {
        pressed_ = false;
        taken_ = false;
        setHighlighted(false);
    }
    if (Director* d = Director::peekInstance(); d && listener_) d->getEventDispatcher().removeTouchListener(listener_);
    Node::onExit();
}

void Widget::registerListener() {
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    if (!listener_) {
        listener_ = TouchListener::create();
        std::weak_ptr<Node> weak = weak_from_this();
        auto with = [weak](auto member) {
            return [weak, member](Touch& t) {
                auto node = weak.lock();
                if (node) (static_cast<Widget*>(node.get())->*member)(t);
            };
        };
        listener_->onTouchBegan = [weak](Touch& t) {
            auto node = weak.lock();
            return node && static_cast<Widget*>(node.get())->onTouchBegan(t);
        };
        listener_->onTouchMoved = with(&Widget::onTouchMoved);
        listener_->onTouchEnded = with(&Widget::onTouchEnded);
        listener_->onTouchCancelled = with(&Widget::onTouchCancelled);
    }
    listener_->swallowTouches = swallowTouches_;
    // Entering again after an exit or a clean-up: the dispatcher holds it at most once.
    dispatcher.removeTouchListener(listener_);
    dispatcher.addTouchListener(listener_, this);
}

bool Widget::onTouchBegan(Touch& touch) {
    // One finger at a time: a second touch on a pressed widget goes to what lies beneath.
    if (pressed_ || !enabled_ || !touchEnabled_ || !isRunning() || !hitTestVisible(touch.location)) return false;
    auto self = shared_from_this();
    touchBegan_ = touchMoved_ = touch.location;
    pressed_ = true;
    taken_ = false;
    setHighlighted(true);
    fire(TouchEventType::BEGAN);
    propagateTouch(TouchEventType::BEGAN, this, touch);
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    if (!pressed_) return;
    auto self = shared_from_this();
    touchMoved_ = touch.location;
    if (!taken_) {
        // Moving out shows the normal look and moving back the pressed one; only where the finger
        // is lifted decides whether it was a tap.
        setHighlighted(hitTestVisible(touch.location));
        fire(TouchEventType::MOVED);
    }
    propagateTouch(TouchEventType::MOVED, this, touch);
}

void Widget::onTouchEnded(Touch& touch) {
    if (!pressed_) return;
    auto self = shared_from_this();
    touchEnded_ = touch.location;
    // The scroll view above decides first, so that a row never taps after the list has scrolled.
    propagateTouch(TouchEventType::ENDED, this, touch);
    bool wasTaken = taken_;
    pressed_ = false;
    taken_ = false;
    setHighlighted(false);
    if (wasTaken) return;
    if (hitTestVisible(touch.location)) {
        fire(TouchEventType::ENDED);
        onTapped();
        if (clickCallback_) {
            auto click = clickCallback_;
            click(this);
        }
    } else {
        fire(TouchEventType::ENDED_OUTSIDE);
    }
}

void Widget::onTouchCancelled(Touch& touch) {
    if (!pressed_) return;
    auto self = shared_from_this();
    touchEnded_ = touch.location;
    propagateTouch(TouchEventType::CANCELED, this, touch);
    bool wasTaken = taken_;
    pressed_ = false;
    taken_ = false;
    setHighlighted(false);
    if (!wasTaken) fire(TouchEventType::CANCELED);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    propagateTouch(type, sender, touch);
}

void Widget::propagateTouch(TouchEventType type, Widget* sender, Touch& touch) {
    if (!propagateTouches_) return;
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

void Widget::takeTouchAway() {
    if (!pressed_ || taken_) return;
    taken_ = true;
    setHighlighted(false);
    fire(TouchEventType::CANCELED);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
    markVisualDirty();
}

void Widget::fire(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy: the callback may replace itself or release this widget's last owner.
    auto callback = touchCallback_;
    callback(this, type);
}

}  // namespace engine
