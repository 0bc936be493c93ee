#pragma once
// A picture being drawn: straight-alpha colour pixels, y downwards as in the saved file. Shapes are
// given as signed distance functions, so every edge is anti-aliased the same way.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "Color.h"

struct SDL_Surface;

namespace resgen {

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Lays `c` over the pixel with the given coverage (0..1).
    void blend(int x, int y, const Color& c, float coverage = 1);
    void fill(const Color& c);
    // Fills where `distance(x, y)` (pixels, negative inside) says the pixel centre is inside, with
    // a one-pixel soft edge. `shade` is a Color or a function of (x, y) giving one.
    template <class Distance, class Shade>
    void paint(const Distance& distance, const Shade& shade) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
                if (coverage <= 0) continue;
                if constexpr (std::is_invocable_v<Shade, float, float>) blend(x, y, shade(px, py), coverage);
                else blend(x, y, shade, coverage);
            }
        }
    }

    // Lays `src` over this picture with its top-left corner at (x, y).
    void draw(const Canvas& src, int x, int y);
    // Replaces the pixels under `src` (no blending): packing frames into a sheet.
    void copy(const Canvas& src, int x, int y);
    void flipHorizontally();

    // The smallest rectangle holding every visibly painted pixel; false for an empty picture.
    bool inkBounds(int& x, int& y, int& w, int& h) const;
    Canvas cropped(int x, int y, int w, int h) const;

    // From an SDL surface of any format.
    static Canvas fromSurface(SDL_Surface* surface);
    // An ARGB8888 surface the caller frees.
    SDL_Surface* toSurface() const;
    bool savePng(const std::string& path, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace resgen
