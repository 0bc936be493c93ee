#pragma once
// A help bubble: a title and a scrolling text on a speech-bubble background whose arrow points up
// from its top edge, 276 left of its centre (at the control it explains). It is not modal, has no
// close button and closes through the strips around it. The agents' list loads it; no screen
// opens it yet.
#include <memory>
#include <string>

#include "app/pokerUI/Panel.h"
#include "engine/Label.h"
#include "engine/ui/ScrollView.h"

namespace rdv {

class PointsHelpPopup : public Panel {
public:
    static constexpr float WIDTH = 708;
    static constexpr float HEIGHT = 370;
    static constexpr float ARROW_X = -276;
    static constexpr float TEXT_WIDTH = 660;
    static constexpr float TEXT_HEIGHT = 292;
    static constexpr const char* BUBBLE = "resource/popup/help/bubble_bg.png";
    static constexpr const char* ARROW = "resource/popup/help/bubble_arrow_up.png";

    PointsHelpPopup(const std::string& title, const std::string& text);
    // Not modal, 58 left of and 36 below the screen centre.
    void show() override;

    const std::shared_ptr<engine::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<engine::Label>& textLabel() const { return text_; }
    const std::shared_ptr<engine::ScrollView>& scroll() const { return scroll_; }

private:
    std::shared_ptr<engine::Label> title_, text_;
    std::shared_ptr<engine::ScrollView> scroll_;
};

}  // namespace rdv
