#pragma once
// The popup stack (registry entry PopupManager): every popup is shown through it, in a container
// laid over the running scene at z 1000, each popup 2 above the one below it. Scene changes made
// through poker().enterScene and outScene empty it first, each popup getting its onClearPopup.
//
// So far popups appear and go at once; the dimmer, the touch catcher and the show and dismiss
// animations come with the popup kit.
#include <memory>
#include <utility>
#include <vector>

#include "core/util/Logger.h"
#include "engine/Node.h"

namespace rdv {

class Panel;

class PopupManager {
public:
    static constexpr int CONTAINER_Z = 1000;
    static constexpr int FIRST_POPUP_Z = 2;

    struct Entry {
        std::shared_ptr<Panel> popup;
        bool closeWhenTouchModel = true;
        bool isModal = true;
    };

    PopupManager();
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    void addPopup(const std::shared_ptr<Panel>& popup, bool isModal = true, bool isCentered = true,
                  bool closeWhenTouchModel = true, bool useShowAnimation = true);
    // onClearPopup once, then the popup leaves the stack and the screen. An absent popup is ignored.
    void removePopup(const std::shared_ptr<Panel>& popup, bool immediate = false);
    // Every popup, bottom to top as they stood when the call began, then the container is reset.
    void removeAllPopup();
    // The top popup goes; false when the stack is empty.
    bool removeTopPopupIf();

    // Whether the popup is on the stack, and its position from 1 (0 when not).
    std::pair<bool, int> hasPopup(const std::shared_ptr<Panel>& popup) const;
    bool isTopLevelPop() const { return !popupStack_.empty(); }
    bool isTopLevelPopUp(const std::shared_ptr<Panel>& popup) const;
    const std::vector<Entry>& getPopups() const { return popupStack_; }

    const std::shared_ptr<engine::Node>& getContainer() const { return container_; }

private:
    void removeStep(const std::shared_ptr<Panel>& popup);
    void resetContainer();
    // The scene holding the container goes away: the popups go with it, without hooks.
    void teardown();

    std::vector<Entry> popupStack_;
    std::shared_ptr<engine::Node> container_;
    int zOrder_ = FIRST_POPUP_Z;
    Logger logger_{"PopupManager"};
};

}  // namespace rdv
