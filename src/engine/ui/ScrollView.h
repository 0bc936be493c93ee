#pragma once
// A view onto a larger inner container that the player drags, vertically or horizontally. The
// content follows the finger, runs on after a fling and slows down (inertia), may be pulled past its
// ends and springs back (bounce), and is clipped to the view. All motion is stepped by the frame
// loop, so it follows the engine's clock.
//
// The container's position along the scrolling axis runs from `min` (the top or the right end of
// the content in view) to 0 (the bottom or the left end in view). Scroll events report reaching an
// end once, when the content arrives there, not on every frame it stays there.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/ui/Widget.h"

namespace engine {

class ScrollView : public Widget {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,        // the content moved
        SCROLLING_ENDED,  // the content came to rest after a drag, a fling or a bounce
    };
    using EventCallback = std::function<void(ScrollView*, EventType)>;

    // How far a finger moves along the axis before the touch becomes a drag of the view and is
    // taken away from the widget under it.
    static constexpr float DRAG_START_DISTANCE = 10;

    ScrollView();
    static std::shared_ptr<ScrollView> create(const Size& viewSize = {}, Direction direction = Direction::VERTICAL);

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // The view's size.
    void setContentSize(const Size& size) override;
    // The scrolled content's size; never smaller than the view.
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    // Scrolled content goes in here.
    const std::shared_ptr<Node>& getInnerContainer() const { return inner_; }
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

    // Moves the content at once to an end (along the view's own direction only).
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    bool isDragging() const { return dragging_; }
    // Running on after a fling or springing back.
    bool isAutoScrolling() const { return motion_ != Motion::None; }
    void stopAutoScroll();

    void onEnter() override;
    void update(float dt) override;

protected:
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;

private:
    enum class Motion { None, Inertia, Bounce };
    struct Sample {
        double time;
        float finger;
    };

    bool vertical() const { return direction_ == Direction::VERTICAL; }
    float axis(Vec2 p) const { return vertical() ? p.y : p.x; }
    float position() const { return axis(inner_->getPosition()); }
    // The container's position with the far end of the content in view (0 or less).
    float minPosition() const;
    float viewExtent() const;
    float clamp(float pos) const;
    bool outOfBounds(float pos) const { return pos != clamp(pos); }

    void handlePress(Touch& touch, Widget* sender);
    void handleMove(Touch& touch, Widget* sender);
    void handleRelease(Touch& touch);
    float releaseVelocity(double now, float finger) const;
    // Moves the content along the axis, reporting the move and any end it arrives at.
    void moveTo(float pos);
    void placeAfterResize(Size oldInner, Size oldView);
    void refreshEdges(bool report);
    void finishMotion();
    void report(EventType type);

    std::shared_ptr<ClippingNode> clipper_;
    std::shared_ptr<DrawNode> stencil_;
    std::shared_ptr<Node> inner_;
    Size requestedInner_;
    Direction direction_ = Direction::VERTICAL;
    EventCallback eventCallback_;
    bool bounce_ = true;
    bool inertia_ = true;

    bool tracking_ = false;
    int trackingId_ = -1;
    bool dragging_ = false;
    bool stoppedMotion_ = false;
    float pressFinger_ = 0;
    float lastFinger_ = 0;
    std::vector<Sample> samples_;

    Motion motion_ = Motion::None;
    float velocity_ = 0;

    // Whether the content is at (or past) the low end (position min: top or right) and the high
    // end (position 0: bottom or left).
    bool atLow_ = true;
    bool atHigh_ = true;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
