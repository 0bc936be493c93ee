#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "testpeer/CardDeck.h"
#include "testpeer/HandEvaluator.h"

using testpeer::CardDeck;
using testpeer::Cards;
using testpeer::HandEvaluator;

namespace {

Cards hand(const char* text) { return HandEvaluator::parse(text); }

}  // namespace

// Every hand of three cards from one deck, against the counts of each kind that a deck holds; the
// strengths of each kind lie wholly above those of the kind below.
TEST(HandEvaluator, EveryThreeCardHandFallsIntoItsKnownCount) {
    std::vector<std::uint8_t> deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) deck.push_back(HandEvaluator::card(suit, rank));
    }
    std::array<int, 6> counts{};
    std::array<std::int32_t, 6> lowest, highest;
    lowest.fill(std::numeric_limits<std::int32_t>::max());
    highest.fill(std::numeric_limits<std::int32_t>::min());
    int hands = 0;
    for (std::size_t a = 0; a < deck.size(); ++a) {
        for (std::size_t b = a + 1; b < deck.size(); ++b) {
            for (std::size_t c = b + 1; c < deck.size(); ++c) {
                const HandEvaluator::Value v = HandEvaluator::evaluate({deck[a], deck[b], deck[c]});
                ASSERT_GE(v.cardType, 0);
                ASSERT_LE(v.cardType, 5);
                ++counts[v.cardType];
                lowest[v.cardType] = std::min(lowest[v.cardType], v.strength);
                highest[v.cardType] = std::max(highest[v.cardType], v.strength);
                ++hands;
            }
        }
    }
    EXPECT_EQ(hands, 22100);
    // High card, pair, flush, straight, straight flush, three of a kind.
    EXPECT_EQ(counts, (std::array<int, 6>{16440, 3744, 1096, 720, 48, 52}));
    for (int type = 0; type < 5; ++type) EXPECT_LT(highest[type], lowest[type + 1]) << "type " << type;
}

TEST(HandEvaluator, RanksHandsOfOneKindAndNamesTheirType) {
    const struct {
        const char* better;
        const char* worse;
        int betterType;
        int worseType;
    } cases[] = {
        {"2D 2C 2H", "AS KS QS", 5, 4},   // the lowest three of a kind beats the best straight flush
        {"AH AS AD", "KH KS KD", 5, 5},
        {"AS KS QS", "AH 2H 3H", 4, 4},   // A-K-Q is the best sequence, A-2-3 the next
        {"AH 2H 3H", "KD QD JD", 4, 4},
        {"AS KD QC", "AH 2S 3D", 3, 3},
        {"AH 2S 3D", "KD QC JS", 3, 3},
        {"4D 3C 2S", "KH AS 2D", 3, 0},   // K-A-2 does not run round the corner
        {"2D 3S 4S", "AH KH 9H", 3, 2},   // the lowest straight beats the best flush
        {"2S 3S 5S", "AH KD 9S", 2, 0},
        {"AD 9D 3D", "AC 9C 2C", 2, 2},   // a flush is ranked card by card
        {"5H 5D AC", "5S 5C KD", 1, 1},   // equal pairs: the odd card decides
        {"6H 6D 2C", "5S 5C AD", 1, 1},
        {"AH KD 9C", "AS KC 8D", 0, 0},
        {"KH QD 10C", "KS QC 9D", 0, 0},
    };
    for (const auto& c : cases) {
        const HandEvaluator::Value better = HandEvaluator::evaluate(hand(c.better));
        const HandEvaluator::Value worse = HandEvaluator::evaluate(hand(c.worse));
        EXPECT_GT(better.strength, worse.strength) << c.better << " against " << c.worse;
        EXPECT_EQ(better.cardType, c.betterType) << c.better;
        EXPECT_EQ(worse.cardType, c.worseType) << c.worse;
    }
}

TEST(HandEvaluator, SuitsNeverBreakATie) {
    EXPECT_EQ(HandEvaluator::evaluate(hand("AS KS QS")).strength, HandEvaluator::evaluate(hand("QH KH AH")).strength);
    EXPECT_EQ(HandEvaluator::evaluate(hand("9S 9D 4C")).strength, HandEvaluator::evaluate(hand("4H 9H 9C")).strength);
    EXPECT_EQ(HandEvaluator::evaluate(hand("AS JD 7C")).strength, HandEvaluator::evaluate(hand("7D AC JH")).strength);
}

TEST(CardDeck, OneSeedDealsOneOrderOfAllCardsAndLeavesOutTheWithheld) {
    CardDeck first(7), second(7), other(8);
    const std::vector<std::uint8_t> withheld = {HandEvaluator::parseCard("AS"), HandEvaluator::parseCard("2D")};
    first.shuffle(withheld);
    second.shuffle(withheld);
    other.shuffle(withheld);
    std::vector<std::uint8_t> a, b, c;
    for (int i = 0; i < 50; ++i) {
        a.push_back(first.draw());
        b.push_back(second.draw());
        c.push_back(other.draw());
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const std::set<std::uint8_t> distinct(a.begin(), a.end());
    EXPECT_EQ(distinct.size(), 50u);
    for (std::uint8_t card : withheld) EXPECT_FALSE(distinct.count(card));
}
