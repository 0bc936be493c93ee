#pragma once
// The single popup stack. Popups live in one container node that is attached to the running scene
// at z 1000 when the first popup shows and leaves with that scene. Inside it the popups stand at
// z 2, 4, 6...; one shared dimmer sits one below the topmost modal popup, and a disabled touch
// catcher one below the top popup. Showing runs a short grow-and-fade animation, removing a short
// shrink-and-fade, and the popups' hooks are called as Panel describes.
//
// When the scene holding the container goes away, the popups go with it without any hook; the
// next popup shown attaches a fresh container to the scene then running.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIButton.h"
#include "core/util/Logger.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

class PopupManager {
public:
    static constexpr int CONTAINER_Z = 1000;
    static constexpr int FIRST_POPUP_Z = 2;
    static constexpr int Z_STEP = 2;
    // The dimmer fades in from 65 % over 0.18 s when it comes up under the first modal popup.
    static constexpr float DIMMER_START_OPACITY = 165.75f;
    static constexpr float DIMMER_FADE_IN = 0.18f;
    // A popup grows from 82 % and 85 % opacity; both end by 0.29 s, when onShowed runs.
    static constexpr float SHOW_START_SCALE = 0.82f;
    static constexpr float SHOW_START_OPACITY = 216.75f;
    static constexpr float SHOW_FADE_TIME = 0.17f;
    static constexpr float SHOW_SCALE_TIME = 0.29f;
    // It leaves shrinking to 88 % while fading out, as does the dimmer when nothing else is modal.
    static constexpr float DISMISS_TIME = 0.15f;
    static constexpr float DISMISS_SCALE = 0.88f;

    struct Entry {
        PanelPtr popup;
        bool closeWhenTouchModel = false;
        bool isModal = true;
        bool holdsScene = true;
        // Which showing of the popup this entry is; a removal begun for an earlier showing does
        // not take away a popup shown again since.
        uint64_t serial = 0;
    };

    PopupManager();
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    // Shows the popup on top, at the screen centre or at `options.at` (its anchor then goes to
    // (0, 0)). A popup already on the stack leaves its old place first. What an earlier show of the
    // popup left armed (listeners, timers, requests) is dropped before it is attached, so its
    // onShowPopUp arms each thing once.
    void addPopup(const PanelPtr& popup, const ShowOptions& options = {});
    // Animated unless `immediate`. A null popup is ignored.
    void removePopup(const PanelPtr& popup, bool immediate = false);
    // Every popup at once, each with its clear hook, then an empty container.
    void removeAllPopup();
    // Animated removal of the top popup; false on an empty stack.
    bool removeTopPopupIf();

    // Whether the popup is on the stack, and its position counted from 1 at the bottom (else 0).
    std::pair<bool, int> hasPopup(const PanelPtr& popup) const;
    bool isTopLevelPop() const { return !popupStack_.empty(); }
    bool isTopLevelPopUp(const PanelPtr& popup) const;
    const std::vector<Entry>& getPopups() const { return popupStack_; }
    void addBackCanClosePopu(const PanelPtr& popup, bool flag);
    bool isBackCanClosePopu() const;
    bool isAlreadyHasModal() const;
    // Whether a popup is shown that makes the scene's own buttons ignore taps: any but a banner
    // shown with `holdsScene` off.
    bool holdsScene() const;
    // Whether an entry other than `popup` is modal.
    bool isOthersNeedModal(const PanelPtr& popup) const;

    // For tests and the screens that check layering.
    const std::shared_ptr<engine::Node>& getContainer() const { return container_; }
    const std::shared_ptr<engine::Scale9Sprite>& dimmer() const { return modal_; }
    const UIButtonPtr& touchCatcher() const { return clickPanel; }
    int nextZOrder() const { return zOrder_; }

private:
    void makeDimmer(const std::string& background);
    // Takes a popup that is shown again off the stack at once, without hooks or animation.
    void takeOutForReshow(const PanelPtr& popup);
    // The end of every removal: detach, drop the entry, restore the layering.
    void removeFunc(const PanelPtr& popup, uint64_t serial);
    void restoreLayering();
    void resetContainer();
    void onContainerTornDown();
    void onModalTouch_();

    void playFadeAnim(const PanelPtr& node);
    void playBgAnim(engine::Node& node);
    void playDismissAnim(const PanelPtr& node, uint64_t serial);
    void playBgDismissAnim(engine::Node& node);

    std::vector<Entry>::iterator find(const Panel* popup);
    std::vector<Entry>::const_iterator find(const Panel* popup) const;

    std::vector<Entry> popupStack_;
    std::shared_ptr<engine::Node> container_;
    int zOrder_ = FIRST_POPUP_Z;
    std::shared_ptr<engine::Scale9Sprite> modal_;
    UIButtonPtr clickPanel;
    uint64_t nextSerial_ = 1;
    Logger logger_{"PopupManager"};
};

}  // namespace rdv
