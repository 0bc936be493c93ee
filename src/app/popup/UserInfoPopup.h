#pragma once
// The player's own profile in the lobby, opened by the avatar of the player block. So far it shows
// the name, the id and the chips of the player record as they are when it is shown. (The gold-room
// list has a profile of the same name, gold::UserInfoPopup.)
#include <memory>

#include "app/pokerUI/Panel.h"
#include "engine/Label.h"

namespace rdv {

class UserInfoPopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    UserInfoPopup();
    void onShowPopUp() override;

private:
    std::shared_ptr<engine::Label> name_, id_, chips_;
};

}  // namespace rdv
