/*
 * Keeps a picture as float pixels in row order and does its compositing, measuring and conversion.
 * Shapes and overlaid pictures reach the pixels through blend, which clips and mixes one pixel at
 * a time, while fill, copy and cropped write pixels without mixing. SDL surfaces come in through
 * fromSurface and leave through toSurface, and savePng hands packed bytes to libpng by way of
 * writeRows. Colours stay floats until a surface or file is made, where byteOf rounds them to 8
 * bits, so repeated blending does not add up rounding errors.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace resgen {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because a value above 1
// would otherwise wrap round in the cast to a byte.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// libpng reports a failure by jumping back here, so nothing the jump could leave stale lives in
// this frame.
bool writeRows(png_structp png, png_infop info, FILE* file, int width, int height, bool opaque, const uint8_t* bytes) {
    // This must come before the other libpng calls, since their errors land here and become a
    // plain false. The caller still owns png, info and file and releases them on both outcomes.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Three or four bytes a pixel, matching both the colour type set above and the way savePng
    // packed the buffer, with no padding between rows.
    const size_t stride = static_cast<size_t>(width) * (opaque ? 3 : 4);
    for (int y = 0; y < height; ++y) png_write_row(png, bytes + y * stride);
    png_write_end(png, nullptr);
    return true;
}
}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

void Canvas::blend(int x, int y, const Color& c, float coverage) {
    // Pixels off the canvas are dropped, which lets draw place pictures that overhang an edge or
    // start at negative coordinates.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = clamp01(c.a * coverage);
    if (sa <= 0) return;
    Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
    // The new colour hides part of what lies below. With sa 0.5 over an existing alpha of 0.5, the
    // result is 0.5 + 0.25 = 0.75, and the colours below are mixed 0.5 to 0.25 and divided by
    // 0.75.
    float outA = sa + d.a * (1 - sa);
    if (outA <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    // Straight alpha: weigh each colour by how much of it shows.
    float keep = d.a * (1 - sa);
    d.r = (c.r * sa + d.r * keep) / outA;
    d.g = (c.g * sa + d.g * keep) / outA;
    d.b = (c.b * sa + d.b * keep) / outA;
    d.a = outA;
}

void Canvas::fill(const Color& c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::draw(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy)
        for (int sx = 0; sx < src.width_; ++sx) blend(x + sx, y + sy, src.at(sx, sy));
}

void Canvas::copy(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        // Rows and columns that fall outside are skipped, so a partly overhanging source is
        // clipped. Transparent source pixels are written too and erase what was there.
        int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < src.width_; ++sx) {
            int tx = x + sx;
            if (tx >= 0 && tx < width_) pixels_[static_cast<size_t>(ty) * width_ + tx] = src.at(sx, sy);
        }
    }
}

void Canvas::flipHorizontally() {
    for (int y = 0; y < height_; ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::reverse(row, row + width_);
    }
}

bool Canvas::inkBounds(int& x, int& y, int& w, int& h) const {
    // The limits start inverted so that the first inked pixel sets all four, and maxX still at -1
    // afterwards means none was found. The 0.03 threshold ignores near-invisible fringes: an alpha
    // of 7/255 is skipped, 8/255 counts.
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int py = 0; py < height_; ++py)
        for (int px = 0; px < width_; ++px)
            if (at(px, py).a > 0.03f) {
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
    // The four outputs are left untouched here, so callers must check the result before using
    // them.
    if (maxX < 0) return false;
    x = minX;
    y = minY;
    // Both limits are inclusive, hence the + 1: ink in columns 3 to 5 is 3 wide.
    w = maxX - minX + 1;
    h = maxY - minY + 1;
    return true;
}

// The rectangle may reach past the picture; the parts without a source pixel stay transparent, and
// the result still measures w by h.
Canvas Canvas::cropped(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            int sx = x + px, sy = y + py;
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_) out.pixels_[static_cast<size_t>(py) * w + px] = at(sx, sy);
        }
    return out;
}

Canvas Canvas::fromSurface(SDL_Surface* surface) {
    // Converting first leaves one pixel layout to read below. The copy is freed here, while the
    // surface passed in stays with the caller; a failed conversion gives an empty 0 by 0 canvas.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    Canvas out(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad a row beyond its width * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            // ARGB8888 is defined on the 32-bit value, not on byte order in memory, so these
            // shifts hold on any machine: alpha is the top byte, blue the lowest.
            out.pixels_[static_cast<size_t>(y) * argb->w + x] = {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f,
                                                                  (p & 0xFF) / 255.0f, ((p >> 24) & 0xFF) / 255.0f};
        }
    }
    SDL_FreeSurface(argb);
    return out;
}

SDL_Surface* Canvas::toSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width_; ++x) {
            const Color& c = at(x, y);
            // A fully transparent pixel keeps no colour, so equal pictures give equal files.
            if (byteOf(c.a) == 0) {
                row[x] = 0;
                continue;
            }
            row[x] = (uint32_t(byteOf(c.a)) << 24) | (uint32_t(byteOf(c.r)) << 16) | (uint32_t(byteOf(c.g)) << 8) |
                     byteOf(c.b);
        }
    }
    return s;
}

// Written for the reader's speed, which the program's start waits on: an opaque picture has no
// alpha channel to inflate and convert, rows are stored unfiltered and the stream is deflated at
// the fastest level. The files are a few times larger; a picture inflates several times faster.
bool Canvas::savePng(const std::string& path, std::string& error) const {
    // The test uses the rounded byte, not the float, so an alpha of 0.999 counts as opaque, just
    // as it would be written. One lesser pixel is enough to need the alpha channel.
    bool opaque = true;
    for (const Color& c : pixels_) {
        if (byteOf(c.a) != 255) {
            opaque = false;
            break;
        }
    }
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> bytes(static_cast<size_t>(width_) * height_ * channels);
    uint8_t* out = bytes.data();
    for (const Color& c : pixels_) {
        uint8_t a = byteOf(c.a);
        // A fully transparent pixel keeps no colour, so equal pictures give equal files.
        bool none = a == 0;
        *out++ = none ? 0 : byteOf(c.r);
        *out++ = none ? 0 : byteOf(c.g);
        *out++ = none ? 0 : byteOf(c.b);
        if (!opaque) *out++ = a;
    }

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // If either libpng struct could not be made, info is null and the writing is skipped; the
    // clean-up below runs either way.
    bool ok = info && writeRows(png, info, file, width_, height_, opaque, bytes.data());
    png_destroy_write_struct(&png, &info);
    // fclose stands first in the condition so that it runs even after a failed write. Its own
    // result counts as well, because buffered bytes may only reach a full disk at this point.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace resgen
