#pragma once
// Feedback to customer service, opened from the lobby's bottom bar, the gold-room list and the
// launch target "feedback". With no type it is the chip game's feedback, with type 1 the gold
// game's. So far it shows that no feedback has been given.
#include <optional>

#include "app/pokerUI/Panel.h"

namespace rdv {

class FeedbackPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;
    static constexpr int GOLD_FEEDBACK = 1;

    explicit FeedbackPopup(std::optional<int> type = std::nullopt);

    std::optional<int> type() const { return type_; }

private:
    std::optional<int> type_;
};

}  // namespace rdv
