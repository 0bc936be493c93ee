#pragma once
// The base of every popup. A panel's origin is its centre: children are placed around it and the
// popup stack positions the panel by that point. It is shown and hidden through the popup stack,
// which calls its hooks:
//   onShowPopUp    every time it is shown, once it is attached and its z order set;
//   onShowed       when the show animation ends (never for a popup shown without it);
//   onClearPopup   once in its life, first thing of its first removal, however it is removed;
//   onRemovePopup  in an animated removal while attached: a popup that plays its own exit
//                  returns true and calls removeFunc when done.
// A scene change that drops the popups with the old scene calls none of them.
//
// How a popup is written (the screens keep popups as members and show them again, so every show
// must work as the first did):
//   - The constructor builds the nodes and wires the buttons; it starts nothing.
//   - onShowPopUp starts what runs while the popup is on screen: bus listeners (listen), timers
//     (schedulerPool()), backend calls (ownRequest, or busyRequest behind the spinner) and actions.
//   - Closing drops all of it: the panel removes the listeners under its address, clears its pool
//     and cancels its requests when it leaves the stack, when its scene goes and when it is
//     destroyed; a show starts from nothing armed, so showing again arms each thing once.
//   - `show` and `hide` are how other modules open and close it: `show` calls showPanel_ with the
//     popup's options ({.modal = false, .at = {x, y}}), `hide` calls hidePanel_.
//   - Texts, tips and the fields of replies come from PopupKit and field<T> / retOk; the rules a
//     popup follows live in small functions that tests call directly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pokerUI/UIButton.h"
#include "app/popup/PopupKit.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/SchedulerPool.h"
#include "core/utils/PushCenter.h"
#include "engine/Node.h"

namespace rdv {

// How a popup is shown. Left out, each option reads as the default below.
struct ShowOptions {
    // A point that may be left out, written {x, y} at the call site.
    struct Point : std::optional<engine::Vec2> {
        constexpr Point() = default;
        constexpr Point(float x, float y) : std::optional<engine::Vec2>(std::in_place, x, y) {}
        constexpr Point(engine::Vec2 p) : std::optional<engine::Vec2>(p) {}
    };

    bool modal = true;               // the shared dimmer lies under it
    bool closeWhenTouchModel = true;  // kept on its stack entry for the (never enabled) touch catcher
    bool animated = true;            // grows and fades in; onShowed runs when that ends
    bool holdsScene = true;          // the scene's own buttons ignore taps while it shows
    Point at = {};                   // where its centre goes; left out: the screen centre
    std::string dimmer = "";         // the dimmer's picture; "" for the half-transparent one
};

class Panel : public engine::Node {
public:
    using RemoveFunc = std::function<void()>;
    static constexpr const char* DEFAULT_BACKGROUND = "image/common/blank.png";

    // `popupbg` is the background picture (a blank one when absent); `model` true leaves out the
    // closing strips, so taps outside the panel reach the scene beneath.
    explicit Panel(engine::Size size, std::optional<std::string> popupbg = std::nullopt, bool model = false);
    ~Panel() override;

    // A transparent close button of `size` at (x, y) from the centre, with the picture on it.
    void addClose(float x, float y, engine::Size size, const std::string& picture);

    Panel& showPanel_(const ShowOptions& options = {});
    // Hides the busy spinner, then removes this panel from the stack (animated).
    virtual Panel& hidePanel_();

    virtual void show() { showPanel_(); }
    virtual void hide() { hidePanel_(); }

    // Hooks called by the popup stack (see above).
    virtual void onShowPopUp() {}
    virtual void onShowed() {}
    virtual void onClearPopup() {}
    virtual bool onRemovePopup(const RemoveFunc& /*removeFunc*/) { return false; }
    // The node's clean-up (after the listeners, timers and requests are gone).
    virtual void onCleanup() {}

    // ---- what runs while the popup is shown; all of it goes when it closes ----
    // A bus listener under this panel's address.
    void listen(std::string_view event, PushCenter::Function fn) {
        PushCenter::addListener(event, std::move(fn), this);
    }
    // Timers.
    SchedulerPool& schedulerPool() { return pool_; }
    // A backend call whose reply reaches into this panel (PopupKit::request under this panel).
    int ownRequest(Json params, PopupKit::ReplyHandler onReply, PopupKit::FailureHandler onFailure = nullptr) {
        return PopupKit::request(this, std::move(params), std::move(onReply), std::move(onFailure));
    }
    // The same behind the busy spinner, with the time-out tip (PopupKit::busyRequest).
    int busyRequest(PopupKit::BusyRequest call) { return PopupKit::busyRequest(this, m_canceled, std::move(call)); }

    float width() const { return width_; }
    float height() const { return height_; }
    const UIButtonPtr& backGround() const { return backGround_; }

    void cleanup() override;

    // Set by the stack once onClearPopup has run; never cleared.
    bool isClear = false;
    // Set by addBackCanClosePopu: while this is the top popup, the back key leaves it open.
    bool isbackCanClosePopu = false;
    // The close button, once addClose was called.
    UIButtonPtr close;

protected:
    float width_, height_;
    UIButtonPtr backGround_;

private:
    // The popup stack drops what an earlier show left armed before it shows the panel again.
    friend class PopupManager;
    void dropOwnedCallbacks();
    void addClosingStrip();
    // Lays the closing strips around the panel standing with its centre at `centre` on the screen.
    void layClosingStrips(engine::Vec2 centre);

    SchedulerPool pool_;
    std::vector<UIButtonPtr> strips_;
    // The time-out notice of this panel's busy requests.
    TimeoutNotice m_canceled;
};

using PanelPtr = std::shared_ptr<Panel>;

}  // namespace rdv
