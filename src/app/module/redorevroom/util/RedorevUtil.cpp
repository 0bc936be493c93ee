/*
 * Turns server values into what the room draws: seats into screen spots, amounts into chip sprites
 * and label texts. The seat and chip rules are plain functions of their arguments; `getFixSeatId`
 * and `getCoinTextures` feed them the own seat and the small bet from the shared `RoomInfo`.
 */
#include "app/module/redorevroom/util/RedorevUtil.h"

#include <algorithm>

#include "app/common/MoneyUtil.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/popup/PopupKit.h"
#include "core/util/Logger.h"

namespace rdv {

namespace {

Logger& logger() {
    static Logger log("RedorevUtil");
    return log;
}

}  // namespace

bool RedorevUtil::isTableSeat(int seat) { return seat >= 0 && seat < RedorevConst::UserNum; }

int RedorevUtil::tableSeat(int seat, const char* what) {
    if (isTableSeat(seat)) return seat;
    if (seat != -1) logger().warnf("refused %s seat id %s: outside the table", what, seat);
    return -1;
}

int RedorevUtil::getFixSeatId(int serverSeat) { return fixSeatId(serverSeat, RoomInfo::getInstance().getMSeatId()); }

int RedorevUtil::fixSeatId(int serverSeat, int ownSeat) {
    if (tableSeat(serverSeat, "mapped") < 0) return -1;
    if (ownSeat < 0) return serverSeat;
    if (tableSeat(ownSeat, "own") < 0) return -1;
    // With five seats the sum lies between -2 and 6, so one wrap is enough. Own seat 4 and server
    // seat 0 give -2, which becomes spot 3; own seat 0 and server seat 4 give 6, which becomes
    // spot 1.
    int spot = RedorevConst::MSeatId + (serverSeat - ownSeat);
    if (spot > RedorevConst::UserNum - 1) spot -= RedorevConst::UserNum;
    if (spot < 0) spot += RedorevConst::UserNum;
    return spot;
}

int RedorevUtil::coinCount(long long amount, long long boot) {
    if (amount <= 0) return 0;
    // A boot the server never gave (or gave as 0) counts as 1, as the model's default does.
    if (boot <= 0) boot = 1;
    // Rounds up without adding to the amount, which could overflow: 250 at a boot of 100 gives 2 +
    // 1 = 3. The cap is applied before narrowing to int, so huge amounts stay at 5.
    const long long chips = amount / boot + (amount % boot != 0 ? 1 : 0);
    return static_cast<int>(std::min<long long>(chips, MAX_COIN));
}

std::vector<engine::SpritePtr> RedorevUtil::getCoinTextures(long long amount) {
    const char* frame = MoneyUtil::isGoldGame() ? "#roomchip_gold.png" : "#roomchip_chip.png";
    std::vector<engine::SpritePtr> chips;
    for (int i = coinCount(amount, RoomInfo::getInstance().getSmallBet()); i > 0; --i)
        chips.push_back(engine::Sprite::create(frame));
    return chips;
}

std::string RedorevUtil::text(const char* key) { return PopupKit::text("REDOREV", key); }

std::string RedorevUtil::moneyText(long long amount) {
    return MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(amount));
}

}  // namespace rdv
