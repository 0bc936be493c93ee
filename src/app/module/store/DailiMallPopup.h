#pragma once
// The agent's own page, opened by the lobby's agent icon. So far it shows its title and how to
// top up through an agent.
#include "app/pokerUI/Panel.h"

namespace rdv {

class DailiMallPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    DailiMallPopup();
};

}  // namespace rdv
