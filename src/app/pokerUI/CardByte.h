#pragma once
// The card byte the game server sends for one card: the suit in the high four bits, the value in the
// low four. 0x2E is the ace of hearts, 0x02 the two of diamonds, 0x3D the king of spades.
namespace rdv {

struct CardByte {
    static constexpr int DIAMOND = 0;
    static constexpr int CLUB = 1;
    static constexpr int HEART = 2;
    static constexpr int SPADE = 3;
    static constexpr int JACK = 11;
    static constexpr int QUEEN = 12;
    static constexpr int KING = 13;
    static constexpr int ACE = 14;

    static constexpr int suit(int byte) { return byte >> 4; }
    static constexpr int value(int byte) { return byte % 16; }
    // A suit the card sheet has pictures for; the server sends no other.
    static constexpr bool isKnownSuit(int suit) { return suit >= DIAMOND && suit <= SPADE; }
    static constexpr bool isRed(int suit) { return suit == DIAMOND || suit == HEART; }
};

}  // namespace rdv
