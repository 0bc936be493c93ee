#include "testpeer/HandEvaluator.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace testpeer {

namespace {

constexpr const char* SUIT_LETTERS = "DCHS";

// Three ranks, highest first, packed so that they compare as the hands they make compare.
std::int32_t packRanks(int a, int b, int c) { return a << 8 | b << 4 | c; }

}  // namespace

HandEvaluator::Value HandEvaluator::evaluate(const Cards& cards) {
    std::array<int, 3> r = {rankOf(cards[0]), rankOf(cards[1]), rankOf(cards[2])};
    std::sort(r.begin(), r.end(), std::greater<>());
    const bool flush = suitOf(cards[0]) == suitOf(cards[1]) && suitOf(cards[1]) == suitOf(cards[2]);
    // The ace runs high (Q-K-A) and low (A-2-3), never round the corner (K-A-2). A-K-Q is the best
    // sequence and A-2-3 the next: the house ranks the low ace second, as players expect.
    const bool lowAce = r[0] == 14 && r[1] == 3 && r[2] == 2;
    const bool sequence = lowAce || (r[0] == r[1] + 1 && r[1] == r[2] + 1);

    // Each type's strengths lie in a band of its own above the type below it.
    auto banded = [](int type, std::int32_t within) { return type << 12 | within; };
    if (r[0] == r[2]) return {THREE_OF_A_KIND, banded(THREE_OF_A_KIND, r[0])};
    if (sequence) {
        // A-2-3 sits between A-K-Q (15) and K-Q-J (13).
        const std::int32_t order = lowAce ? 14 : (r[0] == 14 ? 15 : r[0]);
        const int type = flush ? STRAIGHT_FLUSH : STRAIGHT;
        return {type, banded(type, order)};
    }
    if (flush) return {FLUSH, banded(FLUSH, packRanks(r[0], r[1], r[2]))};
    if (r[0] == r[1]) return {PAIR, banded(PAIR, packRanks(r[0], r[0], r[2]))};
    if (r[1] == r[2]) return {PAIR, banded(PAIR, packRanks(r[1], r[1], r[0]))};
    return {HIGH_CARD, banded(HIGH_CARD, packRanks(r[0], r[1], r[2]))};
}

std::string HandEvaluator::text(const Cards& cards) {
    static constexpr const char* RANKS[] = {"?", "?", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    std::string out;
    for (std::uint8_t c : cards) {
        if (!out.empty()) out += ' ';
        if (!isCard(c)) {
            out += "??";
            continue;
        }
        out += RANKS[rankOf(c)];
        out += SUIT_LETTERS[suitOf(c)];
    }
    return out;
}

Cards HandEvaluator::parse(const std::string& text) {
    Cards cards{};
    std::size_t at = 0;
    for (std::uint8_t& c : cards) {
        while (at < text.size() && text[at] == ' ') ++at;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        c = parseCard(text.substr(at, end - at));
        at = end;
    }
    return cards;
}

std::uint8_t HandEvaluator::parseCard(const std::string& name) {
    if (name.size() < 2) throw std::invalid_argument("not a card: " + name);
    const std::string rankText = name.substr(0, name.size() - 1);
    const char* suit = std::strchr(SUIT_LETTERS, name.back());
    int rank = 0;
    if (rankText == "A") rank = 14;
    else if (rankText == "K") rank = 13;
    else if (rankText == "Q") rank = 12;
    else if (rankText == "J") rank = 11;
    else if (rankText == "T" || rankText == "10") rank = 10;
    else if (rankText.size() == 1 && rankText[0] >= '2' && rankText[0] <= '9') rank = rankText[0] - '0';
    if (!suit || *suit == '\0' || rank == 0) throw std::invalid_argument("not a card: " + name);
    return card(static_cast<int>(suit - SUIT_LETTERS), rank);
}

}  // namespace testpeer
