#pragma once
// The player's profile in the gold-room list: the id, the gold balance and the way to withdraw.
// It shares its class name with the lobby's profile, so it lives in the gold namespace. The
// player record holds the balance as one sum, so its deposited and withdrawable parts are not
// shown until a reply gives them; coin records are not shown yet.
#include <memory>

#include "app/pokerUI/Panel.h"
#include "engine/Label.h"

namespace rdv::gold {

class UserInfoPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    UserInfoPopup();
    // The id and balance as the record holds them at each show.
    void onShowPopUp() override;

private:
    std::shared_ptr<engine::Label> id_, balance_;
};

}  // namespace rdv::gold
