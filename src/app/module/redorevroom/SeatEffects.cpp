/*
 * Draws what players do at their seats. A uid is looked up as a server seat, getFixSeatId turns
 * that into a spot on this player's screen, and the spot's position goes to an animation. The
 * room's own animation manager takes positions from the screen centre, while the app's shared one
 * needs them converted by onScreen first. Seats are looked up again when a flight lands or a reply
 * arrives, because players may have moved or left in the meantime.
 */
#include "app/module/redorevroom/SeatEffects.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/anim/AnimManager.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/common/Audio.h"
#include "app/common/MoneyUtil.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/TableSeats.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/popup/AddFriendPopup.h"
#include "app/popup/PopupKit.h"
#include "app/util/Util.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/util/LangUtil.h"
#include "core/util/JsonField.h"
#include "core/util/SchedulerPool.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace rdv {

namespace {

// The app's shared animations draw on the running scene, whose origin is the lower left corner;
// the table's places are given from the screen centre.
engine::Vec2 onScreen(engine::Vec2 fromCentre) {
    // In a window of 1000 by 600, the place (84, -252) from the centre becomes (584, 48).
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / 2 + fromCentre.x, win.height / 2 + fromCentre.y};
}

std::string roomText(const char* key) {
    // A text the language table does not have shows as its key.
    return jsonText(poker().LangUtil->getText("REDOREV", key)).value_or(key);
}

}  // namespace

// The bubble stands above the seat, 98 up at the player's own spot and 84 at the others. A uid
// without a table seat has no position.
std::optional<engine::Vec2> SeatEffects::getOperBubblePos(long long uid) const {
    const int seat = table_.querySeatIdByUid(uid);
    if (!RedorevUtil::isTableSeat(seat)) return std::nullopt;
    const int spot = RedorevUtil::getFixSeatId(seat);
    engine::Vec2 p = TableSeats::spotPosition(spot);
    p.y += spot == RedorevConst::MSeatId ? 98 : 84;
    return p;
}

// The picture and the text key are all that differs between the bubbles below; the position may be
// empty and is passed on as it is.
void SeatEffects::operBubble(long long uid, const char* picture, const char* key) {
    ctx->animManager->playOperMsg(picture, getOperBubblePos(uid), roomText(key));
}

void SeatEffects::seeBubbleMsg(long long uid) { operBubble(uid, RedorevRes::see_bubble_bg, "SEE"); }

void SeatEffects::foldBubbleMsg(long long uid) { operBubble(uid, RedorevRes::fold_bubble_bg, "FOLD"); }

void SeatEffects::vsBubbleMsg(long long uid) { operBubble(uid, RedorevRes::vs_bubble_bg, "SIDE_SHOW"); }

void SeatEffects::showBubbleMsg(long long uid) { operBubble(uid, RedorevRes::show_bubble_bg, "SHOW"); }

void SeatEffects::agreeBubbleMsg(long long uid) { operBubble(uid, RedorevRes::agree_bubble_bg, "AGREE"); }

void SeatEffects::refuseBubbleMsg(long long uid) { operBubble(uid, RedorevRes::refuse_bubble_bg, "REFUSE"); }

void SeatEffects::showChatMsg(const Json& message) {
    const auto uid = fieldIf<long long>(message, "uid");
    if (!uid) return;
    const int seat = table_.querySeatIdByUid(*uid);
    if (!RedorevUtil::isTableSeat(seat)) return;
    const std::string text = field<std::string>(message, "message");
    // The line joins the chat record only after the seat check, so a message from somebody not
    // seated is neither kept nor drawn.
    qz().PlayerManager->insertChatMsg(text);
    const int spot = RedorevUtil::getFixSeatId(seat);
    engine::Vec2 p = TableSeats::spotPosition(spot);
    // Spots up to 2 start the message 120 left of the seat, the others 50: a seat at x 300 gives
    // 180 or 250. The direction passed on must change together with this offset.
    const bool opensLeft = spot <= 2;
    p.x -= opensLeft ? 120 : 50;
    qz().AnimManager->playChatMsg(onScreen(p), text, opensLeft ? qz().Const->DIRECTION_RIGHT : qz().Const->DIRECTION_LEFT);
}

void SeatEffects::showFace(int expression, int seat) {
    if (!RedorevUtil::isTableSeat(seat)) return;
    qz().AnimManager->playExpression(onScreen(TableSeats::spotPosition(RedorevUtil::getFixSeatId(seat))), expression);
}

// The kind of table decides which of the player's two balances the amount replaces. It is the new
// total, not a difference.
void SeatEffects::setOwnBalance(long long amount) {
    auto& player = *qz().PlayerManager;
    if (MoneyUtil::isGoldGame()) player.setGold(amount);
    else player.setMoney(amount);
}

void SeatEffects::showProp(const Json& message) {
    const int id = field<int>(message, "id");
    const auto from = fieldIf<long long>(message, "uid");
    const auto to = fieldIf<long long>(message, "tuid");
    // An unknown prop id or a missing uid drops the whole message, before any balance changes.
    if (id < 1 || id > 6 || !from || !to) return;
    const long long money = field<long long>(message, "money");
    // The player's own balance is set before the seats are checked, so it is kept even when the
    // thrower or the target has left and nothing can fly.
    if (*from == RoomSocket::ownUid()) setOwnBalance(money);
    const int toSeat = table_.querySeatIdByUid(*to);
    const int fromSeat = table_.querySeatIdByUid(*from);
    // Uid 0 is the dealer, who has no seat: she passes the seat check on her own and has no seat
    // balance to update.
    const bool dealer = *from == 0;
    if (!RedorevUtil::isTableSeat(toSeat) || (!RedorevUtil::isTableSeat(fromSeat) && !dealer)) return;
    if (!dealer) table_.getSeatByIndex(fromSeat)->updateMoney(money);
    flyProp(*from, *to, id);
}

// The seats are checked here as well as in showProp, because playSendChipAnim calls this when its
// chip lands, and the tipper may have stood up during the flight.
void SeatEffects::flyProp(long long from, long long to, int id) {
    const int toSeat = table_.querySeatIdByUid(to);
    const int fromSeat = table_.querySeatIdByUid(from);
    const bool dealer = from == 0;
    if (!RedorevUtil::isTableSeat(toSeat) || (!RedorevUtil::isTableSeat(fromSeat) && !dealer)) return;
    const int fromSpot = dealer ? RedorevConst::GirlSeatId : RedorevUtil::getFixSeatId(fromSeat);
    qz().AnimManager->playHddj(onScreen(TableSeats::spotPosition(fromSpot)),
                               onScreen(TableSeats::spotPosition(RedorevUtil::getFixSeatId(toSeat))), id, nullptr);
}

void SeatEffects::showSendGift(long long from, const std::vector<long long>& to, int giftId) {
    const int fromSeat = table_.querySeatIdByUid(from);
    if (!RedorevUtil::isTableSeat(fromSeat)) return;
    const int fromSpot = RedorevUtil::getFixSeatId(fromSeat);
    // Targets are handled one by one, so one who has left does not keep the others from getting
    // the gift.
    for (long long target : to) {
        const int seat = table_.querySeatIdByUid(target);
        if (!RedorevUtil::isTableSeat(seat)) continue;
        const int spot = RedorevUtil::getFixSeatId(seat);
        engine::Vec2 land = TableSeats::spotPosition(spot);
        // The gift lands beside the seat, 21 below its position: 62 to the left for the player at
        // the own spot, 52 to the right at spot 1 and 52 to the left elsewhere. A seat at (100,
        // 50) gives (38, 29), (152, 29) or (48, 29).
        if (target == RoomSocket::ownUid() && spot == RedorevConst::MSeatId) land = {land.x + (-62), land.y - 21};
        else if (spot == 1) land = {land.x + (52), land.y - 21};
        else land = {land.x + (-52), land.y - 21};
        // A gift to oneself has no way to fly, so the icon changes at once. For the others it
        // changes when the flight ends.
        if (spot == fromSpot) {
            updateGift(target, giftId);
            continue;
        }
        qz().AnimManager->playSendGift(onScreen(TableSeats::spotPosition(fromSpot)), onScreen(land), Json(giftId), [this, target, giftId] { updateGift(target, giftId); });
    }
}

// The gift request of updateGift is made in this object's name and its reply uses the object, so
// pending ones are cancelled before it goes. During shutdown the services may already be gone,
// hence the two checks.
SeatEffects::~SeatEffects() {
    if (qz().isBuilt() && poker().HttpService) poker().HttpService->cancelAllForOwner(this);
}

// A failed reply, or one without a list in info, counts as not owning the gift.
bool SeatEffects::ownsGift(const Json& reply, int giftId) {
    if (!retOk(reply)) return false;
    const Json* owned = findField(reply, "info");
    if (!owned || !owned->is_array()) return false;
    for (const auto& gift : *owned)
        if (fieldIf<long long>(gift, "giftid") == giftId) return true;
    return false;
}

// For another player only the icon at the seat changes. For the player's own uid the icon, the
// stored gift id and the user info sent to the server all wait for the backend's answer.
void SeatEffects::updateGift(long long uid, int giftId) {
    if (uid != RoomSocket::ownUid()) {
        if (SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(uid))) view->updateGiftIcon(giftId);
        return;
    }
    // The relayed message comes from another client: the player wears the gift only once the
    // backend lists it among the player's own.
    PopupKit::request(this, {{"cmd", "Gift-getMyGift"}, {"param", Json::object()}}, [this, uid, giftId](const Json& reply) {
        if (!ownsGift(reply, giftId)) return;
        if (SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(uid))) view->updateGiftIcon(giftId);
        // The gift id is stored even if the player has left the seat by now; only the icon needs
        // the seat.
        qz().PlayerManager->setGiftId(Json(giftId));
        // Reading the user info takes the follow mark with it: only for an update that goes out.
        if (!RoomSocket::connected()) return;
        RoomSocket::send(SocketProtocol::CLI_UPDATE_USERINFO,
                         {{"uid", RoomSocket::ownUid()}, {"userinfo", qz().Util->getUserInfo()}});
    });
}

void SeatEffects::playAddFriendAnim(long long fromUid, long long toUid) {
    const int fromSeat = table_.querySeatIdByUid(fromUid);
    const int toSeat = table_.querySeatIdByUid(toUid);
    // The letter needs both ends, so it is not drawn when either player has no seat.
    if (!RedorevUtil::isTableSeat(fromSeat) || !RedorevUtil::isTableSeat(toSeat)) return;
    ctx->animManager->playAddFriendAnim(TableSeats::spotPosition(RedorevUtil::getFixSeatId(fromSeat)), TableSeats::spotPosition(RedorevUtil::getFixSeatId(toSeat)));
}

void SeatEffects::showAddFriendPopup(long long fromUid) {
    const TableSeats::PlayerRecord* r = table_.queryUser(fromUid);
    // The popup shows the sender's name from the table's record, so a sender without user info
    // gets no popup.
    if (!r || r->userinfo.empty()) return;
    auto popup = std::make_shared<AddFriendPopup>(field<std::string>(table_.queryUserinfo(fromUid), "nickName"), fromUid);
    popup->show();
}

void SeatEffects::addFriend(long long fromUid, long long toUid) {
    ctx->outlet.send(SocketProtocol::CLI_ADD_FRIEND, {{"sendUid", fromUid}, {"toUid", toUid}});
}

void SeatEffects::playSendChipAnim(long long uid, long long amount) {
    const int seat = table_.querySeatIdByUid(uid);
    if (!RedorevUtil::isTableSeat(seat)) return;
    // The dealer (sender 0) throws a prop back at the tipper when the chip arrives.
    ctx->animManager->playSendChipAnimation(TableSeats::spotPosition(RedorevUtil::getFixSeatId(seat)),
                                            {0, RoomViewPosition::TOP_EDGE - 90}, amount,
                                            [this, uid] { flyProp(0, uid, 1); });
}

void SeatEffects::selfWarnMoneyNotEnough() {
    const std::string text = roomText("WARN_NO_MONEY");
    auto bubble = engine::Sprite::create(RedorevRes::fold_bubble_bg);
    auto label = engine::Label::create(text, "", 18);
    const float width = label->getContentSize().width + 20;
    // The bubble only ever grows: a text 150 wide asks for 170, and a picture already wider keeps
    // its size. The label is centred afterwards because its position is taken from the final size.
    if (width > bubble->getContentSize().width) bubble->setContentSize({width, 42});
    label->setPosition({bubble->getContentSize().width / 2, bubble->getContentSize().height / 2 + 4});
    bubble->addChild(label);
    bubble->setPosition({84, -252});
    ctx->layers.animNode->addChild(bubble, 100);
    // The bubble takes itself away after 3 s, so no reference to it is kept.
    bubble->runAction(engine::Sequence::create({engine::DelayTime::create(3), engine::RemoveSelf::create()}));
}

void SeatEffects::showWarnIcon() {
    // The pointer also tells whether the icon is up, so repeated calls add no second one.
    if (warnIcon_) return;
    warnIcon_ = engine::Sprite::create(RedorevRes::warn_icon);
    warnIcon_->setPosition({84, -294});
    ctx->layers.animNode->addChild(warnIcon_, 100);
}

void SeatEffects::hideWarnIcon() {
    if (!warnIcon_) return;
    warnIcon_->removeFromParent();
    // Without this reset showWarnIcon would take the icon for still shown and never bring it back.
    warnIcon_ = nullptr;
}

}  // namespace rdv
