#include "testpeer/http/RoomCommands.h"

namespace testpeer {

void RoomCommands::install(HttpPeer& peer) {
    peer.setReply("User-infoByField", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"gift", WORN_GIFT}}}}));
    peer.setReply("Friend-updateFriendStatus", HttpPeer::Reply::json({{"ret", 0}}));
}

}  // namespace testpeer
