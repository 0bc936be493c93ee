#pragma once
// An activity's rule popup: its title over its scrolling rules, on a picture of the page's own or
// on the popup's rule background, with a close button. Shown without the dimmer; a tap beside it
// closes it.
#include <memory>
#include <string>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

class ActivityHelpPop2 : public Panel {
public:
    static constexpr float WIDTH = 731;
    static constexpr float HEIGHT = 445;
    static constexpr float TEXT_WIDTH = 640;
    static constexpr float TEXT_HEIGHT = 342;
    static constexpr engine::Vec2 SHIFT = {102, -40};
    static constexpr const char* BACKGROUND = "image/activity/rule_bg.png";
    static constexpr const char* CLEAR = "image/activity/clear.png";
    static constexpr const char* CLOSE1 = "image/activity/rule_close1.png";
    static constexpr const char* CLOSE2 = "image/activity/rule_close2.png";

    // `data` holds `ruleTitle`, `ruleContent` and `type`.
    explicit ActivityHelpPop2(const Json& data, engine::SpritePtr background = nullptr);
    void show() override;

    const std::shared_ptr<engine::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<engine::Label>& textLabel() const { return text_; }
    const UIButtonPtr& closeButton() const { return close_; }

private:
    std::shared_ptr<engine::Label> title_, text_;
    UIButtonPtr close_;
};

}  // namespace rdv
