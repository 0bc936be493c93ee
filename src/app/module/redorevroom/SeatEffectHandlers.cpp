/*
 * Unpacks the messages about players at their seats and passes uids and values on to the seat
 * manager, which finds the seats and draws. Optional fields are read so that a missing one skips
 * its step instead of counting as zero. The player's own uid decides whether a message also
 * changes the player's chips or opens the friend request.
 */
#include "app/module/redorevroom/SeatEffectHandlers.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/RoomResultCodes.h"
#include "app/module/redorevroom/SeatManager.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

constexpr int GIFT_MESSAGE = 1;


}  // namespace

void SeatEffectHandlers::dealerFee(const RoomContext& ctx, const Json& reply) {
    if (!retOk(reply)) return;
    const long long tipper = RoomSocket::uidOf(reply);
    ctx.seatManager->playSendChipAnim(tipper, field<long long>(reply, "tips"));
    const auto money = fieldIf<long long>(reply, "money");
    // A reply without money still lets the chip fly, but no balance is touched.
    if (!money) return;
    ctx.seatManager->updateMoneyByUid(tipper, *money);
    if (tipper == qz().PlayerManager->getUid()) SeatManager::setOwnBalance(*money);
}

void SeatEffectHandlers::refreshMoneyUid(const RoomContext& ctx, const Json& message) {
    if (auto money = fieldIf<long long>(message, "money")) ctx.seatManager->updateMoneyByUid(RoomSocket::uidOf(message), *money);
}

// The gift is packed inside the msg field and has to be decoded first. Without a sender or a list
// of targets there is no gift.
std::optional<SeatEffectHandlers::Gift> SeatEffectHandlers::giftOf(const Json& message) {
    const Json body = poker().decode(field<Json>(message, "msg"));
    if (field<int>(body, "msgType") != GIFT_MESSAGE) return std::nullopt;
    auto from = fieldIf<long long>(body, "from");
    auto to = fieldIf<Json>(body, "to");
    if (!from || !to || !to->is_array()) return std::nullopt;
    Gift gift{*from, {}, field<int>(body, "giftId")};
    // An entry that does not read as a number is left out, so the list can be shorter than the one
    // sent, or empty.
    for (const auto& uid : *to)
        if (auto n = jsonNumber(uid)) gift.to.push_back(static_cast<long long>(*n));
    return gift;
}

void SeatEffectHandlers::commonBroadcast(const RoomContext& ctx, const Json& message) {
    if (auto gift = giftOf(message)) ctx.seatManager->showSendGift(gift->from, gift->to, gift->giftId);
}

void SeatEffectHandlers::sendProResponse(const RoomContext& ctx, const Json& reply) {
    RoomResultCodes::showIfFailed(ctx, SocketProtocol::SVR_SEND_PRO, reply);
}

void SeatEffectHandlers::showProp(const RoomContext& ctx, const Json& message) {
    ctx.seatManager->showProp(message);
}

void SeatEffectHandlers::showFace(const RoomContext& ctx, const Json& message) {
    // A sender without a seat gives a negative seat and shows no expression.
    const int seat = ctx.seatManager->querySeatIdByUid(RoomSocket::uidOf(message));
    if (seat >= 0) ctx.seatManager->showFace(field<int>(message, "info"), seat);
}

void SeatEffectHandlers::showChatMsg(const RoomContext& ctx, const Json& message) {
    ctx.seatManager->showChatMsg(message);
}

void SeatEffectHandlers::broadcastAddFriend(const RoomContext& ctx, const Json& message) {
    auto from = fieldIf<long long>(message, "sendUid");
    auto to = fieldIf<long long>(message, "toUid");
    if (!from || !to) return;
    // Everyone at the table sees the letter; only the player it is addressed to gets the popup.
    ctx.seatManager->playAddFriendAnim(*from, *to);
    if (*to == qz().PlayerManager->getUid()) ctx.seatManager->showAddFriendPopup(*from);
}

}  // namespace rdv
