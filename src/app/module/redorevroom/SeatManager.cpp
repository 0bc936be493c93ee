#include "app/module/redorevroom/SeatManager.h"

#include <algorithm>

#include "app/Qz.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

bool isServerSeat(int seat) { return seat >= 0 && seat < RedorevConst::UserNum; }

SeatManager::PlayerRecord baseRecord(const Json& message) {
    SeatManager::PlayerRecord r;
    r.uid = field<long long>(message, "uid", -1);
    r.seatId = field<int>(message, "seatId", -1);
    r.userinfo = field<std::string>(message, "userinfo");
    r.state = field<int>(message, "state", RedorevConst::USER_SEAT);
    r.gold = field<long long>(message, "gold");
    return r;
}

// A login reply's player: the balance as given, no carried amount.
SeatManager::PlayerRecord loginRecord(const Json& player) {
    auto r = baseRecord(player);
    r.money = field<long long>(player, "money");
    return r;
}

// A sit-down's player: the amount brought to the table is what the seat shows.
SeatManager::PlayerRecord sitDownRecord(const Json& message) {
    auto r = baseRecord(message);
    r.money = fieldIf<long long>(message, "carry").value_or(field<long long>(message, "money"));
    r.carry = field<long long>(message, "money");
    return r;
}

}  // namespace

void SeatManager::createNodes() {
    auto& layer = ctx->scene->nodes.seatNode;
    for (int i = 0; i < RedorevConst::UserNum; ++i) {
        seats_[static_cast<std::size_t>(i)] = std::make_shared<SeatView>(*ctx, i);
        layer->addChild(seats_[static_cast<std::size_t>(i)]);
    }
}

void SeatManager::reset() {
    for (auto& seat : seats_)
        if (seat) seat->standUp();
    RoomInfo::getInstance().setMSeatId(-1);
    players_.clear();
}

void SeatManager::putOnSeat(const PlayerRecord& record) {
    SeatView* view = getSeatByIndex(record.seatId);
    if (!view) return;
    view->setUid(record.uid);
    view->setServerSeatId(record.seatId);
    view->setUState(record.state);
    view->updateMoney(record.carry.value_or(record.money));
}

void SeatManager::initSeats(const Json& players) {
    if (!players.is_array()) return;
    for (const auto& player : players) {
        players_.push_back(loginRecord(player));
        putOnSeat(players_.back());
    }
}

void SeatManager::selfSitDown(const Json& message) { broadcastSitDown(message); }

void SeatManager::broadcastSitDown(const Json& message) {
    auto record = sitDownRecord(message);
    if (!isServerSeat(record.seatId)) return;
    players_.push_back(record);
    putOnSeat(record);
}

void SeatManager::standUp(long long uid) {
    auto it = std::find_if(players_.begin(), players_.end(), [uid](const PlayerRecord& r) { return r.uid == uid; });
    if (it != players_.end()) players_.erase(it);
    for (auto& seat : seats_)
        if (seat && seat->getUid() == uid) seat->standUp();
    if (uid == qz().PlayerManager->getUid()) {
        auto& model = RoomInfo::getInstance();
        model.setMSeatId(-1);
        model.clearMCards();
    }
}

const SeatManager::PlayerRecord* SeatManager::queryUser(long long uid) const {
    for (const auto& r : players_)
        if (r.uid == uid) return &r;
    return nullptr;
}

int SeatManager::querySeatIdByUid(long long uid) const {
    const PlayerRecord* r = queryUser(uid);
    return r ? r->seatId : -1;
}

SeatView* SeatManager::getSeatByIndex(int seat) const {
    return isServerSeat(seat) ? seats_[static_cast<std::size_t>(seat)].get() : nullptr;
}

SeatView* SeatManager::getSeatByServerSeatId(int seat) const {
    for (const auto& view : seats_)
        if (view && view->getServerSeatId() == seat) return view.get();
    return nullptr;
}

void SeatManager::changeUserState(int state) {
    for (auto& r : players_) r.state = state;
    for (auto& seat : seats_)
        if (seat && seat->getUid() >= 0) seat->setUState(state);
}

void SeatManager::changeUserStateBySeatId(int seat, int state) {
    if (SeatView* view = getSeatByIndex(seat)) view->setUState(state);
}

void SeatManager::gameStart(const Json&) { changeUserState(RedorevConst::USER_PLAY); }

void SeatManager::gameOver(const Json&) { changeUserState(RedorevConst::USER_SEAT); }

void SeatManager::updateMoneyByUid(long long uid, long long money) {
    if (SeatView* view = getSeatByIndex(querySeatIdByUid(uid))) view->updateMoney(money);
}

void SeatManager::updateMyVip() {
    const auto& player = *qz().PlayerManager;
    for (auto& seat : seats_)
        if (seat && seat->isOwnSeat()) seat->setVip(player.getVip());
}

void SeatManager::addFriend(long long fromUid, long long toUid) {
    auto& socket = qz().socket.GameSocket;
    if (!socket || !socket->isConnected()) return;
    socket->send(socket->createPacketBuilder(SocketProtocol::CLI_ADD_FRIEND)
                     .setParameter("sendUid", fromUid)
                     .setParameter("toUid", toUid)
                     .build());
}

void SeatManager::dispose() {
    qz().SchedulerPool->clearAll();
    qz().SoundManager->stopAllSounds();
}

}  // namespace rdv
