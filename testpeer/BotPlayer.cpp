/*
 * Decides for a bot by taking the next item off the matching script queue, with a fallback for
 * when that queue is empty.
 */
#include "testpeer/BotPlayer.h"

#include <algorithm>

namespace testpeer {

BotMove BotPlayer::next(const BotTurn& turn) {
    if (script_.moves.empty()) return ownMove(turn);
    const BotMove move = script_.moves.front();
    script_.moves.pop_front();
    return move;
}

std::optional<BotGift> BotPlayer::nextGift() {
    if (script_.gifts.empty()) return std::nullopt;
    const BotGift gift = script_.gifts.front();
    script_.gifts.pop_front();
    return gift;
}

bool BotPlayer::agrees() {
    // Agreeing is the bot's own answer: it keeps side shows moving towards an end.
    if (script_.answers.empty()) return true;
    const bool agree = script_.answers.front();
    script_.answers.pop_front();
    return agree;
}

BotMove BotPlayer::ownMove(const BotTurn& turn) {
    if (!turn.seen) return BotMove::SEE;
    const HandEvaluator::Value value = HandEvaluator::evaluate(turn.cards);
    if (value.cardType == HandEvaluator::HIGH_CARD) {
        int top = 0;
        for (std::uint8_t c : turn.cards) top = std::max(top, HandEvaluator::rankOf(c));
        // With nothing but a high card, a best rank of 11 folds and one of 12 plays on.
        if (top < 12) return BotMove::FOLD;
    }
    // Tested before the raise, so with two players left even a strong hand asks for the show.
    if (turn.vsNum == 2) return BotMove::SHOW;
    if (value.cardType >= HandEvaluator::STRAIGHT && turn.canRaise) return BotMove::RAISE;
    return BotMove::CHAAL;
}

}  // namespace testpeer
