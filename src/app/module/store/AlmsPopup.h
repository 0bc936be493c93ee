#pragma once
// The month card, opened by its lobby icon. So far it shows its title and its offer's word.
#include "app/pokerUI/Panel.h"

namespace rdv {

class AlmsPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    AlmsPopup();
};

}  // namespace rdv
