#pragma once
// The player's profile in the gold-room list: the id and the gold balance with its deposited and
// withdrawable parts. It shares its class name with the lobby's profile, so it lives in the
// gold namespace. So far both parts show the whole balance as the record holds it.
#include <memory>

#include "app/pokerUI/Panel.h"
#include "engine/Label.h"

namespace rdv::gold {

class UserInfoPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    UserInfoPopup();
    void onShowPopUp() override;

private:
    std::shared_ptr<engine::Label> id_, balance_, deposited_, withdrawable_;
};

}  // namespace rdv::gold
