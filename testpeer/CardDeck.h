#pragma once
// The dealer's deck: fifty-two card bytes shuffled from a seed, so that the same seed deals the same
// hands on every machine and compiler (the shuffle is written here, not left to the library).
#include <cstdint>
#include <random>
#include <vector>

#include "testpeer/HandEvaluator.h"

namespace testpeer {

class CardDeck {
public:
    explicit CardDeck(std::uint32_t seed = 1) : random_(seed) {}

    // A fresh shuffled deck without the cards already given out.
    void shuffle(const std::vector<std::uint8_t>& withheld = {});
    // The next card; a fresh deck when this one ran out.
    std::uint8_t draw();
    Cards drawHand();

private:
    std::mt19937 random_;
    std::vector<std::uint8_t> cards_;
};

}  // namespace testpeer
