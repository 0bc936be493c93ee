#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace engine {

namespace {

// Finger samples older than this at release do not count towards the fling's speed, so a finger
// that stopped before lifting leaves the content where it is.
constexpr double VELOCITY_WINDOW = 0.1;
// Moves that arrive within one frame are taken as spread over one frame.
constexpr double MIN_SAMPLE_SPAN = 1.0 / 60.0;
// A fling slows down exponentially with this time constant: the content runs on for about
// speed x 0.35 s.
constexpr float INERTIA_TIME = 0.35f;
// Past an end the fling is braked hard before the content springs back.
constexpr float OUTSIDE_TIME = 0.05f;
constexpr float STOP_SPEED = 15;
// A touch on content running faster than this only stops it.
constexpr float STOP_TAP_SPEED = 200;
constexpr float MAX_SPEED = 8000;
// Springing back closes the gap exponentially; it counts as done within half a point.
constexpr float BOUNCE_TIME = 0.08f;
constexpr float SETTLED = 0.5f;
// Dragged past an end the content follows the finger at half speed, at most half a view far.
constexpr float OVERSCROLL_RESISTANCE = 0.5f;
constexpr float MAX_OVERSCROLL = 0.5f;
// Tolerance for "at an end", against rounding in the positions.
constexpr float EDGE_EPSILON = 0.01f;

double engineNow() { return Director::getInstance()->getClock().now(); }

}  // namespace

ScrollView::ScrollView() {
    setAnchorPoint({0, 0});
    stencil_ = DrawNode::create();
    clipper_ = ClippingNode::create(stencil_);
    clipper_->setAnchorPoint({0, 0});
    inner_ = Node::create();
    inner_->setAnchorPoint({0, 0});
    clipper_->addChild(inner_);
    addChild(clipper_);
}

std::shared_ptr<ScrollView> ScrollView::create(const Size& viewSize, Direction direction) {
    auto v = std::make_shared<ScrollView>();
    v->setDirection(direction);
    v->setContentSize(viewSize);
    return v;
}

void ScrollView::setDirection(Direction direction) {
    if (direction == direction_) return;
    stopAutoScroll();
    direction_ = direction;
    inner_->setPosition(0, getContentSize().height - inner_->getContentSize().height);
    refreshEdges(false);
}

void ScrollView::setContentSize(const Size& size) {
    Size oldView = getContentSize();
    Size oldInner = inner_->getContentSize();
    Widget::setContentSize(size);
    clipper_->setContentSize(size);
    stencil_->clear();
    stencil_->drawSolidRect({0, 0}, {size.width, size.height}, Color4F(1, 1, 1, 1));
    inner_->setContentSize({std::max(requestedInner_.width, size.width), std::max(requestedInner_.height, size.height)});
    placeAfterResize(oldInner, oldView);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    requestedInner_ = size;
    Size view = getContentSize();
    Size oldInner = inner_->getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    placeAfterResize(oldInner, view);
}

void ScrollView::placeAfterResize(Size oldInner, Size oldView) {
    Size view = getContentSize();
    Size inner = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    // What is in view stays in view: a vertical list keeps its distance from the content's top
    // (rows appended below do not move the rows on screen), a horizontal one from the left.
    float fromTop = p.y + oldInner.height - oldView.height;
    float y = fromTop + view.height - inner.height;
    float x = p.x;
    if (vertical()) {
        inner_->setPosition(0, std::clamp(y, view.height - inner.height, 0.f));
    } else {
        inner_->setPosition(std::clamp(x, view.width - inner.width, 0.f), view.height - inner.height);
    }
    refreshEdges(false);
}

float ScrollView::viewExtent() const { return axis({getContentSize().width, getContentSize().height}); }

float ScrollView::minPosition() const {
    Size inner = inner_->getContentSize();
    return std::min(0.f, viewExtent() - axis({inner.width, inner.height}));
}

float ScrollView::clamp(float pos) const { return std::clamp(pos, minPosition(), 0.f); }

void ScrollView::jumpToTop() {
    if (vertical()) moveTo(minPosition());
}

void ScrollView::jumpToBottom() {
    if (vertical()) moveTo(0);
}

void ScrollView::jumpToLeft() {
    if (!vertical()) moveTo(0);
}

void ScrollView::jumpToRight() {
    if (!vertical()) moveTo(minPosition());
}

void ScrollView::stopAutoScroll() {
    motion_ = Motion::None;
    velocity_ = 0;
}

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

// ---------------------------------------------------------------- touches

bool ScrollView::onTouchBegan(Touch& touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    handlePress(touch, nullptr);
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    bool mine = isPressed();
    Widget::onTouchMoved(touch);
    if (mine) handleMove(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch& touch) {
    bool mine = isPressed();
    Widget::onTouchEnded(touch);
    if (mine) handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch& touch) {
    bool mine = isPressed();
    Widget::onTouchCancelled(touch);
    if (mine) handleRelease(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    switch (type) {
        case TouchEventType::BEGAN: handlePress(touch, sender); break;
        case TouchEventType::MOVED: handleMove(touch, sender); break;
        case TouchEventType::ENDED:
        case TouchEventType::ENDED_OUTSIDE:
        case TouchEventType::CANCELED: handleRelease(touch); break;
    }
}

// A widget inside that does not swallow its touches lets the view claim the same touch too; the
// view then hears each step twice, once from the widget and once itself. The tracked finger
// position makes the second hearing a move by nothing.

void ScrollView::handlePress(Touch& touch, Widget* sender) {
    if (tracking_ || !isEnabled() || !isTouchEnabled()) return;
    tracking_ = true;
    trackingId_ = touch.id;
    dragging_ = false;
    // A finger that stops a fling brings the content to rest, even if it never drags; it meant
    // to stop the list, not to tap the row that happened to pass under it.
    stoppedMotion_ = motion_ != Motion::None;
    if (motion_ == Motion::Inertia && std::fabs(velocity_) > STOP_TAP_SPEED && sender && sender != this)
        sender->takeTouchAway();
    stopAutoScroll();
    pressFinger_ = lastFinger_ = axis(touch.location);
    samples_.clear();
    samples_.push_back({engineNow(), pressFinger_});
}

void ScrollView::handleMove(Touch& touch, Widget* sender) {
    if (!tracking_ || touch.id != trackingId_) return;
    auto self = shared_from_this();
    float finger = axis(touch.location);
    if (!dragging_) {
        if (std::fabs(finger - pressFinger_) <= DRAG_START_DISTANCE) return;
        dragging_ = true;
        // The row under the finger must not tap once the list moves.
        if (sender && sender != this) sender->takeTouchAway();
    }
    float delta = finger - lastFinger_;
    lastFinger_ = finger;
    if (delta == 0) return;
    double now = engineNow();
    samples_.push_back({now, finger});
    while (samples_.size() > 2 && samples_[1].time < now - VELOCITY_WINDOW) samples_.erase(samples_.begin());

    // The finger's way is followed in full inside the bounds and at a fraction past them.
    float pos = position();
    float edge = clamp(pos);
    float raw = edge + (pos - edge) / OVERSCROLL_RESISTANCE + delta;
    float rawEdge = clamp(raw);
    float target = rawEdge;
    if (bounce_ && raw != rawEdge) {
        float limit = viewExtent() * MAX_OVERSCROLL;
        target = rawEdge + std::clamp((raw - rawEdge) * OVERSCROLL_RESISTANCE, -limit, limit);
    }
    moveTo(target);
}

void ScrollView::handleRelease(Touch& touch) {
    if (!tracking_ || touch.id != trackingId_) return;
    auto self = shared_from_this();
    if (dragging_) handleMove(touch, nullptr);
    tracking_ = false;
    bool dragged = dragging_;
    dragging_ = false;
    if (dragged && inertia_ && !outOfBounds(position())) {
        float v = releaseVelocity(engineNow(), axis(touch.location));
        if (std::fabs(v) > STOP_SPEED) {
            motion_ = Motion::Inertia;
            velocity_ = std::clamp(v, -MAX_SPEED, MAX_SPEED);
            return;
        }
    }
    if (outOfBounds(position())) {
        motion_ = Motion::Bounce;
        return;
    }
    if (dragged || stoppedMotion_) report(EventType::SCROLLING_ENDED);
}

float ScrollView::releaseVelocity(double now, float finger) const {
    for (const auto& s : samples_) {
        if (s.time < now - VELOCITY_WINDOW) continue;
        double span = std::max(now - s.time, MIN_SAMPLE_SPAN);
        return static_cast<float>((finger - s.finger) / span);
    }
    return 0;
}

// ---------------------------------------------------------------- motion

void ScrollView::update(float dt) {
    if (motion_ == Motion::None || dt <= 0) return;
    auto self = shared_from_this();
    float pos = position();
    if (motion_ == Motion::Inertia) {
        bool outside = outOfBounds(pos);
        float time = outside ? OUTSIDE_TIME : INERTIA_TIME;
        float decay = std::exp(-dt / time);
        float next = pos + velocity_ * time * (1 - decay);
        velocity_ *= decay;
        if (!bounce_ && outOfBounds(next)) {
            moveTo(clamp(next));
            finishMotion();
            return;
        }
        moveTo(next);
        float over = std::fabs(position() - clamp(position()));
        if (over > viewExtent() * MAX_OVERSCROLL) velocity_ = 0;
        if (std::fabs(velocity_) < STOP_SPEED) {
            if (outOfBounds(position())) {
                motion_ = Motion::Bounce;
            } else {
                finishMotion();
            }
        }
        return;
    }
    // Springing back; the end is taken afresh each frame in case the content changed size.
    float target = clamp(pos);
    float next = target + (pos - target) * std::exp(-dt / BOUNCE_TIME);
    if (std::fabs(next - target) < SETTLED) next = target;
    moveTo(next);
    if (next == target) finishMotion();
}

void ScrollView::finishMotion() {
    stopAutoScroll();
    report(EventType::SCROLLING_ENDED);
}

void ScrollView::moveTo(float pos) {
    Vec2 p = inner_->getPosition();
    Vec2 next = vertical() ? Vec2(p.x, pos) : Vec2(pos, p.y);
    if (next == p) return;
    inner_->setPosition(next);
    report(EventType::SCROLLING);
    refreshEdges(true);
}

void ScrollView::refreshEdges(bool reportArrival) {
    float pos = position();
    bool low = pos <= minPosition() + EDGE_EPSILON;
    bool high = pos >= -EDGE_EPSILON;
    bool arrivedLow = low && !atLow_;
    bool arrivedHigh = high && !atHigh_;
    atLow_ = low;
    atHigh_ = high;
    if (!reportArrival) return;
    if (arrivedLow) report(vertical() ? EventType::SCROLL_TO_TOP : EventType::SCROLL_TO_RIGHT);
    if (arrivedHigh) report(vertical() ? EventType::SCROLL_TO_BOTTOM : EventType::SCROLL_TO_LEFT);
}

void ScrollView::report(EventType type) {
    if (!eventCallback_) return;
    auto callback = eventCallback_;
    callback(this, type);
}

}  // namespace engine
