/*
 * Passes the room's context to both parts before either builds its nodes, and clears the bar only
 * once its first button exists.
 */
#include "app/module/redorevroom/RoomManager.h"

#include "app/module/redorevroom/model/RoomInfo.h"

namespace rdv {

void RoomManager::createNodes() {
    ctx->exportTo(centre);
    ctx->exportTo(bar);
    centre.createNodes();
    bar.createNodes();
}

void RoomManager::dispose() {
    RoomInfo::getInstance().reset();
    centre.dispose();
}

void RoomManager::clearTable() {
    centre.clearTable();
    if (bar.operBtn[1]) bar.clear();
}

}  // namespace rdv
