#pragma once
// The rules of the game as one tall picture in a scrolling area, under the title of the hand
// rankings, with a close mark in the top-right corner. No screen of the room opens it: the menu's
// rules row shows the hand rankings instead.
#include <memory>
#include <string>

#include "app/pokerUI/Panel.h"
#include "engine/ui/ScrollView.h"

namespace rdv {

class RulePopup : public Panel {
public:
    static constexpr float WIDTH = 828;
    static constexpr float HEIGHT = 550;
    static constexpr float VIEW_HEIGHT = 450;
    static constexpr engine::Size MASK_SIZE = {800, 466};
    static constexpr const char* BG = "resource/commonroom/rule/bg2.png";
    static constexpr const char* MASK = "resource/commonroom/rule/bg_mask.png";
    static constexpr const char* CLOSE = "resource/commonroom/rule/close.png";

    // `contentRes` in a scrolling area 450 high and `width` wide: a shorter picture sits at its
    // top, a taller one makes the scrolled content exactly as tall as itself.
    RulePopup(const std::string& contentRes, float width);

    // Modal, centred, closed by a tap beside it, with the stack's animation.
    void show() override { showPanel_(); }
    void hide() override { hidePanel_(); }

    const std::shared_ptr<engine::ScrollView>& scrollView() const { return scroll_; }

private:
    std::shared_ptr<engine::ScrollView> scroll_;
};

}  // namespace rdv
