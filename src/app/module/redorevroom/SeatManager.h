#pragma once
// The seats of the table and the players in the room. It keeps one record per player in the room
// (in arrival order, seated or not) and the five seat views, view i bound to server seat i, and
// answers the room's questions about players: uid to record, uid to seat. Every server message
// reaches it through the room controller.
//
// So far it seats and unseats players, keeps their states and shown balances and sends the friend
// request; the rotation of the seats, the deal, the chips and the effects shown at the seats join
// it with their own code.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/views/SeatView.h"
#include "core/util/Json.h"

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
    };

    SeatManager() = default;
    SeatManager(const SeatManager&) = delete;
    SeatManager& operator=(const SeatManager&) = delete;

    // The five seat views on the scene's seat layer.
    void createNodes();
    // Every view stands up, the own seat becomes -1, the player list is emptied.
    void reset();
    // The players of a table login reply (`players`), put on their seats.
    void initSeats(const Json& players);
    // The own sit-down reply, completed with the own uid and user info.
    void selfSitDown(const Json& message);
    // Another player sits; a seat outside 0 to 4 is ignored.
    void broadcastSitDown(const Json& message);
    // The player leaves the seat: the record goes and every view showing the uid empties; for the
    // own uid the own seat becomes -1 and the own cards go.
    void standUp(long long uid);
    void userQuit(long long uid) { standUp(uid); }

    // The first record of the uid.
    const PlayerRecord* queryUser(long long uid) const;
    // That record's seat, -1 for a uid that is not in the room.
    int querySeatIdByUid(long long uid) const;
    // The view of a server seat, or null.
    SeatView* getSeatByServerSeatId(int seat) const;
    const std::vector<PlayerRecord>& players() const { return players_; }

    // Every record and every seated view takes the state.
    void changeUserState(int state);
    // Seats 0 to 4 only: that view takes the state, the record keeps its own.
    void changeUserStateBySeatId(int seat, int state);
    // A hand starts: everybody at the table plays in it.
    void gameStart(const Json& message);
    // A hand is over: everybody at the table sits out until the next.
    void gameOver(const Json& message);

    // The seat of the uid shows the balance (a negative one changes nothing).
    void updateMoneyByUid(long long uid, long long money);
    // The view holding the own uid takes the player's VIP level.
    void updateMyVip();
    void stopAllCountDown() {}

    // Effects at the seats, drawn with the room's animations.
    void playSendChipAnim(long long /*uid*/, long long /*amount*/) {}
    void showSendGift(long long /*from*/, const std::vector<long long>& /*to*/, int /*giftId*/) {}
    void showProp(const Json& /*message*/) {}
    void showFace(int /*expression*/, int /*seat*/) {}
    void showChatMsg(const Json& /*message*/) {}
    void playAddFriendAnim(long long /*fromUid*/, long long /*toUid*/) {}
    void showAddFriendPopup(long long /*fromUid*/) {}
    // Sends the friend request CLI_ADD_FRIEND while the connection is up.
    void addFriend(long long fromUid, long long toUid);

    // The room closes: every timer of the shared pool and every sound effect stops.
    void dispose();

    const RoomContext* ctx = nullptr;

private:
    // The view bound to server seat 0 to 4, or null.
    SeatView* getSeatByIndex(int seat) const;
    void putOnSeat(const PlayerRecord& record);

    std::array<SeatViewPtr, RedorevConst::UserNum> seats_{};
    std::vector<PlayerRecord> players_;
};

}  // namespace rdv
