#pragma once
// The activity centre, opened by the lobby's activity icon, the login popup queue and the launch
// targets "activity" and "giftcode". It opens at the tab of the activity id it is given (-1 is the
// gift-code page), at its first tab without one. Its close callback runs when it leaves the popup
// stack, however that happens. So far it has no tabs of its own: it shows the page it was asked for.
#include <functional>
#include <optional>

#include "app/pokerUI/Panel.h"

namespace rdv {

class ActivityPopup : public Panel {
public:
    using Callback = std::function<void()>;
    static constexpr float WIDTH = 860;
    static constexpr float HEIGHT = 540;
    static constexpr int GIFT_CODE_PAGE = -1;

    explicit ActivityPopup(std::optional<int> activityId = std::nullopt, Callback closeCallback = nullptr);
    void onClearPopup() override;

    // The activity whose tab is open; none for the first tab.
    std::optional<int> activityId() const { return activityId_; }

private:
    std::optional<int> activityId_;
    Callback closeCallback_;
};

}  // namespace rdv
