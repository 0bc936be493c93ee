#pragma once
// The table centre and the action bar: the dealer, the pot, the dealer button, the boot and the
// middle tips, and the buttons of the player's turn. So far it loads the dealer's sheets, keeps
// the boot of the table login in the model and leaves the model clean when the room closes; the
// centre and the bar join it with their own code.
#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"

namespace rdv {

class RoomManager {
public:
    // The dealer's three frame sheets.
    static constexpr const char* SHEETS[] = {"image/redorevroom/redorev_eyes.plist",
                                             "image/redorevroom/redorev_heads.plist",
                                             "image/redorevroom/redorev_click_table.plist"};

    RoomManager();
    RoomManager(const RoomManager&) = delete;
    RoomManager& operator=(const RoomManager&) = delete;

    void createNodes() {}
    // The table login reply: the boot becomes the model's small bet.
    void enterRoomInfo(const Json& reply);
    // The room closes: the model is reset, the sheets released, every timer of the shared pool
    // cancelled.
    void dispose();

    const RoomContext* ctx = nullptr;
};

}  // namespace rdv
