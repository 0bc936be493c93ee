#pragma once
// The hand's chips and cards on the table: the boots flying to the pot, the deal in order and on
// its timeline, the bet piles, the bets going to the pot, the pot divided among the winners, the
// hands revealed, and the table cleared. It asks the seats where players sit and tells the seat
// effects to take the low-balance warning away with the table; nothing calls back into it but
// the seat manager.
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "core/util/Json.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace rdv {

class TableSeats;
class SeatEffects;

class TableHand {
public:
    // Where the deal's card backs appear and the pot heap that chips fly to and from.
    static constexpr engine::Vec2 DEAL_POINT{119, 360 - 195};
    static constexpr engine::Vec2 POT_HEAP{-80, 110};
    static constexpr int PASSES = 3;

    TableHand(TableSeats& table, SeatEffects& effects) : table_(table), effects_(effects) {}
    TableHand(const TableHand&) = delete;
    TableHand& operator=(const TableHand&) = delete;

    // A hand: start (clear, light, boots to the pot, deal), and its table-wide steps.
    void gameStart(const Json& message);
    void clearTable();
    void clearAll();
    std::vector<int> dealOrder() const;
    const std::vector<engine::SpritePtr>& dealCardsInFlight() const { return dealCards_; }
    void seeCardAnim();
    void userfoldCard(int seat);
    void userAddCoin(int seat, long long amount);
    void updateMoney(int seat, long long amount);
    void updateMoneyByUid(long long uid, long long money);
    void betCoinsToPool(const Json& message, float delay);
    void dividePool(const Json& message);
    bool isDividePool() const { return isDividePool_; }
    void gameOver(const Json& message);
    void vsSideShowCard(const Json& player);
    void shownCardToCardBack(const Json& player);
    // The bet piles laid again for the seats' current spots, unless the pot is being divided.
    void resetCoinPos();

    const RoomContext* ctx = nullptr;

private:
    void collectMoney(const Json& message);
    void startDeliverCardAnimation(const std::vector<int>& order);

    TableSeats& table_;
    SeatEffects& effects_;
    std::vector<engine::SpritePtr> dealCards_;
    bool isDividePool_ = false;
};

}  // namespace rdv
