#include "testpeer/CardDeck.h"

#include <algorithm>

namespace testpeer {

void CardDeck::shuffle(const std::vector<std::uint8_t>& withheld) {
    cards_.clear();
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            const std::uint8_t card = HandEvaluator::card(suit, rank);
            if (std::find(withheld.begin(), withheld.end(), card) == withheld.end()) cards_.push_back(card);
        }
    }
    // Fisher-Yates with a plain remainder: its small bias does not matter to a test deck, and unlike
    // the library's distributions it deals the same everywhere.
    for (std::size_t i = cards_.size(); i > 1; --i) {
        std::swap(cards_[i - 1], cards_[random_() % i]);
    }
}

std::uint8_t CardDeck::draw() {
    if (cards_.empty()) shuffle();
    const std::uint8_t card = cards_.back();
    cards_.pop_back();
    return card;
}

Cards CardDeck::drawHand() { return {draw(), draw(), draw()}; }

}  // namespace testpeer
