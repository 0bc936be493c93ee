#pragma once
// The rules every drawing part of the room shares: the screen spot of a server seat, the chip
// pictures that stand for an amount, and the room's texts and amounts as its labels write them.
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace rdv {

struct RedorevUtil {
    // The most chip pictures one amount is drawn with.
    static constexpr int MAX_COIN = 5;

    // A server seat on the table: 0 to 4.
    static bool isTableSeat(int seat);
    // The guard of every seat id the server sends: the seat when it is on the table, -1 (no seat)
    // otherwise; an id outside the table other than -1 is refused with a log line naming `what`.
    static int tableSeat(int seat, const char* what);

    // The spot of a server seat (0 to 4). While the player holds no seat the spot is the seat;
    // once seated, the own seat lands on spot 2 and the others keep their clockwise order round it.
    // A seat (or own seat) outside the table maps to -1, which no caller uses as an index.
    static int getFixSeatId(int serverSeat);
    // The same for a given own seat (below 0: none).
    static int fixSeatId(int serverSeat, int ownSeat);

    // New chip pictures for the amount, not yet placed: one per boot (the table's small bet) or
    // part of one, at most MAX_COIN; none for 0 or less. Chip tables draw chips, gold tables gold.
    static std::vector<engine::SpritePtr> getCoinTextures(long long amount);
    static int coinCount(long long amount, long long boot);

    // The room's text of a key of the "REDOREV" section; empty when the table has none.
    static std::string text(const char* key);
    // An amount on the table's labels (the bar's bets, the pot): gold as the gold rule writes it,
    // then split by thousands.
    static std::string moneyText(long long amount);
};

}  // namespace rdv
