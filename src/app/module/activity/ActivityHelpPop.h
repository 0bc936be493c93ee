#pragma once
// The rule bubble of an activity page and of the gift-code page: a title and a scrolling text on a
// speech bubble whose arrow points up at the rule button it explains. It is shown without the
// dimmer, at the screen's centre moved by (210, -27) and the offsets the rule button was moved by,
// so that the arrow stays under the button; a tap beside it closes it.
#include <memory>
#include <string>

#include "app/pokerUI/Panel.h"
#include "engine/Label.h"
#include "engine/ui/ScrollView.h"

namespace rdv {

class ActivityHelpPop : public Panel {
public:
    static constexpr float WIDTH = 566;
    static constexpr float HEIGHT = 287;
    static constexpr float TEXT_WIDTH = 520;
    static constexpr float TEXT_HEIGHT = 200;
    static constexpr engine::Vec2 ARROW_AT = {234, 151};
    static constexpr engine::Vec2 LEFT_ARROW_AT = {-210, 151};
    static constexpr engine::Vec2 SHIFT = {210, -27};
    // Dark, so that the light yellow title and the blue text read on it.
    static constexpr const char* BUBBLE = "image/activity/rule_bubble.png";
    static constexpr const char* ARROW = "image/activity/rule_bubble_arrow.png";

    ActivityHelpPop(const std::string& title, const std::string& text, engine::Vec2 offsets = {},
                    bool arrowLeft = false);
    void show() override;

    const std::shared_ptr<engine::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<engine::Label>& textLabel() const { return text_; }
    engine::Vec2 offsets() const { return offsets_; }

private:
    engine::Vec2 offsets_;
    std::shared_ptr<engine::Label> title_, text_;
    std::shared_ptr<engine::ScrollView> scroll_;
};

}  // namespace rdv
