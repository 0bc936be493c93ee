#pragma once
// The seats of the table and the players in the room: one record per player in the room (in
// arrival order, seated or not) and the five seat views, view i bound to server seat i. It seats
// and stands players, turns the table so that the player, once seated, sits at the bottom centre,
// answers the room's questions about players (uid to record, uid to seat, seat to view), and runs
// the spotlight and the turn rings. It calls nothing above it.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/views/SeatView.h"
#include "core/util/Json.h"
#include "engine/Sprite.h"

namespace rdv {

class TableSeats {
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
    using Views = std::array<SeatViewPtr, RedorevConst::UserNum>;

    // The centre of a seat view at a screen spot (0 to 5, 5 the dealer's).
    static engine::Vec2 spotPosition(int spot);

    // The five seat views on the seat layer, each reporting up through `reports`, and the spotlight.
    void createNodes(const SeatView::Reports& reports);
    // Every view stands up, the own seat becomes -1, the player list is emptied.
    void reset();
    // The players of a table login reply, put on their seats, the seats placed.
    void initSeats(const Json& players);
    // The own sit-down: false when the reply's seat has no view.
    bool selfSitDown(const Json& message);
    // Another player sits; a seat outside 0 to 4 is ignored.
    void broadcastSitDown(const Json& message);
    // The player leaves the seat; true when it was the player using the app, whose table turns back.
    bool standUp(long long uid);

    const PlayerRecord* queryUser(long long uid) const;
    Json queryUserinfo(long long uid) const;
    int querySeatIdByUid(long long uid) const;
    SeatView* getSeatByServerSeatId(int seat) const;
    SeatView* getSeatByIndex(int seat) const;
    const std::vector<PlayerRecord>& players() const { return players_; }
    // The uids above 0 of the players the table holds, in arrival order.
    std::vector<long long> getAllUids() const;
    const Views& views() const { return seats_; }

    void changeUserState(int state);
    void changeUserStateBySeatId(int seat, int state);
    void lightTo(int seat);
    void hideLight();
    const engine::SpritePtr& light() const { return light_; }
    void startCountDown(float seconds, int seat, std::function<void()> done = nullptr);
    void stopCountDown(int seat);
    void stopAllCountDown();
    void updateMyVip();
    // The seen sign at every other seat whose player has looked.
    void updateSeeCardInfo();

    const RoomContext* ctx = nullptr;

private:
    void putOnSeat(const PlayerRecord& record);
    void addRecord(const PlayerRecord& record);
    void startAllSeatMove(int offset, bool atOnce);
    void startMoveSeatAnimation(SeatView& view, int from, int to);
    void updateInviteSeat();

    Views seats_{};
    std::vector<PlayerRecord> players_;
    engine::SpritePtr light_;
};

}  // namespace rdv
