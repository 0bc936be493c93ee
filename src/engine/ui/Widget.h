#pragma once
// The base of the touchable widgets (button, edit box, scroll and list views). A widget claims a
// touch that begins inside its box, as far as every clipping ancestor shows it, while it is visible,
// enabled and touch enabled, and reports what the touch does. A widget inside a scroll view hands
// its touches on to the view as well, so that a drag that starts on a list row still scrolls the
// list: the view then takes the touch away from the row, which reports it as cancelled.
#include <functional>
#include <memory>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace engine {

class Widget : public Node {
public:
    enum class TouchEventType {
        BEGAN,          // pressed inside
        MOVED,          // the finger moved, inside or outside
        ENDED,          // released inside: a tap
        ENDED_OUTSIDE,  // released after moving out of the box
        CANCELED,       // the system or a scroll view took the touch away
    };
    using TouchCallback = std::function<void(Widget*, TouchEventType)>;
    using ClickCallback = std::function<void(Widget*)>;

    Widget();
    ~Widget() override;

    // A disabled widget takes no touches: they reach whatever lies beneath. Disabling a widget
    // that is being pressed cancels the press.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether a claimed touch is hidden from what lies beneath (the default) or passed on.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether the scroll views around this widget see its touches (the default).
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called on a tap (release inside), after the touch listener's ENDED.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Pressed, with the finger inside the box.
    bool isHighlighted() const { return highlighted_; }
    // Whether a touch this widget claimed is still going on.
    bool isPressed() const { return pressed_; }
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // Inside the content box and inside the shape of every clipping ancestor (a row scrolled out of
    // its list cannot be hit).
    bool hitTestVisible(Vec2 worldPoint) const;

    // Ends this widget's part in the touch it is pressed by: it reports CANCELED and ignores the
    // rest of the touch. Scroll views call it when a drag starts on a widget inside them.
    void takeTouchAway();

    void onEnter() override;
    void onExit() override;

protected:
    // The touch handlers; subclasses extend them. `onTouchBegan` returns whether it claims.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    // A touch of a widget inside this one. The default hands it on to the next widget up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);
    // Called when the highlight changes (a button shows its pressed picture).
    virtual void onPressStateChanged() {}
    // Called on a tap, after the ENDED event and before the click callback.
    virtual void onTapped() {}
    // Hands a touch of `sender` (this widget or one inside it) to the next widget up.
    void propagateTouch(TouchEventType type, Widget* sender, Touch& touch);
    void setHighlighted(bool highlighted);

private:
    void fire(TouchEventType type);
    void registerListener();

    std::shared_ptr<TouchListener> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;
    // The touch was taken away: the rest of it is only handed on.
    bool taken_ = false;
};

using WidgetPtr = std::shared_ptr<Widget>;

}  // namespace engine
