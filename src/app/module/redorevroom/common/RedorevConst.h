#pragma once
// The table's constants: seats, player states and hand types as the server sends them, and two
// flags about the hand that live for the process (not reset when the room closes).
namespace rdv {

struct RedorevConst {
    // Seats at a table; server seats and screen spots are 0 to 4.
    static constexpr int UserNum = 5;
    static constexpr int MSeatId = 2;
    static constexpr int NoPlayerSeatId = -10;
    static constexpr int GirlSeatId = 5;

    // Player states.
    static constexpr int USER_STAND = -1;
    static constexpr int USER_SEAT = 0;
    static constexpr int USER_PLAY = 1;
    static constexpr int USER_FOLD = 2;

    // Hand types (cardType, srcCardType, destCardType).
    static constexpr int OTHERS = 0;
    static constexpr int ONE_PAIR = 1;
    static constexpr int FLUSH = 2;
    static constexpr int STRAIGHT = 3;
    static constexpr int STRAIGHT_FLUSH = 4;
    static constexpr int REDOREV = 5;

    // False by a game start and a login into a running hand, true by a game over.
    static inline bool isFinalGame = true;
    // True while the player's own seat is in the running hand; leaving then asks first.
    static inline bool isMeInGames = false;
};

}  // namespace rdv
