#include "app/module/redorevroom/RoomAnimManager.h"

#include "app/Qz.h"
#include "app/module/redorevroom/util/RoomSheets.h"

namespace rdv {

RoomAnimManager::RoomAnimManager() { RoomSheets::load(SHEETS); }

void RoomAnimManager::dispose() {
    RoomSheets::release(SHEETS);
    qz().SchedulerPool->clearAll();
}

}  // namespace rdv
