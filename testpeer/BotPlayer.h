#pragma once
// A seated bot: plays its script first, then its own simple game.
#include <deque>
#include <optional>

#include "testpeer/HandEvaluator.h"

namespace testpeer {

enum class BotMove {
    SEE,        // look at the cards; the turn goes on with the next move
    CHAAL,      // bet the chaal amount
    RAISE,      // bet the raise amount
    FOLD,
    SHOW,       // ask for a show or a side show, whichever the turn allows
    WAIT,       // do nothing: the turn runs out and the dealer folds the bot
    GIFT,       // send the next of `gifts` to the people at the table; the turn goes on
};

// A gift a bot sends with a GIFT move: `bought` ones are the receivers' at the backend too (the
// dealer's `onBotGift`), others only a message that claims it.
struct BotGift {
    int giftId = 0;
    bool bought = true;
};

struct BotScript {
    // Taken one at a time, on the bot's turns; a SEE does not end the turn.
    std::deque<BotMove> moves{};
    // Answers to side-show requests, in order: true agrees.
    std::deque<bool> answers{};
    // Taken one at a time by the GIFT moves.
    std::deque<BotGift> gifts{};
};

// What a bot knows when it moves.
struct BotTurn {
    bool seen = false;
    Cards cards{};
    int vsNum = 0;
    bool canRaise = false;
};

class BotPlayer {
public:
    void setScript(BotScript script) { script_ = std::move(script); }
    const BotScript& script() const { return script_; }

    BotMove next(const BotTurn& turn);
    bool agrees();
    // The next gift of the script; none when it has run out.
    std::optional<BotGift> nextGift();

    // The bot's own game once its script is spent: look first, drop a weak high card, show at
    // the first chance, raise a straight or better while a raise is allowed, else chaal.
    static BotMove ownMove(const BotTurn& turn);

private:
    BotScript script_;
};

}  // namespace testpeer
