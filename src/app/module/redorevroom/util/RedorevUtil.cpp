#include "app/module/redorevroom/util/RedorevUtil.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"

namespace rdv {

int RedorevUtil::getFixSeatId(int serverSeat) { return fixSeatId(serverSeat, RoomInfo::getInstance().getMSeatId()); }

int RedorevUtil::fixSeatId(int serverSeat, int ownSeat) {
    if (ownSeat < 0) return serverSeat;
    int spot = RedorevConst::MSeatId + (serverSeat - ownSeat);
    if (spot > RedorevConst::UserNum - 1) spot -= RedorevConst::UserNum;
    if (spot < 0) spot += RedorevConst::UserNum;
    return spot;
}

int RedorevUtil::coinCount(long long amount, long long boot) {
    if (amount <= 0) return 0;
    // A boot the server never gave (or gave as 0) counts as 1, as the model's default does.
    if (boot <= 0) boot = 1;
    const long long chips = amount / boot + (amount % boot != 0 ? 1 : 0);
    return static_cast<int>(std::min<long long>(chips, MAX_COIN));
}

std::vector<engine::SpritePtr> RedorevUtil::getCoinTextures(long long amount) {
    const char* frame = app().gameId >= 10000 ? "#roomchip_gold.png" : "#roomchip_chip.png";
    std::vector<engine::SpritePtr> chips;
    for (int i = coinCount(amount, RoomInfo::getInstance().getSmallBet()); i > 0; --i)
        chips.push_back(engine::Sprite::create(frame));
    return chips;
}

}  // namespace rdv
