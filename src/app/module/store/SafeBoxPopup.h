#pragma once
// The chip safe box, opened from the lobby's bottom bar. So far it shows the chips kept in it.
#include <memory>

#include "app/pokerUI/Panel.h"
#include "engine/Label.h"

namespace rdv {

class SafeBoxPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    SafeBoxPopup();
    // The amount is read afresh on every show.
    void onShowPopUp() override;

private:
    std::shared_ptr<engine::Label> amount_;
};

}  // namespace rdv
