#pragma once
// How the room's two corner panels, the menu and the table info, come and go. They stand in the
// top-left corner under the buttons that open them, and only their background moves: it grows
// out of the corner button's place and shrinks back into it, while the rows on it stay put, so a
// row can be read and tapped from the first frame.
#include <functional>

#include "app/pokerUI/Panel.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace rdv {

class CornerPanelMotion {
public:
    static constexpr float SMALL_SCALE = 0.88f;
    // 85 % of full opacity.
    static constexpr float START_OPACITY = 216.75f;
    static constexpr float FADE_TIME = 0.18f;
    static constexpr float GROW_TIME = 0.15f;

    // The centre of the panel when its top-left corner is the screen's.
    static engine::Vec2 topLeft(const Panel& panel);
    // Shown without the popup stack's own animation, at topLeft.
    static void show(Panel& panel);
    // From 0.88 and 85 % the background fades in while it grows to full size.
    static void playIn(engine::Node& background);
    // The background fades out while it shrinks to 0.88; then `done`.
    static void playOut(engine::Node& background, std::function<void()> done);
};

}  // namespace rdv
