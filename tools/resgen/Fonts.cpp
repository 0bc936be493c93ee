/*
 * Picks a font that covers a text, finds the size at which it fits a box and draws it there, with
 * an optional rim. render leads: fontFor chooses the file, draw makes trial pictures whose ink is
 * measured, and a last draw at the computed size is placed on a transparent canvas. Opened fonts
 * are kept in open_ by file, size and outline and live as long as the object, so repeated texts do
 * not load them again.
 */
#include "Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace resgen {

namespace {

// The order is the order of preference, as fontFor takes the first file that covers the whole
// text. Files not installed are left out by the constructor.
const char* const kRegular[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
};
const char* const kBold[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
};

// Decodes UTF-8, taking the sequence length from the lead byte. The bytes C3 A9 have one extra
// byte: C3 & 1F is 3, and 3 << 6 | 29 gives E9. A sequence cut off by the end of the text is built
// from the bytes there are.
std::vector<Uint32> codepoints(const std::string& text) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

Fonts::Fonts() {
    // If SDL_ttf does not start, the lists stay empty, available() is false and render returns
    // blank pictures.
    ready_ = TTF_Init() == 0;
    if (!ready_) return;
    for (const char* f : kRegular)
        if (std::filesystem::exists(f)) regular_.emplace_back(f);
    for (const char* f : kBold)
        if (std::filesystem::exists(f)) bold_.emplace_back(f);
}

Fonts::~Fonts() {
    // The fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* Fonts::open(const std::string& file, int size, int outline) {
    // Size and outline belong in the key because they are settings on the font object: a plain
    // text sharing a font with an outlined one would be drawn with its outline.
    auto key = std::make_tuple(file, size, outline);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // Conjuncts and vowel signs of the Hindi captions are only joined when the font is told
        // its script.
        if (file.find("Devanagari") != std::string::npos) TTF_SetFontScriptName(font, "Deva");
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A font that failed to open is stored as null too, so it is not tried again on later calls.
    open_[key] = font;
    return font;
}

std::string Fonts::fontFor(const std::string& text, bool bold) {
    std::vector<std::string> order;
    if (bold) order = bold_;
    // Regular fonts follow the bold ones, so a bold text whose characters no bold font has is
    // still drawn, in a regular weight.
    order.insert(order.end(), regular_.begin(), regular_.end());
    auto cps = codepoints(text);
    for (const std::string& file : order) {
        // The size does not matter here, as only glyph coverage is asked; one fixed size keeps
        // this to a single cache entry per file.
        TTF_Font* font = open(file, 24, 0);
        if (!font) continue;
        bool all = std::all_of(cps.begin(), cps.end(), [font](Uint32 cp) { return TTF_GlyphIsProvided32(font, cp) != 0; });
        if (all) return file;
    }
    return {};
}

Canvas Fonts::draw(const std::string& file, int size, const std::string& text, const Color& color,
                   const std::optional<Color>& outline, int outlinePx) {
    TTF_Font* font = open(file, size, 0);
    if (!font) return {};
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* body = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!body) return {};
    Canvas glyphs = Canvas::fromSurface(body);
    SDL_FreeSurface(body);
    // The font draws white; the colour goes on here so the alpha edge stays the font's own.
    Canvas tinted(glyphs.width(), glyphs.height());
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x) tinted.blend(x, y, color, glyphs.at(x, y).a);
    if (!outline || outlinePx <= 0) return tinted;

    // The rim is the same text at the same size from a font with an outline set. If it cannot be
    // made, the text is returned without one.
    TTF_Font* rim = open(file, size, outlinePx);
    SDL_Surface* rimSurface = rim ? TTF_RenderUTF8_Blended(rim, text.c_str(), white) : nullptr;
    if (!rimSurface) return tinted;
    Canvas rimGlyphs = Canvas::fromSurface(rimSurface);
    SDL_FreeSurface(rimSurface);
    Canvas out(rimGlyphs.width(), rimGlyphs.height());
    for (int y = 0; y < rimGlyphs.height(); ++y)
        for (int x = 0; x < rimGlyphs.width(); ++x) out.blend(x, y, *outline, rimGlyphs.at(x, y).a);
    // The outlined picture is larger by outlinePx on each side, so this offset puts the body in
    // the middle of its rim.
    out.draw(tinted, outlinePx, outlinePx);
    return out;
}

Canvas Fonts::render(const std::string& text, const Color& color, int width, int height, const Style& style) {
    Canvas out(width, height);
    if (text.empty() || !available()) return out;
    std::string file = fontFor(text, style.bold);
    if (file.empty()) return out;

    // Ink is measured once at this size and scaled in proportion, which is close enough because
    // glyph size grows nearly linearly with font size.
    const int probe = 100;
    float boxW = width * style.fill, boxH = height * style.fill;
    int size = 0;
    if (style.fitInk) {
        Canvas big = draw(file, probe, text, color, std::nullopt, 0);
        int x, y, w, h;
        if (!big.inkBounds(x, y, w, h)) return out;
        // The tighter side decides. Ink of 50 x 70 in an 86 x 86 box gives min(1.72, 1.228) and so
        // size 122.
        size = static_cast<int>(probe * std::min(boxW / w, boxH / h));
    } else {
        // The height of an 8 stands for the whole set, so the size does not depend on which
        // characters the text has.
        Canvas eight = draw(file, probe, "8", color, std::nullopt, 0);
        int x, y, w, h;
        if (!eight.inkBounds(x, y, w, h)) return out;
        size = static_cast<int>(probe * boxH / h);
        TTF_Font* font = open(file, std::max(size, 4), 0);
        int advance = 0, lineHeight = 0;
        // A text too wide at that size is shrunk in proportion: size 60 with an advance of 200 in
        // a box of 100 becomes 30.
        if (font && TTF_SizeUTF8(font, text.c_str(), &advance, &lineHeight) == 0 && advance > boxW)
            size = static_cast<int>(size * boxW / advance);
    }
    size = std::max(size, 4);
    // The rim is 7 % of the size and at least one pixel: size 40 gives 3.
    int outlinePx = style.outline ? std::max(1, static_cast<int>(std::lround(size * 0.07))) : 0;

    Canvas line = draw(file, size, text, color, style.outline, outlinePx);
    int x, y, w, h;
    if (!line.inkBounds(x, y, w, h)) return out;
    if (style.fitInk) {
        out.draw(line.cropped(x, y, w, h), (width - w) / 2, (height - h) / 2);
        return out;
    }
    // The rows a digit takes in a line at this size: that band is centred, so every text of one
    // size sits on the same baseline whatever its own ink.
    Canvas eight = draw(file, size, "8", color, std::nullopt, 0);
    int ex, ey, ew, eh;
    if (!eight.inkBounds(ex, ey, ew, eh)) return out;
    // The 8 was drawn without a rim, while the line sits outlinePx lower inside its larger
    // picture. With height 100, eh 50, ey 20 and a rim of 3, top is 25 - 23 = 2, and the digit's
    // ink starts at 2 + 3 + 20 = 25, centred.
    int bandTop = ey + outlinePx;
    int top = (height - eh) / 2 - bandTop;
    // Sideways the text's own ink is centred; subtracting x cancels the empty columns to its left.
    out.draw(line, (width - w) / 2 - x, top);
    return out;
}

}  // namespace resgen
