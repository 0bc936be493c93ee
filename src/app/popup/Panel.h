#pragma once
// The base of every popup. A popup is made, then shown through the popup stack with show() and
// closed with hide(); its origin is its centre. The stack calls the hooks below. So far a panel
// carries only what the stack and the scene changes need; its background, closing strips and close
// button come with the popup kit.
#include <memory>

#include "engine/Node.h"

namespace rdv {

class Panel : public engine::Node {
public:
    Panel(float width = 0, float height = 0);

    // Puts the panel on the popup stack, centred and modal.
    virtual void show();
    // Hides the busy spinner and takes the panel off the stack.
    virtual void hide() { hidePanel_(); }
    void hidePanel_();

    // Called by the stack each time the panel has been shown.
    virtual void onShowPopUp() {}
    // Called by the stack at the first removal of the panel's life, before anything else of it:
    // where a popup drops its listeners and cancels its requests.
    virtual void onClearPopup() {}

    // Set by the stack once onClearPopup has run; never cleared.
    bool isClear = false;

protected:
    float width_;
    float height_;
};

}  // namespace rdv
