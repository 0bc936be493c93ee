/*
 * Paints a text into a new ARGB surface, laid out in pixels at the given scale. render makes the
 * surface large enough for the text box plus the margins that outline and shadow need, then calls
 * drawRuns for up to four passes from back to front: shadow outline, shadow letters, outline,
 * letters. Each pass walks the same lines and runs, with its own offset, colour and outline width.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PixelOps.h"

namespace engine {

void TextRasterizer::drawRuns(SDL_Surface* dst, const ShapedText& t, int ox, int oy, Color4B color, int outline) {
    const SDL_Color white{255, 255, 255, 255};
    for (const auto& line : t.lines) {
        for (const auto& run : line.runs) {
            if (run.text.empty()) continue;
            TTF_Font* font = layout_.fonts().font(*t.family, run.face, t.pixelSize);
            if (!font) continue;
            TextLayout::prepareFont(font, run.face, run.rtl);
            // The outline width is state kept in the font, so it goes back to 0 right after
            // rendering, even when that fails.
            if (outline > 0) TTF_SetFontOutline(font, outline);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
            if (outline > 0) TTF_SetFontOutline(font, 0);
            if (!glyphs) continue;
            // Every face's run is set so that its baseline meets the line's.
            int y = line.y + line.ascent - TTF_FontAscent(font);
            // An outlined glyph picture starts `outline` pixels further left and up, so it is
            // moved back to surround the plain letters.
            blendOver(dst, glyphs, ox + line.x + run.x - outline, oy + y - outline, color.a, true,
                      {color.r, color.g, color.b});
            SDL_FreeSurface(glyphs);
        }
    }
}

TextRaster TextRasterizer::render(const std::string& text, const TextStyle& style, const TextLook& look, float scale) {
    TextRaster out;
    if (!layout_.available() || text.empty()) return out;
    ShapedText t = layout_.layout(text, style, scale);
    // A thin outline never vanishes: 1 unit at scale 0.4 rounds to 0 and is raised to 1 pixel.
    int outline = look.outline > 0 ? std::max(1, static_cast<int>(std::lround(look.outline * scale))) : 0;
    int sdx = 0, sdy = 0;
    if (look.shadow) {
        sdx = static_cast<int>(std::lround(look.shadowOffset.width * scale));
        // Surface y runs down, hence the minus: offset (2, -2) at scale 1.5 gives sdx 3, sdy 3.
        sdy = static_cast<int>(std::lround(-look.shadowOffset.height * scale));
    }
    // The shadow widens only the side it falls on: outline 2 and sdx 3 give left 2, right 5.
    int left = outline + std::max(0, -sdx), right = outline + std::max(0, sdx);
    int top = outline + std::max(0, -sdy), bottom = outline + std::max(0, sdy);
    out.boxX = left;
    out.boxY = top;
    out.boxW = std::max(1, t.width);
    out.boxH = std::max(1, t.height);
    out.surface = makeArgbSurface(out.boxW + left + right, out.boxH + top + bottom);
    if (!out.surface) return out;
    if (look.shadow) {
        if (outline > 0) drawRuns(out.surface, t, left + sdx, top + sdy, look.shadowColor, outline);
        drawRuns(out.surface, t, left + sdx, top + sdy, look.shadowColor, 0);
    }
    if (outline > 0) drawRuns(out.surface, t, left, top, look.outlineColor, outline);
    drawRuns(out.surface, t, left, top, look.color, 0);
    return out;
}

}  // namespace engine
