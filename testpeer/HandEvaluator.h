#pragma once
// The dealer's ranking of three-card hands. A card is the client's card byte: the suit in the high
// four bits (0 diamond, 1 club, 2 heart, 3 spade), the value 2 to 14 (ace) in the low four.
#include <array>
#include <cstdint>
#include <string>

namespace testpeer {

using Cards = std::array<std::uint8_t, 3>;

class HandEvaluator {
public:
    // The hand types by the codes the client draws their badges by.
    static constexpr int HIGH_CARD = 0;
    static constexpr int PAIR = 1;
    static constexpr int FLUSH = 2;
    static constexpr int STRAIGHT = 3;
    static constexpr int STRAIGHT_FLUSH = 4;
    static constexpr int THREE_OF_A_KIND = 5;

    struct Value {
        int cardType = HIGH_CARD;
        // Orders hands of every type: a higher strength beats a lower one, equal strengths tie.
        // Suits never break a tie.
        std::int32_t strength = 0;
    };

    static int suitOf(std::uint8_t card) { return card >> 4; }
    static int rankOf(std::uint8_t card) { return card & 0x0F; }
    static std::uint8_t card(int suit, int rank) { return static_cast<std::uint8_t>(suit << 4 | rank); }
    static bool isCard(std::uint8_t card) { return suitOf(card) <= 3 && rankOf(card) >= 2 && rankOf(card) <= 14; }

    static Value evaluate(const Cards& cards);
    // "AS KH 2D" style, for the messages of failed tests.
    static std::string text(const Cards& cards);
    // The inverse of `text` ("10H" and "TH" both name the ten of hearts); throws on a text that
    // does not name three cards.
    static Cards parse(const std::string& text);
    static std::uint8_t parseCard(const std::string& name);
};

}  // namespace testpeer
