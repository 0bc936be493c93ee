#pragma once
// Mail and notices, opened from the lobby's bottom bar and by the launch target "msg". Each show
// recounts the unread mail and tells the screens (EVT_NEW), which set their message dots from it.
// So far it holds no mail: it shows that there is none.
#include "app/pokerUI/Panel.h"

namespace rdv {

class MessagePopup : public Panel {
public:
    static constexpr float WIDTH = 760;
    static constexpr float HEIGHT = 480;

    MessagePopup();
    void onShowPopUp() override;
};

}  // namespace rdv
