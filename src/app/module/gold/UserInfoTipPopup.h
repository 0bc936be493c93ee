#pragma once
// The help bubble of the gold profile's deposited (tag 1) or withdrawable (any other tag) gold,
// standing just above its help button. A tap beside it closes it, and so does the close event of
// the coin records' drop-down, which the profile pushes as it goes.
#include "app/pokerUI/Panel.h"

namespace rdv {

class UserInfoTipPopup : public Panel {
public:
    static constexpr float WIDTH = 282;
    static constexpr float HEIGHT = 84;
    static constexpr int TAG_DEPOSITED = 1;
    static constexpr const char* BACKGROUND = "resource/goldinfo/tip_bubble.png";

    explicit UserInfoTipPopup(int tag);
    // Without a dimmed background, above the tag's help button.
    void show() override;
    void onShowPopUp() override;

private:
    int tag_;
};

}  // namespace rdv
