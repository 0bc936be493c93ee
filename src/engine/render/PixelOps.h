#pragma once
// Small operations on 32-bit pixel surfaces that the software drawing path needs and SDL's blitter
// does not do: straight-alpha compositing (SDL's blend darkens edges drawn onto a transparent
// surface) and the grey copy of a picture.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// A new transparent ARGB8888 surface; null on failure.
SDL_Surface* makeArgbSurface(int w, int h);
// The surface in ARGB8888 (a new surface; the input is left alone). Null on failure.
SDL_Surface* toArgb(SDL_Surface* s);
// The picture file decoded into a new ARGB8888 surface; null when it does not decode. PNG (libpng)
// and JPEG (libjpeg) files are decoded straight into that format, without the intermediate surface
// of another format and its conversion; BMP files are read by SDL. Other formats do not decode.
SDL_Surface* loadArgb(const std::string& path);
// Where a decoded picture's pixels go: asked once the picture's size is known, it returns the first
// row's memory (ARGB8888 rows, `pitch` bytes apart, set by it), or null to give up.
using PixelTarget = std::function<uint8_t*(int width, int height, int& pitch)>;
enum class PngRead { NotPng, Failed, Done };
// Decodes a PNG file straight into the target's memory, with no surface in between.
// `mayBeTransparent` is false when the file has neither an alpha channel nor a transparent colour.
PngRead readPngInto(const std::string& path, const PixelTarget& target, bool& mayBeTransparent);
// Writes the surface as a PNG file (with alpha when its format has alpha); false, and no file left,
// when it cannot.
bool savePng(SDL_Surface* surface, const std::string& path);
// Composites src over dst at (x, y) with straight alpha; src's alpha is multiplied by alphaMul/255
// and its colour replaced by `tint` when `useTint` (glyph surfaces carry the shape in alpha).
void blendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, uint8_t alphaMul = 255, bool useTint = false,
               Color3B tint = {});
// A picture's pixels as the drawing reads them: ARGB8888 rows `pitch` bytes apart.
struct PixelView {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
};
// How a turned region's texels meet what is under them: blended over it (straight alpha), or added.
enum class TurnBlend { Over, Add };
// A region of a picture drawn onto a parallelogram of `dst` in one pass, each pixel taking the
// nearest texel: `p0` is where the region's top-left corner lands (in pixels), `right` and `down`
// its edges. Only pixels whose centre lies in the parallelogram and in `clip` are drawn. The
// texels are tinted by `color`, their alpha multiplied by `alpha`, as a tinted blended copy is.
// (SDL's software renderer turns a picture through scratch surfaces of the turned picture's whole
// box, cleared and blended in full, at every copy.)
void drawTurnedNearest(SDL_Surface* dst, const SDL_Rect& clip, PixelView src, const SDL_Rect& region, Vec2 p0,
                       Vec2 right, Vec2 down, Color3B color, uint8_t alpha, TurnBlend blend);
// The grey look of a disabled item: each of red, green and blue becomes 0.4 x (r + g + b), alpha kept.
SDL_Surface* grayCopy(SDL_Surface* argb);

}  // namespace engine
