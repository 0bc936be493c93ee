/*
 * Keeps the player records and the seat views in step and places the views on the screen. A login
 * reply or a sit-down becomes a record, which is then written onto the view of its server seat;
 * afterwards the views are moved to their screen spots. Server seat and screen spot are different
 * numbers: views are stored by seat, and turning the table changes only the spot. The plain view
 * pointers handed out belong to seats_, so createNodes must run before players are seated, and ctx
 * must be set before that.
 */
#include "app/module/redorevroom/TableSeats.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/common/Audio.h"
#include "app/common/MoneyUtil.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/TableHand.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/util/SchedulerPool.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace rdv {

namespace {

// Holds for the players' spots 0 to 4; the dealer's spot 5 is left out, as the light has no
// business there.
bool isSpot(int spot) { return spot >= 0 && spot < RedorevConst::UserNum; }

// Brings a turned seat back into 0 to 4. One correction is enough because a table turn is at most
// two seats either way: with the own seat at 4 the offset is -2, and seat 0 becomes -2 and then 3.
int wrapSpot(int spot) {
    if (spot < 0) return spot + RedorevConst::UserNum;
    if (spot > 4) return spot - RedorevConst::UserNum;
    return spot;
}

// The fields that login and sit-down share. The money fields are left to the two callers, which
// read them differently.
TableSeats::PlayerRecord baseRecord(const Json& message) {
    TableSeats::PlayerRecord r;
    r.uid = field<long long>(message, "uid", -1);
    r.seatId = RedorevUtil::tableSeat(field<int>(message, "seatId", -1), "player");
    r.userinfo = field<std::string>(message, "userinfo");
    r.state = field<int>(message, "state", RedorevConst::USER_SEAT);
    r.gold = field<long long>(message, "gold");
    r.isFold = field<int>(message, "isFold");
    r.isSeen = field<int>(message, "isSeen");
    r.betNum = field<long long>(message, "betNum");
    return r;
}

// A login reply's player: the balance as given, no carried amount.
TableSeats::PlayerRecord loginRecord(const Json& player) {
    auto r = baseRecord(player);
    r.money = field<long long>(player, "money");
    return r;
}

// A sit-down's player: the amount brought to the table is what the seat shows.
TableSeats::PlayerRecord sitDownRecord(const Json& message) {
    auto r = baseRecord(message);
    r.money = fieldIf<long long>(message, "carry").value_or(field<long long>(message, "money"));
    r.carry = field<long long>(message, "money");
    return r;
}

}  // namespace

// There is no range check: the caller must pass 0 to 5.
engine::Vec2 TableSeats::spotPosition(int spot) {
    return RoomViewPosition::SeatPosition[static_cast<std::size_t>(spot)];
}

// View i is stored at index i and built with that seat number, which getSeatByIndex relies on.
void TableSeats::createNodes(const SeatView::Reports& reports) {
    auto* layer = ctx->layers.seatNode;
    for (int i = 0; i < RedorevConst::UserNum; ++i) {
        seats_[static_cast<std::size_t>(i)] = std::make_shared<SeatView>(*ctx, i, reports);
        layer->addChild(seats_[static_cast<std::size_t>(i)]);
    }
    light_ = engine::Sprite::create("image/redorevroom/room_light.png");
    // The anchor is the point about which lightTo rotates and stretches the beam.
    light_->setAnchorPoint({0.8f, 0.94f});
    light_->setPosition({0, 40});
    light_->setVisible(false);
    ctx->layers.roomNode->addChild(light_);
}

// Empty view slots are skipped, so this may run before createNodes.
void TableSeats::reset() {
    for (auto& seat : seats_)
        if (seat) seat->standUp();
    RoomInfo::getInstance().setMSeatId(-1);
    players_.clear();
}

// Writes a record onto its view, including a hand already in progress: a folded player gets the
// folded look, a playing one gets PASSES card backs. A record without a table seat has no view and
// stays in the list only.
void TableSeats::putOnSeat(const PlayerRecord& record) {
    SeatView* view = getSeatByIndex(record.seatId);
    if (!view) return;
    view->setVisible(true);
    view->setUid(record.uid);
    view->takeSeat();
    view->updateSeatConfig();
    view->setUState(record.state);
    view->updateMoney(record.carry.value_or(record.money));
    view->posBet(record.betNum);

    // The profile travels as JSON text inside the record. If it does not decode to an object, the
    // header, name, VIP and gift are left untouched.
    const Json info = poker().decode(Json(record.userinfo));
    if (info.is_object()) {
        view->showHeader();
        view->setHeaderConfig(field<std::string>(info, "icon"), field<int>(info, "lid"), fieldIf<int>(info, "gender"));
        view->setVip(field<int>(info, "vip"));
        view->updateGiftIcon(field<int>(info, "gift"));
        view->setNickName(field<std::string>(info, "nickName"));
        if (!info.contains("gid")) {
            // The seat may hold somebody else by the time the gift comes back.
            std::weak_ptr<SeatView> weak = seats_[static_cast<std::size_t>(record.seatId)];
            const long long uid = record.uid;
            // The weak pointer keeps a pending request from holding the view alive after the table
            // is gone.
            qz().PlayerManager->requestUserInfoByField(uid, {"gift"}, [weak, uid](const Json& gift) {
                auto seat = weak.lock();
                // A reply that is not a number counts as gift 0.
                if (seat && seat->getUid() == uid) seat->updateGiftIcon(static_cast<int>(jsonNumber(gift).value_or(0)));
            });
        }
    }

    const bool running = record.state == RedorevConst::USER_PLAY && record.isFold != 1;
    if (record.isFold == 1) {
        view->foldCard();
        ctx->roomManager->setSeeBtnVisible(false);
    }
    if (!running) return;
    for (int n = 1; n <= TableHand::PASSES; ++n) view->showCardBack(n);
    // A player coming back to a hand he has looked at sees it open again. This reads the model's
    // list of seen hands, so initSeats marks that list before it fills the seats.
    if (record.uid == RoomSocket::ownUid() && RoomInfo::getInstance().isUserSeeCard(Json(record.uid))) view->seeCardAnim(true);
}

void TableSeats::addRecord(const PlayerRecord& record) {
    // A player seated again without a stand-up in between replaces his old record and seat.
    auto old = std::find_if(players_.begin(), players_.end(), [&](const PlayerRecord& r) { return r.uid == record.uid; });
    // Records without a uid share the value -1 and must not replace one another.
    if (old != players_.end() && record.uid >= 0) {
        // Copied before the erase, which makes the iterator invalid.
        const int oldSeat = old->seatId;
        players_.erase(old);
        // A player who keeps his seat needs no stand-up, as putOnSeat rewrites the view. On a
        // change of seat, the old view is emptied only if it still carries his uid and not that of
        // somebody who took it since.
        if (oldSeat != record.seatId)
            if (SeatView* view = getSeatByIndex(oldSeat); view && view->getUid() == record.uid) view->standUp();
    }
    players_.push_back(record);
}

// Builds the whole list first, then fills the views, then turns the table. Players are appended
// without a check for duplicates, so the list should be empty beforehand, as reset leaves it.
void TableSeats::initSeats(const Json& players) {
    auto& model = RoomInfo::getInstance();
    if (players.is_array())
        for (const auto& player : players) {
            players_.push_back(loginRecord(player));
            if (players_.back().isSeen == 1) model.markUserSeeCard(Json(players_.back().uid));
        }
    updateSeeCardInfo();
    for (const auto& record : players_) putOnSeat(record);
    const int own = model.getMSeatId();
    auto& player = *qz().PlayerManager;
    // The connect flag is used up here: it makes this one placement immediate, and later ones go
    // through the move action again.
    const bool atOnce = player.getIsRoomConnect();
    if (atOnce) player.setIsRoomConnect(false);
    // The own seat goes to spot 2. From seat 3 the offset is -1, so seat 3 lands on 2 and seat 0
    // on -1, wrapped to 4. Without an own seat the offset is 0 and each view stands at its own
    // number.
    startAllSeatMove(own >= 0 ? 2 - own : 0, atOnce);
    // Comes after the move, which hides the views of empty seats; one of those may be the one to
    // carry the invitation.
    updateInviteSeat();
}

// The offset counts from the server seats, not from the present spots, so repeating a call with
// the same offset does not turn the table further.
void TableSeats::startAllSeatMove(int offset, bool atOnce) {
    for (auto& view : seats_) {
        if (view->getServerSeatId() < 0) {
            view->setVisible(false);
            continue;
        }
        view->setVisible(true);
        const int from = view->getServerSeatId();
        const int to = wrapSpot(from + offset);
        if (atOnce) {
            view->setPosition(spotPosition(to));
            view->setNowPos(to);
        } else {
            startMoveSeatAnimation(*view, from, to);
        }
    }
}

// Puts one view on a spot and records it as the present one. For the own seat the arrival effect
// plays as well, even when the spot does not change; another seat that stays put is left alone.
void TableSeats::startMoveSeatAnimation(SeatView& view, int from, int to) {
    if (from == to) {
        if (!view.isOwnSeat()) return;
        view.setPosition(spotPosition(to));
        view.setNowPos(to);
        ctx->animManager->playSeatMove(spotPosition(RedorevConst::MSeatId));
        return;
    }
    // An older move still waiting would otherwise set its outdated spot after this one.
    view.stopAllActions();
    SeatView* target = &view;
    // The move takes no time, but running it as an action keeps the position and the recorded spot
    // together in one sequence. The callback may hold a plain pointer because the view itself runs
    // the action.
    view.runAction(engine::Sequence::create({engine::MoveTo::create(0, spotPosition(to)), engine::CallFunc::create([this, target, to] {
                                                 target->setNowPos(to);
                                                 if (target->isOwnSeat()) ctx->animManager->playSeatMove(spotPosition(RedorevConst::MSeatId));
                                             })}));
}

// Seats the own player like anybody else and then turns the table around him.
bool TableSeats::selfSitDown(const Json& message) {
    broadcastSitDown(message);
    SeatView* own = getSeatByIndex(field<int>(message, "seatId", -1));
    if (!own) return false;
    own->setVisible(true);
    // All views are configured again, not just the own one, because the own seat decides where the
    // others appear.
    for (auto& view : seats_) view->updateSeatConfig();
    startMoveSeatAnimation(*own, own->getIndex(), RedorevConst::MSeatId);
    // Places every occupied seat at once with the distance from the own seat to the bottom centre,
    // so the neighbours keep their order around the player.
    startAllSeatMove(RedorevConst::MSeatId - own->getIndex(), true);
    ctx->scene.ownSeatChanged(true);
    return true;
}

// Also the first half of the own sit-down. The record goes in before the view is filled, so that
// an old seat of the same player is freed first.
void TableSeats::broadcastSitDown(const Json& message) {
    auto record = sitDownRecord(message);
    if (!RedorevUtil::isTableSeat(record.seatId)) return;
    addRecord(record);
    putOnSeat(record);
    // Needs no null check, as the seat number was tested above.
    SeatView* view = getSeatByIndex(record.seatId);
    view->setVisible(true);
    startMoveSeatAnimation(*view, record.seatId, view->getFixSeatId());
    updateInviteSeat();
}

// Removes the record, frees the view and, for the own player, undoes the turn of the table. The
// answer tells the caller whether it was the own player, even if no record was found.
bool TableSeats::standUp(long long uid) {
    const bool own = uid == RoomSocket::ownUid();
    auto it = std::find_if(players_.begin(), players_.end(), [uid](const PlayerRecord& r) { return r.uid == uid; });
    if (it != players_.end()) players_.erase(it);
    // A player left alone has nobody to play against, so no turn ring may keep running.
    if (players_.size() == 1) stopAllCountDown();
    for (auto& seat : seats_)
        if (seat->getUid() == uid) seat->standUp();
    if (own) {
        // The own seat is given up before the views are configured again and sent home. A view of
        // seat 3 that stood on spot 2 goes back to spot 3.
        auto& model = RoomInfo::getInstance();
        model.setMSeatId(-1);
        model.clearMCards();
        for (auto& seat : seats_) {
            seat->updateSeatConfig();
            startMoveSeatAnimation(*seat, seat->getNowPos(), seat->getIndex());
        }
        ctx->scene.ownSeatChanged(false);
    }
    updateInviteSeat();
    return own;
}

// Marks at most one free seat, the lowest, and only while the own player is seated. With seats 0
// and 2 taken, seat 1 shows the invitation and 3 and 4 do not.
void TableSeats::updateInviteSeat() {
    if (!MoneyUtil::isGoldGame()) return;
    const bool seated = RoomInfo::getInstance().getMSeatId() >= 0;
    bool marked = false;
    for (auto& seat : seats_) {
        if (!marked && seated && seat->getUid() == -1) {
            seat->showInviteSeat();
            marked = true;
        } else {
            seat->hideInviteSeat();
        }
    }
}

// The pointer leads into the player list and is good only until a player is added or removed.
const TableSeats::PlayerRecord* TableSeats::queryUser(long long uid) const {
    for (const auto& r : players_)
        if (r.uid == uid) return &r;
    return nullptr;
}

// The result is an object even for an unknown uid or unreadable profile text, so callers can look
// up fields without testing it.
Json TableSeats::queryUserinfo(long long uid) const {
    const PlayerRecord* r = queryUser(uid);
    Json info = r ? poker().decode(Json(r->userinfo)) : Json();
    return info.is_object() ? info : Json::object();
}

std::vector<long long> TableSeats::getAllUids() const {
    std::vector<long long> uids;
    for (const auto& record : players_)
        if (record.uid > 0) uids.push_back(record.uid);
    return uids;
}

// Gives -1 both for an unknown uid and for a player without a seat. getSeatByIndex turns that into
// null, so the two calls can be chained with one check at the end.
int TableSeats::querySeatIdByUid(long long uid) const {
    const PlayerRecord* r = queryUser(uid);
    return r ? r->seatId : -1;
}

// Finds the view of a server seat whether or not somebody sits there; null means the number is not
// a table seat.
SeatView* TableSeats::getSeatByIndex(int seat) const {
    return RedorevUtil::isTableSeat(seat) ? seats_[static_cast<std::size_t>(seat)].get() : nullptr;
}

// Matches the seat number the view carries at present, so an empty view is not found under its old
// number.
SeatView* TableSeats::getSeatByServerSeatId(int seat) const {
    for (const auto& view : seats_)
        if (view && view->getServerSeatId() == seat) return view.get();
    return nullptr;
}

// Empty views keep their state, so dealOrder does not meet a free seat marked as playing.
void TableSeats::changeUserState(int state) {
    for (auto& r : players_) r.state = state;
    for (auto& seat : seats_) {
        if (seat->getUid() < 0) continue;
        seat->setUState(state);
        if (state == RedorevConst::USER_PLAY) seat->setHeadBright();
    }
}

// Changes the view alone; the player's record keeps its state.
void TableSeats::changeUserStateBySeatId(int seat, int state) {
    if (SeatView* view = getSeatByIndex(seat)) view->setUState(state);
}

// Swings the light to the seat's screen spot. The spot indexes the angle and scale tables, so both
// the seat and the spot are checked before use.
void TableSeats::lightTo(int seat) {
    if (!RedorevUtil::isTableSeat(seat)) return;
    const int spot = RedorevUtil::getFixSeatId(seat);
    if (!isSpot(spot)) return;
    const auto s = static_cast<std::size_t>(spot);
    light_->setVisible(true);
    // Ends a swing still under way, so the new one starts from the angle reached and the two do
    // not pull against each other.
    light_->stopAllActions();
    light_->runAction(engine::EaseBackOut::create(engine::Spawn::create(
        {engine::RotateTo::create(0.3f, RoomViewPosition::LightAngle[s]), engine::ScaleTo::create(0.3f, RoomViewPosition::Lightscale[s])})));
    getSeatByIndex(seat)->userTurnsAnim();
}

// The light does not exist before createNodes, and hiding it then is harmless.
void TableSeats::hideLight() {
    if (light_) light_->setVisible(false);
}

// Wraps the caller's callback so that the own view stops shaking its cards when the time is up,
// before done runs. done may be empty.
void TableSeats::startCountDown(float seconds, int seat, std::function<void()> done) {
    SeatView* view = getSeatByIndex(seat);
    if (!view) return;
    view->startCountDown(seconds, [view, done = std::move(done)] {
        if (view->isOwnView()) view->stopShakeCard();
        if (done) done();
    });
}

void TableSeats::stopCountDown(int seat) {
    if (SeatView* view = getSeatByIndex(seat)) view->stopCountDown();
}

void TableSeats::stopAllCountDown() {
    for (auto& seat : seats_)
        if (seat) seat->stopCountDown();
}

void TableSeats::updateMyVip() {
    const auto& player = *qz().PlayerManager;
    for (auto& seat : seats_)
        if (seat && seat->isOwnSeat()) seat->setVip(player.getVip());
}

// A uid in the list whose player has left or has no seat gives no view and is passed over.
void TableSeats::updateSeeCardInfo() {
    for (long long uid : RoomInfo::getInstance().getSeeCardUidList()) {
        if (uid == RoomSocket::ownUid()) continue;
        if (SeatView* view = getSeatByIndex(querySeatIdByUid(uid))) view->showSeeCardSign();
    }
}

}  // namespace rdv
