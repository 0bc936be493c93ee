#include "engine/render/PixelOps.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>

namespace engine {

namespace {

// A broken file is reported by the null result, not on the console.
void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarned(png_structp, png_const_charp) {}

// libpng reports a failure by jumping back here, so this frame holds nothing the jump could leave
// unreleased: whatever the target made for the pixels is the caller's to release on failure.
bool readPng(png_structp png, png_infop info, FILE* file, const PixelTarget& target, bool& mayBeTransparent) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    mayBeTransparent = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Every kind of PNG ends as 8-bit blue, green, red, alpha: ARGB8888 in memory.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#else
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (width == 0 || height == 0 || png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
    int pitch = 0;
    auto* pixels = target(static_cast<int>(width), static_cast<int>(height), pitch);
    if (!pixels) return false;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels + static_cast<size_t>(y) * pitch, nullptr);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

PngRead readPngInto(const std::string& path, const PixelTarget& target, bool& mayBeTransparent) {
    mayBeTransparent = true;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return PngRead::NotPng;
    png_byte signature[8];
    const bool isPng = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
                       png_sig_cmp(signature, 0, 8) == 0;
    PngRead result = PngRead::NotPng;
    if (isPng) {
        result = PngRead::Failed;
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (info && readPng(png, info, file, target, mayBeTransparent)) result = PngRead::Done;
        png_destroy_read_struct(&png, &info, nullptr);
    }
    std::fclose(file);
    return result;
}

namespace {

// Null when the file is not a PNG (the caller then tries the other formats) or does not decode.
SDL_Surface* loadPng(const std::string& path, bool& isPng) {
    SDL_Surface* surface = nullptr;
    auto intoSurface = [&](int w, int h, int& pitch) -> uint8_t* {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        pitch = surface->pitch;
        return static_cast<uint8_t*>(surface->pixels);
    };
    bool mayBeTransparent = true;
    const PngRead read = readPngInto(path, intoSurface, mayBeTransparent);
    isPng = read != PngRead::NotPng;
    if (read != PngRead::Done && surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

}  // namespace

SDL_Surface* makeArgbSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface* loadArgb(const std::string& path) {
    bool isPng = false;
    if (SDL_Surface* png = loadPng(path, isPng)) return png;
    if (isPng) return nullptr;
    SDL_Surface* decoded = IMG_Load(path.c_str());
    SDL_Surface* argb = toArgb(decoded);
    if (decoded) SDL_FreeSurface(decoded);
    return argb;
}

void blendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, uint8_t alphaMul, bool useTint, Color3B tint) {
    if (!dst || !src) return;
    SDL_Surface* conv = src->format->format == SDL_PIXELFORMAT_ARGB8888 ? src : toArgb(src);
    if (!conv) return;
    SDL_LockSurface(dst);
    SDL_LockSurface(conv);
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(dst->w, x + conv->w), y1 = std::min(dst->h, y + conv->h);
    for (int py = y0; py < y1; ++py) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + py * dst->pitch);
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + (py - y) * conv->pitch);
        for (int px = x0; px < x1; ++px) {
            uint32_t sp = s[px - x];
            uint32_t sa = ((sp >> 24) * alphaMul + 127) / 255;
            if (sa == 0) continue;
            uint32_t sr = useTint ? tint.r : (sp >> 16) & 0xFF;
            uint32_t sg = useTint ? tint.g : (sp >> 8) & 0xFF;
            uint32_t sb = useTint ? tint.b : sp & 0xFF;
            uint32_t dp = d[px];
            uint32_t da = dp >> 24;
            // out = s + d * (1 - sa), in straight alpha
            uint32_t dw = da * (255 - sa) / 255;
            uint32_t oa = sa + dw;
            auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * sa + dc * dw + oa / 2) / oa; };
            uint32_t orr = mix(sr, (dp >> 16) & 0xFF), og = mix(sg, (dp >> 8) & 0xFF), ob = mix(sb, dp & 0xFF);
            d[px] = (oa << 24) | (orr << 16) | (og << 8) | ob;
        }
    }
    SDL_UnlockSurface(conv);
    SDL_UnlockSurface(dst);
    if (conv != src) SDL_FreeSurface(conv);
}

SDL_Surface* grayCopy(SDL_Surface* src) {
    SDL_Surface* out = toArgb(src);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            uint32_t v = p[x];
            uint32_t sum = ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF);
            uint32_t g = std::min<uint32_t>(255, (sum * 2 + 2) / 5);  // 0.4 x the sum
            p[x] = (v & 0xFF000000u) | (g << 16) | (g << 8) | g;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

}  // namespace engine
