/*
 * Turns hand type codes into badge symbols and picture names, and builds the glyph maps that draw
 * badges and the win and loss amounts. Symbol and picture name share one range check, so a code
 * has both or neither. Each map is built on its first call and then handed out by reference.
 */
#include "app/module/redorevroom/common/RedorevConst.h"

namespace rdv {

namespace {

NumberImage::GlyphMap digitGlyphs(const std::string& prefix) {
    NumberImage::GlyphMap map;
    // With the prefix "c_addnum_", '7' maps to "#c_addnum_7.png".
    for (char c = '0'; c <= '9'; ++c) map[c] = "#" + prefix + c + ".png";
    return map;
}

}  // namespace

std::optional<char> RedorevConst::cardTypeSymbol(int cardType) {
    // The range check comes before the arithmetic; STRAIGHT, 3, gives 'a' + 3, which is 'd'.
    if (cardType < ONE_PAIR || cardType > REDOREV) return std::nullopt;
    return static_cast<char>('a' + cardType);
}

std::optional<std::string> RedorevConst::sanCardTypePath(int cardType) {
    if (!cardTypeSymbol(cardType)) return std::nullopt;
    return "type_" + std::to_string(cardType) + ".png";
}

const NumberImage::GlyphMap& RedorevConst::cardTypeGlyphs() {
    static const NumberImage::GlyphMap map = [] {
        NumberImage::GlyphMap m;
        // Both dereferences hold because the loop stays inside the range cardTypeSymbol accepts.
        for (int type = ONE_PAIR; type <= REDOREV; ++type) m[*cardTypeSymbol(type)] = "#" + *sanCardTypePath(type);
        return m;
    }();
    return map;
}

const NumberImage::GlyphMap& RedorevConst::chipNumberPath1() {
    static const NumberImage::GlyphMap map = [] {
        auto m = digitGlyphs("c_addnum_");
        m['k'] = "#c_addnum_k.png";
        m['m'] = "#c_addnum_m.png";
        m['.'] = "#c_addnum_p.png";
        m['+'] = "#c_addnum_a.png";
        return m;
    }();
    return map;
}

const NumberImage::GlyphMap& RedorevConst::chipNumberPath2() {
    static const NumberImage::GlyphMap map = [] {
        auto m = digitGlyphs("c_minusnum_");
        m['k'] = "#c_minusnum_k.png";
        m['m'] = "#c_minusnum_m.png";
        m['.'] = "#c_minusnum_p.png";
        m['-'] = "#c_minusnum_i.png";
        return m;
    }();
    return map;
}

}  // namespace rdv
