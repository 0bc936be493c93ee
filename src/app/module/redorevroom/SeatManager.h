#pragma once
// The seats of the table and the players in the room. It keeps one record per player in the room
// (in arrival order, seated or not) and the five seat views, view i bound to server seat i, and
// answers the room's questions about players: uid to record, uid to seat. It turns the table so
// that the player, once seated, sits at the bottom centre; deals, piles the bets, divides the pot
// and reveals the hands with fixed timings; and shows what players do at their seats (bubbles,
// chat, props, gifts, friend requests, the tip to the dealer, the low-balance warning). Every
// server message reaches it through the room controller.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/popup/RoomUserInfoPopup.h"
#include "app/module/redorevroom/views/SeatView.h"
#include "core/util/Json.h"
#include "engine/Sprite.h"

namespace rdv {

class SeatManager {
public:
    struct PlayerRecord {
        long long uid = -1;
        int seatId = -1;
        std::string userinfo;
        int state = RedorevConst::USER_SEAT;
        long long money = 0;
        std::optional<long long> carry;
        long long gold = 0;
        int isFold = 0;
        int isSeen = 0;
        long long betNum = 0;
    };

    // Where the deal's card backs appear and the pot heap that chips fly to and from.
    static constexpr engine::Vec2 DEAL_POINT{119, 360 - 195};
    static constexpr engine::Vec2 POT_HEAP{-80, 110};
    static constexpr int PASSES = 3;

    SeatManager() = default;
    SeatManager(const SeatManager&) = delete;
    SeatManager& operator=(const SeatManager&) = delete;

    // The five seat views on the scene's seat layer, and the spotlight.
    void createNodes();
    // Every view stands up, the own seat becomes -1, the player list is emptied, the table cleared.
    void reset();
    // The players of a table login reply (`players`), put on their seats, the seats placed.
    void initSeats(const Json& players);
    // The own sit-down reply, completed with the own uid and user info.
    void selfSitDown(const Json& message);
    // Another player sits; a seat outside 0 to 4 is ignored.
    void broadcastSitDown(const Json& message);
    // The player leaves the seat: the record goes and every view showing the uid empties; for the
    // own uid the own seat becomes -1, the own cards go and the table turns back.
    void standUp(long long uid);
    void userQuit(long long uid) { standUp(uid); }

    // The first record of the uid.
    const PlayerRecord* queryUser(long long uid) const;
    // That record's user info; an empty object when there is none or it does not read.
    Json queryUserinfo(long long uid) const;
    // That record's seat, -1 for a uid that is not in the room.
    int querySeatIdByUid(long long uid) const;
    // The view of a server seat, or null.
    SeatView* getSeatByServerSeatId(int seat) const;
    // The view bound to server seat 0 to 4, or null.
    SeatView* getSeatByIndex(int seat) const;
    const std::vector<PlayerRecord>& players() const { return players_; }

    // Every record and every seated view takes the state.
    void changeUserState(int state);
    // Seats 0 to 4 only: that view takes the state, the record keeps its own.
    void changeUserStateBySeatId(int seat, int state);
    // The spotlight turns to the seat and the seat pulses; a seat without a spot changes nothing.
    void lightTo(int seat);
    void hideLight();
    const engine::SpritePtr& light() const { return light_; }
    void startCountDown(float seconds, int seat, std::function<void()> done = nullptr);
    void stopCountDown(int seat);
    void stopAllCountDown();
    // The view holding the own uid takes the player's VIP level.
    void updateMyVip();

    // A hand: start (clear, light, boots to the pot, deal), and its table-wide steps.
    void gameStart(const Json& message);
    void clearTable();
    void clearAll();
    // The seats in the order the cards go: playing seats from the dealer's on, wrapping.
    std::vector<int> dealOrder() const;
    const std::vector<engine::SpritePtr>& dealCardsInFlight() const { return dealCards_; }
    void seeCardAnim();
    void updateSeeCardInfo();
    void userfoldCard(int seat);
    void userAddCoin(int seat, long long amount);
    void updateMoney(int seat, long long amount);
    // The seat of the uid shows the balance (a negative one changes nothing).
    void updateMoneyByUid(long long uid, long long money);
    void betCoinsToPool(const Json& message, float delay);
    void dividePool(const Json& message);
    bool isDividePool() const { return isDividePool_; }
    void gameOver(const Json& message);
    void vsSideShowCard(const Json& player);
    void shownCardToCardBack(const Json& player);

    // Effects at the seats.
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
    void showProp(const Json& message);
    void showSendGift(long long from, const std::vector<long long>& to, int giftId);
    void playAddFriendAnim(long long fromUid, long long toUid);
    void showAddFriendPopup(long long fromUid);
    // Sends the friend request CLI_ADD_FRIEND while the connection is up.
    void addFriend(long long fromUid, long long toUid);
    void playSendChipAnim(long long uid, long long amount);
    void selfWarnMoneyNotEnough();
    void showWarnIcon();
    void hideWarnIcon();
    bool warnIconShown() const { return warnIcon_ != nullptr; }

    // The player's own balance after a table action: the gold balance at a gold table, the chips
    // elsewhere.
    static void setOwnBalance(long long amount);

    // The room closes: every timer of the shared pool and every sound effect stops.
    void dispose();

    // Opens the player card of a uid; a tap on a seated player's seat calls it. Tests put their
    // own in its place; empty, such a tap does nothing.
    std::function<void(long long uid)> onOpenPlayerCard = [](long long uid) { RoomUserInfoPopup::open(uid); };

    const RoomContext* ctx = nullptr;

private:
    void putOnSeat(const PlayerRecord& record);
    void addRecord(const PlayerRecord& record);
    void startAllSeatMove(int offset, bool atOnce);
    void startMoveSeatAnimation(SeatView& view, int from, int to);
    void resetCoinPos();
    void updateInviteSeat();
    void collectMoney(const Json& message);
    void startDeliverCardAnimation(const std::vector<int>& order);
    void updateGift(long long uid, int giftId);
    void operBubble(long long uid, const char* picture, const char* key);
    engine::Vec2 spotPosition(int spot) const;

    std::array<SeatViewPtr, RedorevConst::UserNum> seats_{};
    std::vector<PlayerRecord> players_;
    engine::SpritePtr light_;
    engine::NodePtr warnIcon_;
    std::vector<engine::SpritePtr> dealCards_;
    bool isDividePool_ = false;
};

}  // namespace rdv
