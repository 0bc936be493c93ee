/*
 * Turns UTF-8 text into lines of positioned runs that can be measured or drawn. layout gets the
 * lines from breakLines in logical order, then passes each to shapeLine, which splits it into runs
 * of one direction and one face and puts them in visual order. Line breaking measures through
 * shapeLine as well, so it sees the same faces and shaping as the final result. Ranges inside both
 * steps are indexes of code points, not bytes; text goes back to UTF-8 only for SDL_ttf or for the
 * finished lines.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// Gives one entry per code point and never fails: malformed input becomes U+FFFD. When given,
// offsets receives the byte position of each entry plus a closing one, so entry k covers bytes
// offsets[k] up to offsets[k + 1].
std::vector<uint32_t> decodeUtf8(const std::string& s, std::vector<size_t>* offsets) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    if (offsets) offsets->clear();
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
            cp = c & 0x07;
        } else {
            len = 0;
        }
        if (len > 1) {
            // A sequence cut off by the end of the string counts as malformed, which also keeps
            // the loop below from reading past the end.
            if (i + len > s.size()) {
                len = 0;
            } else {
                for (size_t k = 1; k < len; ++k) {
                    unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        len = 0;
                        break;
                    }
                    // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03
                    // << 6) | 0x29 = 0xE9.
                    cp = (cp << 6) | (cc & 0x3F);
                }
            }
        }
        if (len == 0) {  // a stray byte stands for one replacement character
            cp = 0xFFFD;
            // Only the lead byte is consumed, so a valid character right after a broken sequence
            // survives: E4 BD 41 gives U+FFFD, U+FFFD, 'A'.
            len = 1;
        }
        if (offsets) offsets->push_back(i);
        out.push_back(cp);
        i += len;
    }
    if (offsets) offsets->push_back(s.size());
    return out;
}

namespace {

enum class Kind { Strong, Neutral };

bool inRange(uint32_t c, uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; }

// The face a code point's script asks for, and whether it decides the face of its neighbours.
FontFace scriptFace(uint32_t c, Kind& kind) {
    kind = Kind::Strong;
    if (inRange(c, 0x0600, 0x06FF) || inRange(c, 0x0750, 0x077F) || inRange(c, 0x08A0, 0x08FF) ||
        inRange(c, 0xFB50, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF))
        return FontFace::Arabic;
    if (inRange(c, 0x0900, 0x097F) || inRange(c, 0xA8E0, 0xA8FF) || inRange(c, 0x1CD0, 0x1CFF))
        return FontFace::Devanagari;
    // Kana, Hangul, full-width forms and the ideographic space share this face with the Chinese
    // characters, so breaksAroundCharacter allows a line break on either side of them too.
    if (inRange(c, 0x2E80, 0x2FFF) || inRange(c, 0x3000, 0x30FF) || inRange(c, 0x3100, 0x31FF) ||
        inRange(c, 0x3400, 0x4DBF) || inRange(c, 0x4E00, 0x9FFF) || inRange(c, 0xF900, 0xFAFF) ||
        inRange(c, 0xFF00, 0xFFEF) || inRange(c, 0xAC00, 0xD7AF))
        return FontFace::Han;
    // Spaces, digits, punctuation, symbols, joiners and combining marks go with their neighbours.
    bool asciiNeutral = c < 0x80 && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    // The Latin face returned for a neutral character is only provisional; shapeLine replaces it
    // with the face of a strong neighbour when there is one.
    if (asciiNeutral || inRange(c, 0x00A0, 0x00BF) || c == 0x00D7 || c == 0x00F7 || inRange(c, 0x0300, 0x036F) ||
        inRange(c, 0x2000, 0x206F) || inRange(c, 0x20A0, 0x20CF) || inRange(c, 0x2190, 0x21FF) ||
        inRange(c, 0xFE00, 0xFE0F))
        kind = Kind::Neutral;
    // Letters of any script not listed above also end here as strong Latin, which is why shapeLine
    // checks that the Latin face really has their glyph.
    return FontFace::Latin;
}

const char* scriptTag(FontFace f) {
    switch (f) {
        case FontFace::Devanagari: return "Deva";
        case FontFace::Arabic: return "Arab";
        case FontFace::Han: return "Hani";
        default: return "Latn";
    }
}

// Encodes the half-open range [from, to). Bytes that decodeUtf8 replaced come back as the three
// bytes of U+FFFD, not as they were.
std::string encodeUtf8(const std::vector<uint32_t>& cps, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        uint32_t c = cps[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isSpace(uint32_t c) { return isBreakingSpace(c); }
bool breaksAround(uint32_t c) { return breaksAroundCharacter(c); }

// Never below one pixel, however small the scaled size: 0.3 rounds to 0 and is raised to 1.
int pixelSizeFor(float fontSize, float scale) { return std::max(1, static_cast<int>(std::lround(fontSize * scale))); }

}  // namespace

bool isBreakingSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0; }

bool breaksAroundCharacter(uint32_t c) {
    Kind k;
    return scriptFace(c, k) == FontFace::Han && k == Kind::Strong;
}

// Script and direction stay set on the TTF_Font until changed, so they must be set again before
// each run is measured; otherwise a run would be shaped with the settings of the one before.
void TextLayout::prepareFont(TTF_Font* font, FontFace face, bool rtl) {
    TTF_SetFontScriptName(font, scriptTag(face));
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Shapes the whole text each time. Widths of pieces can't simply be added up, because kerning and
// joined letters depend on the neighbours.
int TextLayout::widthOf(const std::string& text, const FontFamily& family, int pixelSize) {
    return shapeLine(text, family, pixelSize).width;
}

ShapedLine TextLayout::shapeLine(const std::string& line, const FontFamily& family, int pixelSize) {
    ShapedLine out;
    // The Latin face sets the least ascent and descent of a line, so an empty line comes back
    // without runs but still with its vertical measures. Without a Latin font nothing is shaped.
    TTF_Font* latin = fonts_.font(family, FontFace::Latin, pixelSize);
    if (latin) {
        out.ascent = TTF_FontAscent(latin);
        // SDL_ttf reports the descent as a negative number; it is kept here as a positive distance
        // below the baseline.
        out.descent = -TTF_FontDescent(latin);
    }
    std::vector<uint32_t> cps = decodeUtf8(line);
    const size_t n = cps.size();
    if (n == 0 || !latin) return out;

    // Embedding levels by the bidirectional algorithm; the paragraph's direction comes from its
    // first strong letter.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    std::vector<FriBidiChar> chars(cps.begin(), cps.end());
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data());
    // Reads the types filled in by the call above, so the order of the two matters.
    fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    // Zero means failure; every character then gets level 0, and the line is laid out left to
    // right without reordering.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                             levels.data()))
        std::fill(levels.begin(), levels.end(), 0);

    // Faces: strong letters by script (checked against the face's glyphs), neutral ones with the
    // letter before them in the same level, else the one after.
    std::vector<FontFace> faces(n);
    std::vector<bool> strong(n);
    for (size_t i = 0; i < n; ++i) {
        Kind k;
        FontFace f = scriptFace(cps[i], k);
        strong[i] = k == Kind::Strong;
        // Only letters that landed on Latin look for another face, in the order listed. If none
        // has the glyph, the letter stays Latin.
        if (strong[i] && f == FontFace::Latin && !fonts_.hasGlyph(family, FontFace::Latin, cps[i])) {
            for (FontFace alt : {FontFace::Han, FontFace::Devanagari, FontFace::Arabic})
                if (fonts_.hasGlyph(family, alt, cps[i])) {
                    f = alt;
                    break;
                }
        }
        faces[i] = f;
    }
    for (size_t i = 0; i < n; ++i) {
        if (strong[i]) continue;
        bool found = false;
        // Only strong characters are consulted, so a face given to an earlier neutral one does not
        // spread further. In a left-to-right line, the space in "中 a" takes the face of 中, not
        // that of the a.
        for (size_t j = i; j-- > 0 && levels[j] == levels[i];)
            if (strong[j]) {
                faces[i] = faces[j];
                found = true;
                break;
            }
        if (!found)
            for (size_t j = i + 1; j < n && levels[j] == levels[i]; ++j)
                if (strong[j]) {
                    faces[i] = faces[j];
                    found = true;
                    break;
                }
        if (!found) faces[i] = FontFace::Latin;
        // The borrowed face may lack this space, digit or sign; Latin then takes it, which splits
        // the run at that point.
        if (faces[i] != FontFace::Latin && !fonts_.hasGlyph(family, faces[i], cps[i])) faces[i] = FontFace::Latin;
    }

    // Runs of one level and one face, in logical order.
    struct Logical {
        size_t from, to;
        FriBidiLevel level;
        FontFace face;
    };
    std::vector<Logical> runs;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && levels[j] == levels[i] && faces[j] == faces[i]) ++j;
        runs.push_back({i, j, levels[i], faces[i]});
        i = j;
    }
    // Visual order: from the highest level down to the lowest odd one, every stretch of runs at
    // that level or above is turned around.
    int maxLevel = 0, minOdd = INT_MAX;
    for (auto& r : runs) {
        maxLevel = std::max(maxLevel, static_cast<int>(r.level));
        // With no odd level minOdd stays INT_MAX, so the loop below does not run and purely
        // left-to-right text keeps its order.
        if (r.level & 1) minOdd = std::min(minOdd, static_cast<int>(r.level));
    }
    // Runs A B C D at levels 0 1 2 1: level 2 turns C alone, level 1 turns B C D, and the result
    // is A D C B.
    for (int lev = maxLevel; lev >= minOdd && lev > 0; --lev) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < lev) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= lev) ++j;
            // Only the order of the runs changes. The text inside each stays in logical order, and
            // the direction set by prepareFont makes SDL_ttf lay it out.
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            i = j;
        }
    }

    int x = 0;
    for (auto& r : runs) {
        ShapedRun run;
        run.text = encodeUtf8(cps, r.from, r.to);
        run.face = r.face;
        run.rtl = (r.level & 1) != 0;
        run.x = x;
        TTF_Font* font = fonts_.font(family, r.face, pixelSize);
        if (font) {
            prepareFont(font, r.face, run.rtl);
            int w = 0, h = 0;
            // Zero means success. The height is ignored, because the line's height comes from the
            // largest ascent and descent among its faces.
            if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) run.width = w;
            out.ascent = std::max(out.ascent, TTF_FontAscent(font));
            out.descent = std::max(out.descent, -TTF_FontDescent(font));
        }
        x += run.width;
        out.runs.push_back(std::move(run));
    }
    out.width = x;
    return out;
}

// Returns lines in logical order, without their newline. Empty paragraphs are kept: "a\n" gives
// "a" and an empty line, and an empty text gives one empty line.
std::vector<std::string> TextLayout::breakLines(const std::string& utf8, const TextStyle& style) {
    std::vector<std::string> lines;
    const FontFamily& family = fonts_.familyFor(style.fontName);
    // Breaks are worked out at scale 1, in design units like the box width, so the same text
    // breaks at the same places whatever scale layout draws it at.
    const int px = pixelSizeFor(style.fontSize, 1);
    const float maxW = style.dimensions.width;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        // A width of zero or less means no wrapping. A paragraph that fits is kept as it is,
        // trailing spaces included.
        if (maxW <= 0 || para.empty() || widthOf(para, family, px) <= maxW) {
            lines.push_back(para);
        } else {
            // Greedy: words (a word keeps its trailing spaces; a Chinese character is a word).
            std::vector<uint32_t> cps = decodeUtf8(para);
            // Half-open ranges that follow each other without gaps: "ab  cd中" gives {0,4}, {4,6},
            // {6,7}.
            std::vector<std::pair<size_t, size_t>> words;
            for (size_t i = 0; i < cps.size();) {
                size_t j = i;
                if (breaksAround(cps[j])) {
                    ++j;
                } else {
                    while (j < cps.size() && !isSpace(cps[j]) && !breaksAround(cps[j])) ++j;
                }
                while (j < cps.size() && isSpace(cps[j])) ++j;
                if (j == i) ++j;
                words.push_back({i, j});
                i = j;
            }
            // Spaces at the end of a line neither count towards its width nor appear in the
            // output.
            auto trimmed = [&](size_t from, size_t to) {
                while (to > from && isSpace(cps[to - 1])) --to;
                return encodeUtf8(cps, from, to);
            };
            size_t lineFrom = 0, lineTo = 0;
            for (auto [wFrom, wTo] : words) {
                // The line is measured again as a whole with the new word added. Only the spaces
                // after that word are trimmed; those between words count.
                if (lineTo > lineFrom && widthOf(trimmed(lineFrom, wTo), family, px) <= maxW) {
                    lineTo = wTo;
                    continue;
                }
                if (lineTo > lineFrom) lines.push_back(trimmed(lineFrom, lineTo));
                lineFrom = wFrom;
                lineTo = wTo;
                // A word wider than the box is cut between characters.
                while (widthOf(trimmed(lineFrom, lineTo), family, px) > maxW && lineTo - lineFrom > 1) {
                    // Starting one past lineFrom puts at least one character on each piece, so the
                    // loop advances even when a single character is wider than the box.
                    size_t cut = lineFrom + 1;
                    while (cut + 1 <= lineTo && widthOf(encodeUtf8(cps, lineFrom, cut + 1), family, px) <= maxW) ++cut;
                    lines.push_back(encodeUtf8(cps, lineFrom, cut));
                    // What is left stays open as the current line, and the next word may join it.
                    // Ten characters of width 10 in a box of 45 give two pieces of four, and two
                    // characters carry on.
                    lineFrom = cut;
                }
            }
            if (lineTo > lineFrom) lines.push_back(trimmed(lineFrom, lineTo));
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

ShapedText TextLayout::layout(const std::string& utf8, const TextStyle& style, float scale) {
    ShapedText out;
    const FontFamily& family = fonts_.familyFor(style.fontName);
    out.family = &family;
    out.pixelSize = pixelSizeFor(style.fontSize, scale);
    // Lines broken at design size are shaped again at the scaled pixel size, so a rounded glyph
    // width can make a line slightly wider than the scaled box.
    for (auto& line : breakLines(utf8, style)) out.lines.push_back(shapeLine(line, family, out.pixelSize));
    int y = 0;
    for (auto& l : out.lines) {
        out.textWidth = std::max(out.textWidth, l.width);
        y += l.height();
    }
    out.textHeight = y;
    // textWidth and textHeight are the extent of the lines; width and height are the box they are
    // aligned in, which falls back to that extent on a side without a set dimension.
    out.width = style.dimensions.width > 0 ? static_cast<int>(std::lround(style.dimensions.width * scale)) : out.textWidth;
    out.height =
        style.dimensions.height > 0 ? static_cast<int>(std::lround(style.dimensions.height * scale)) : out.textHeight;
    // Goes negative when the text is taller than its box: 60 pixels of text in a box of 40 start
    // at -10 centred and at -20 aligned to the bottom, so lines can lie outside the box.
    int top = 0;
    if (style.vAlign == TextVAlignment::CENTER) top = (out.height - out.textHeight) / 2;
    if (style.vAlign == TextVAlignment::BOTTOM) top = out.height - out.textHeight;
    for (auto& l : out.lines) {
        if (style.hAlign == TextHAlignment::CENTER) l.x = (out.width - l.width) / 2;
        if (style.hAlign == TextHAlignment::RIGHT) l.x = out.width - l.width;
        l.y = top;
        top += l.height();
    }
    return out;
}

// Gives the extent of the wrapped lines at scale 1, not the box, even when the style sets
// dimensions.
Size TextLayout::measure(const std::string& utf8, const TextStyle& style) {
    ShapedText t = layout(utf8, style, 1);
    return {static_cast<float>(t.textWidth), static_cast<float>(t.textHeight)};
}

}  // namespace engine
