#pragma once
// What players do at their seats, shown there: the operation bubbles, chat lines, expressions,
// props thrown from seat to seat (or by the dealer), gifts, friend requests, the tip to the dealer
// and the low-balance warning. It asks the seats where players sit and calls nothing above it.
#include <optional>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace rdv {

class TableSeats;

class SeatEffects {
public:
    explicit SeatEffects(TableSeats& table) : table_(table) {}
    // A gift check still on its way is withdrawn.
    ~SeatEffects();
    SeatEffects(const SeatEffects&) = delete;
    SeatEffects& operator=(const SeatEffects&) = delete;

    void seeBubbleMsg(long long uid);
    void foldBubbleMsg(long long uid);
    void vsBubbleMsg(long long uid);
    void showBubbleMsg(long long uid);
    void agreeBubbleMsg(long long uid);
    void refuseBubbleMsg(long long uid);
    // The bubble's place over the uid's seat, none when the uid holds no seat.
    std::optional<engine::Vec2> getOperBubblePos(long long uid) const;
    void showChatMsg(const Json& message);
    void showFace(int expression, int seat);
    // SVR_DICE_PROP: the thrower's balance, then the prop's flight.
    void showProp(const Json& message);
    // Prop `id` (1 to 6) flies from the seat of `from` (0: the dealer) to the seat of `to`.
    void flyProp(long long from, long long to, int id);
    // A relayed gift: it flies from the sender's seat to each seated receiver's and is set when it
    // lands. Another seat shows it at once; the player's own worn gift (the record, the own seat
    // and the profile resent to the table) changes only once the backend lists the gift as the
    // player's, since the relay carries what another client wrote.
    void showSendGift(long long from, const std::vector<long long>& to, int giftId);
    void playAddFriendAnim(long long fromUid, long long toUid);
    void showAddFriendPopup(long long fromUid);
    void addFriend(long long fromUid, long long toUid);
    // A tip's chip flies to the dealer, who throws a prop back at the tipper when it lands.
    void playSendChipAnim(long long uid, long long amount);
    void selfWarnMoneyNotEnough();
    void showWarnIcon();
    void hideWarnIcon();
    bool warnIconShown() const { return warnIcon_ != nullptr; }

    // The player's own balance after a table action: the gold balance at a gold table, the chips
    // elsewhere.
    static void setOwnBalance(long long amount);
    // Whether a "Gift-getMyGift" reply lists the gift among the player's own.
    static bool ownsGift(const Json& reply, int giftId);

    const RoomContext* ctx = nullptr;

private:
    void updateGift(long long uid, int giftId);
    void operBubble(long long uid, const char* picture, const char* key);

    TableSeats& table_;
    engine::NodePtr warnIcon_;
};

}  // namespace rdv
