#include "app/module/redorevroom/RoomManager.h"

#include "app/Qz.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RoomSheets.h"
#include "core/util/JsonField.h"

namespace rdv {

RoomManager::RoomManager() { RoomSheets::load(SHEETS); }

void RoomManager::enterRoomInfo(const Json& reply) {
    if (auto boot = fieldIf<long long>(reply, "smallbet")) RoomInfo::getInstance().setSmallBet(*boot);
}

void RoomManager::dispose() {
    RoomInfo::getInstance().reset();
    RoomSheets::release(SHEETS);
    qz().SchedulerPool->clearAll();
}

}  // namespace rdv
