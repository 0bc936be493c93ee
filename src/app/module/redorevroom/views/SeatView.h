#pragma once
// One seat of the table, bound for life to the server seat of its index: it shows whoever holds
// that seat, or nobody (uid -1, server seat NoPlayerSeatId). So far it holds the seat's player,
// state and shown balance; the avatar, cards, bet pile and turn ring join it with the seat's own
// drawing.
//
// The view keeps one flag of the table current: whenever the state of the view holding the player
// is set, isMeInGames becomes whether that state is USER_PLAY.
#include <memory>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "engine/Node.h"

namespace rdv {

class SeatView : public engine::Node {
public:
    // Stands at the spot of its index on the scene's seat layer.
    SeatView(const RoomContext& ctx, int index);

    int getIndex() const { return index_; }
    void setUid(long long uid) { uid_ = uid; }
    long long getUid() const { return uid_; }
    void setServerSeatId(int seat) { serverSeatId_ = seat; }
    int getServerSeatId() const { return serverSeatId_; }
    void setUState(int state);
    int getUState() const { return uState_; }
    // The balance shown; a negative amount leaves it as it is.
    void updateMoney(long long money);
    long long getMoney() const { return money_; }
    void setVip(int vip) { vip_ = vip; }
    int getVip() const { return vip_; }
    void setNowPos(int spot) { nowPos_ = spot; }
    int getNowPos() const { return nowPos_; }

    // Nobody sits here any more.
    void standUp();
    // Whether the view holds the player using the app.
    bool isOwnSeat() const;

    const RoomContext* ctx = nullptr;

private:
    int index_;
    long long uid_ = -1;
    int serverSeatId_ = RedorevConst::NoPlayerSeatId;
    int uState_ = RedorevConst::USER_STAND;
    long long money_ = 0;
    int vip_ = 0;
    int nowPos_;
};

using SeatViewPtr = std::shared_ptr<SeatView>;

}  // namespace rdv
