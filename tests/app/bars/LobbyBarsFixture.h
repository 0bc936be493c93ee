#pragma once
// The lobby with its bars against the local peer: the lobby's fixture, with the peer also
// answering the bars' commands, and short ways to the two managers. A test enters the lobby and
// lets the entry's replies settle before it sets the switches it wants.
#include "app/hall/LobbyFixture.h"
#include "app/module/hall/BottomManager.h"
#include "app/module/hall/HeaderManager.h"
#include "testpeer/http/LobbyBarsCommands.h"

namespace barstest {

class LobbyBarsFixture : public hallttest::LobbyFixture {
protected:
    LobbyBarsFixture() { testpeer::LobbyBarsCommands::install(peer); }

    // Enters the lobby and lets the switches and the configuration arrive.
    rdv::HallScene& enterSettled() {
        auto& scene = enterLobby();
        EXPECT_TRUE(settle());
        return scene;
    }
    rdv::HeaderManager& header() { return *controller().ctx().headerManager; }
    rdv::BottomManager& bottom() { return *controller().ctx().bottomManager; }

    // A tap after the buttons' double-tap guard has passed.
    bool tapLater(const std::string& name) {
        headless().advance(0.2);
        return headless().tap(name);
    }
    void closeAllPopups() {
        rdv::qz().PopupManager->removeAllPopup();
        headless().advance(0.3);
    }
};

}  // namespace barstest
