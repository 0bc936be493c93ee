#pragma once
// The table's constants: seats, player states and hand types as the server sends them, the badge
// and the number glyphs each of them is drawn with, and two flags about the hand that live for the
// process (not reset when the room closes).
#include <optional>
#include <string>

#include "app/pokerUI/NumberImage.h"

namespace rdv {

struct RedorevConst {
    // Seats at a table; server seats and screen spots are 0 to 4.
    static constexpr int UserNum = 5;
    // The screen spot of the player's own seat (bottom centre) once the player is seated.
    static constexpr int MSeatId = 2;
    // The server seat of a seat view that holds nobody.
    static constexpr int NoPlayerSeatId = -10;
    // The dealer's screen spot, from which the dealer's props are thrown.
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

    // The badge of a hand type is a one-character number picture: the type's symbol ('b' to 'f'),
    // drawn with the frame "type_<code>.png" of the hand-type sheet. A high card (0) and a code
    // the server has no name for have neither.
    static std::optional<char> cardTypeSymbol(int cardType);
    static std::optional<std::string> sanCardTypePath(int cardType);
    // The glyph map that draws the badge of every hand type that has one.
    static const NumberImage::GlyphMap& cardTypeGlyphs();

    // The win ("+1.2k") and loss ("-300") amounts a seat shows at the end of a hand; a character
    // without a frame (a comma) is skipped when the number is drawn.
    static const NumberImage::GlyphMap& chipNumberPath1();
    static const NumberImage::GlyphMap& chipNumberPath2();

    // False by a game start and a login into a running hand, true by a game over.
    static inline bool isFinalGame = true;
    // True while the player's own seat is in the running hand; leaving then asks first.
    static inline bool isMeInGames = false;
};

}  // namespace rdv
