#pragma once
// The chip shop, opened by the lobby's balance box and shop button, the not-enough-balance dialog
// and a chip table's market button. So far it shows its title and that no products are on offer.
#include "app/pokerUI/Panel.h"

namespace rdv {

class MallPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    MallPopup();
};

}  // namespace rdv
