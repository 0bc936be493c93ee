#include "engine/render/PixelOps.h"

#include <algorithm>

namespace engine {

SDL_Surface* makeArgbSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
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
