#pragma once
// Two rules every drawing part of the room shares: the screen spot of a server seat, and the chip
// pictures that stand for an amount.
#include <vector>

#include "engine/Sprite.h"

namespace rdv {

struct RedorevUtil {
    // The most chip pictures one amount is drawn with.
    static constexpr int MAX_COIN = 5;

    // The spot of a server seat (0 to 4). While the player holds no seat the spot is the seat;
    // once seated, the own seat lands on spot 2 and the others keep their clockwise order round it.
    static int getFixSeatId(int serverSeat);
    // The same for a given own seat (below 0: none).
    static int fixSeatId(int serverSeat, int ownSeat);

    // New chip pictures for the amount, not yet placed: one per boot (the table's small bet) or
    // part of one, at most MAX_COIN; none for 0 or less. Chip tables draw chips, gold tables gold.
    static std::vector<engine::SpritePtr> getCoinTextures(long long amount);
    static int coinCount(long long amount, long long boot);
};

}  // namespace rdv
