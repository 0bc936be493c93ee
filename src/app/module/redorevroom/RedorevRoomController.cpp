#include "app/module/redorevroom/RedorevRoomController.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"

namespace rdv {

void RedorevRoomController::exit(const Json& data) {
    if (!retOk(data)) return;
    if (auto money = fieldIf<long long>(data, "money"); money && *money >= 0) qz().PlayerManager->setMoney(*money);
    // From here until the next scene only the lobby's reply rows decode what arrives.
    app().name = "";
    poker().outScene(app().gameId >= 10000 ? "app.scenes.GoldLobbyScene" : "app.scenes.HallScene");
}

}  // namespace rdv
