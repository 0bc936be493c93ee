#pragma once
// The seats of the table and the players in the room, as the room calls them. Every server message
// reaches it through the room controller, and each operation goes on to one of the three parts it
// owns, which call one way only (the hand and the effects ask the seats; the hand takes the
// low-balance warning away with the table; the seats ask nothing of the others):
// - `TableSeats`: the player list (one record per player in the room, seated or not), the five
//   seat views (view i bound to server seat i), seating and the turn of the table that puts the
//   player at the bottom centre, the lookups, the spotlight and the turn rings;
// - `TableHand`: the hand's chips and cards (boots, deal, bets, the pot divided, the reveal);
// - `SeatEffects`: what players do at their seats (bubbles, chat, props, gifts, friend requests,
//   the tip to the dealer, the low-balance warning).
// It also wires the seat views' reports: a tap on an empty seat asks the server for it, a tap on a
// player opens his card, the own turn's late warning has the dealer knock, the own win shows the
// banner, the gift button opens the gift shop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/SeatEffects.h"
#include "app/module/redorevroom/TableHand.h"
#include "app/module/redorevroom/TableSeats.h"
#include "app/module/redorevroom/popup/RoomUserInfoPopup.h"
#include "app/module/redorevroom/views/SeatView.h"
#include "core/util/Json.h"
#include "engine/Sprite.h"

namespace rdv {

class SeatManager {
public:
    using PlayerRecord = TableSeats::PlayerRecord;

    static constexpr engine::Vec2 DEAL_POINT = TableHand::DEAL_POINT;
    static constexpr engine::Vec2 POT_HEAP = TableHand::POT_HEAP;
    static constexpr int PASSES = TableHand::PASSES;

    SeatManager() = default;
    SeatManager(const SeatManager&) = delete;
    SeatManager& operator=(const SeatManager&) = delete;

    // The five seat views on the seat layer, and the spotlight.
    void createNodes();
    // Every view stands up, the own seat becomes -1, the player list is emptied, the table cleared.
    void reset();
    void initSeats(const Json& players) { seats.initSeats(players); }
    void selfSitDown(const Json& message);
    void broadcastSitDown(const Json& message) { seats.broadcastSitDown(message); }
    // The player leaves the seat: the record goes and every view showing the uid empties; for the
    // own uid the own seat becomes -1, the own cards go and the table turns back.
    void standUp(long long uid);
    void userQuit(long long uid) { standUp(uid); }

    const PlayerRecord* queryUser(long long uid) const { return seats.queryUser(uid); }
    Json queryUserinfo(long long uid) const { return seats.queryUserinfo(uid); }
    int querySeatIdByUid(long long uid) const { return seats.querySeatIdByUid(uid); }
    SeatView* getSeatByServerSeatId(int seat) const { return seats.getSeatByServerSeatId(seat); }
    SeatView* getSeatByIndex(int seat) const { return seats.getSeatByIndex(seat); }
    const std::vector<PlayerRecord>& players() const { return seats.players(); }
    std::vector<long long> getAllUids() const { return seats.getAllUids(); }

    void changeUserState(int state) { seats.changeUserState(state); }
    void changeUserStateBySeatId(int seat, int state) { seats.changeUserStateBySeatId(seat, state); }
    void lightTo(int seat) { seats.lightTo(seat); }
    void hideLight() { seats.hideLight(); }
    const engine::SpritePtr& light() const { return seats.light(); }
    void startCountDown(float seconds, int seat, std::function<void()> done = nullptr) {
        seats.startCountDown(seconds, seat, std::move(done));
    }
    void stopCountDown(int seat) { seats.stopCountDown(seat); }
    void stopAllCountDown() { seats.stopAllCountDown(); }
    void updateMyVip() { seats.updateMyVip(); }

    void gameStart(const Json& message) { hand.gameStart(message); }
    void clearTable() { hand.clearTable(); }
    void clearAll() { hand.clearAll(); }
    std::vector<int> dealOrder() const { return hand.dealOrder(); }
    const std::vector<engine::SpritePtr>& dealCardsInFlight() const { return hand.dealCardsInFlight(); }
    void seeCardAnim() { hand.seeCardAnim(); }
    void updateSeeCardInfo() { seats.updateSeeCardInfo(); }
    void userfoldCard(int seat) { hand.userfoldCard(seat); }
    void userAddCoin(int seat, long long amount) { hand.userAddCoin(seat, amount); }
    void updateMoney(int seat, long long amount) { hand.updateMoney(seat, amount); }
    void updateMoneyByUid(long long uid, long long money) { hand.updateMoneyByUid(uid, money); }
    void betCoinsToPool(const Json& message, float delay) { hand.betCoinsToPool(message, delay); }
    void dividePool(const Json& message) { hand.dividePool(message); }
    bool isDividePool() const { return hand.isDividePool(); }
    void gameOver(const Json& message) { hand.gameOver(message); }
    void vsSideShowCard(const Json& player) { hand.vsSideShowCard(player); }
    void shownCardToCardBack(const Json& player) { hand.shownCardToCardBack(player); }

    void seeBubbleMsg(long long uid) { effects.seeBubbleMsg(uid); }
    void foldBubbleMsg(long long uid) { effects.foldBubbleMsg(uid); }
    void vsBubbleMsg(long long uid) { effects.vsBubbleMsg(uid); }
    void showBubbleMsg(long long uid) { effects.showBubbleMsg(uid); }
    void agreeBubbleMsg(long long uid) { effects.agreeBubbleMsg(uid); }
    void refuseBubbleMsg(long long uid) { effects.refuseBubbleMsg(uid); }
    std::optional<engine::Vec2> getOperBubblePos(long long uid) const { return effects.getOperBubblePos(uid); }
    void showChatMsg(const Json& message) { effects.showChatMsg(message); }
    void showFace(int expression, int seat) { effects.showFace(expression, seat); }
    void showProp(const Json& message) { effects.showProp(message); }
    void showSendGift(long long from, const std::vector<long long>& to, int giftId) {
        effects.showSendGift(from, to, giftId);
    }
    void playAddFriendAnim(long long fromUid, long long toUid) { effects.playAddFriendAnim(fromUid, toUid); }
    void showAddFriendPopup(long long fromUid) { effects.showAddFriendPopup(fromUid); }
    // Sends the friend request CLI_ADD_FRIEND while the connection is up.
    void addFriend(long long fromUid, long long toUid) { effects.addFriend(fromUid, toUid); }
    void playSendChipAnim(long long uid, long long amount) { effects.playSendChipAnim(uid, amount); }
    void selfWarnMoneyNotEnough() { effects.selfWarnMoneyNotEnough(); }
    void showWarnIcon() { effects.showWarnIcon(); }
    void hideWarnIcon() { effects.hideWarnIcon(); }
    bool warnIconShown() const { return effects.warnIconShown(); }

    static void setOwnBalance(long long amount) { SeatEffects::setOwnBalance(amount); }

    // The room closes: every sound effect stops (the room's timers are the controller's).
    void dispose();

    // Opens the player card of a uid; a tap on a seated player's seat calls it. Tests put their
    // own in its place; empty, such a tap does nothing.
    std::function<void(long long uid)> onOpenPlayerCard = [](long long uid) { RoomUserInfoPopup::open(uid); };
    // Opens the gift shop for the player of a seat, buying for him or the whole table while the
    // own player has a seat; the seat's gift button calls it.
    void openGiftShop(long long uid);

    TableSeats seats;
    SeatEffects effects{seats};
    TableHand hand{seats, effects};

    const RoomContext* ctx = nullptr;
};

}  // namespace rdv
