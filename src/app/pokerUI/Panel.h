#pragma once
// The base of every popup. A panel's origin is its centre: children are placed around it and the
// popup stack positions the panel by that point. It is shown and hidden through the popup stack;
// the stack calls its hooks:
//   onShowPopUp    every time it is shown, once it is attached and its z order set;
//   onShowed       when the show animation ends (never for a popup shown without it);
//   onClearPopup   once in its life, first thing of its first removal, however it is removed;
//   onRemovePopup  in an animated removal while attached: a popup that plays its own exit
//                  returns true and calls removeFunc when done.
// A scene change that drops the popups with the old scene calls none of them. So that nothing can
// fire into a popup dropped that way, a panel removes every bus listener registered under its own
// address, cancels the timers of its own pool and the backend requests it owns when its nodes are
// cleaned up or it goes away: popups put their listeners under `this` (listen), their timers on
// schedulerPool() and hand their requests' ids to ownRequest.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pokerUI/UIButton.h"
#include "core/util/SchedulerPool.h"
#include "core/utils/PushCenter.h"
#include "engine/Node.h"

namespace rdv {

class Panel : public engine::Node {
public:
    using RemoveFunc = std::function<void()>;
    static constexpr const char* DEFAULT_BACKGROUND = "image/common/blank.png";

    // `popupbg` is the background picture (a blank one when absent); `model` true leaves out the
    // closing strips, so taps outside the panel reach the scene beneath.
    explicit Panel(engine::Size size, std::optional<std::string> popupbg = std::nullopt, bool model = false);
    ~Panel() override;

    // A 70 x 70-style transparent close button at (x, y) from the centre, with the picture on it.
    void addClose(float x, float y, engine::Size size, const std::string& picture);

    // Each flag true unless passed as false; `background` replaces the dimmer's picture.
    Panel& showPanel_(bool isModal = true, bool isCentered = true, bool closeWhenTouchModel = true,
                      bool useShowAnimation = true, const std::string& background = "");
    Panel& showPanelAtPos_(bool isModal, bool isCentered, bool closeWhenTouchModel, bool useShowAnimation, float x,
                           float y, const std::string& background = "");
    // Hides the busy spinner, then removes this panel from the stack (animated).
    virtual Panel& hidePanel_();

    // How other modules open and close a popup. Subclasses show with their own flags and place.
    virtual void show() { showPanel_(); }
    virtual void hide() { hidePanel_(); }

    // Hooks called by the popup stack (see above).
    virtual void onShowPopUp() {}
    virtual void onShowed() {}
    virtual void onClearPopup() {}
    virtual bool onRemovePopup(const RemoveFunc& /*removeFunc*/) { return false; }
    // The node's clean-up (after the bus listeners and the pool's timers are gone).
    virtual void onCleanup() {}

    // Listens on the bus under this panel's address, so the listener goes with the panel.
    void listen(std::string_view event, PushCenter::Function fn) {
        PushCenter::addListener(event, std::move(fn), this);
    }
    // Timers that end with the panel.
    SchedulerPool& schedulerPool() { return pool_; }
    // A backend request whose reply reaches into this panel: cancelled when the panel goes.
    void ownRequest(int requestId) { requests_.push_back(requestId); }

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
    void dropOwnedCallbacks();
    void addClosingStrip(engine::Size size, engine::Vec2 centre);

    SchedulerPool pool_;
    std::vector<int> requests_;
};

using PanelPtr = std::shared_ptr<Panel>;

}  // namespace rdv
