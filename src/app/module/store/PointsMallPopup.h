#pragma once
// The agent list, opened by the lobby and by the launch target "pointshop". So far it shows its
// title and how to top up through an agent.
#include "app/pokerUI/Panel.h"

namespace rdv {

class PointsMallPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    PointsMallPopup();
};

}  // namespace rdv
