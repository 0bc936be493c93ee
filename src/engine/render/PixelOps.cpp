#include "engine/render/PixelOps.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// jpeglib.h leaves the standard types it uses for its includer to declare first.
#include <jpeglib.h>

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
#ifdef PNG_IGNORE_ADLER32
    // The compressed stream's own checksum runs over every decoded byte (a tenth of a full-screen
    // picture's decoding); each chunk's CRC, over the bytes as read, is still checked, so a damaged
    // file still fails.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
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

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back into
// readJpeg instead, with the message kept quiet (a broken download is reported by the null result).
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }
void jpegMessage(j_common_ptr) {}

// As readPng: nothing in this frame needs releasing on the jump; the surface goes out through `out`.
bool readJpeg(jpeg_decompress_struct* info, JpegErrors* errors, FILE* file, SDL_Surface** out) {
    if (setjmp(errors->back) != 0) return false;
    jpeg_create_decompress(info);
    jpeg_stdio_src(info, file);
    jpeg_read_header(info, TRUE);
    // Decoded straight into the renderer's format, as PNG files are.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    info->out_color_space = JCS_EXT_ARGB;
#else
    info->out_color_space = JCS_EXT_BGRA;
#endif
    jpeg_start_decompress(info);
    if (info->output_width == 0 || info->output_height == 0 || info->output_components != 4) return false;
    *out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (!*out) return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = static_cast<JSAMPROW>((*out)->pixels) + info->output_scanline * (*out)->pitch;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

SDL_Surface* loadJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = jpegMessage;
    SDL_Surface* surface = nullptr;
    if (!readJpeg(&info, &errors, file, &surface) && surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return surface;
}

// What the file's first bytes say it is.
enum class PictureKind { Png, Jpeg, Bmp, Other };
PictureKind pictureKindOf(const std::string& path) {
    unsigned char head[8] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return PictureKind::Other;
    const size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (n == 8 && png_sig_cmp(head, 0, 8) == 0) return PictureKind::Png;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureKind::Jpeg;
    if (n >= 2 && head[0] == 'B' && head[1] == 'M') return PictureKind::Bmp;
    return PictureKind::Other;
}

void pngWriteFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// As readPng: the rows the caller made stay the caller's to free, whatever happens here.
bool writePng(png_structp png, png_infop info, FILE* file, SDL_Surface* argb, bool alpha,
              std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    // Fast rather than small: a screenshot is written while the program waits.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(argb->w), static_cast<png_uint_32>(argb->h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    png_set_swap_alpha(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_BEFORE);
#else
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
#endif
    for (int y = 0; y < argb->h; ++y) rows[static_cast<size_t>(y)] = static_cast<png_bytep>(argb->pixels) + y * argb->pitch;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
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
    switch (pictureKindOf(path)) {
        case PictureKind::Png: {
            bool isPng = false;
            return loadPng(path, isPng);
        }
        case PictureKind::Jpeg:
            return loadJpeg(path);
        case PictureKind::Bmp: {
            SDL_Surface* decoded = SDL_LoadBMP(path.c_str());
            SDL_Surface* argb = toArgb(decoded);
            if (decoded) SDL_FreeSurface(decoded);
            return argb;
        }
        case PictureKind::Other:
            break;
    }
    return nullptr;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    const bool alpha = surface->format->Amask != 0;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : toArgb(surface);
    if (!argb) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = false;
    if (file) {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngWriteFailed, pngWarned);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        std::vector<png_bytep> rows(static_cast<size_t>(argb->h));
        SDL_LockSurface(argb);
        ok = info && writePng(png, info, file, argb, alpha, rows);
        SDL_UnlockSurface(argb);
        png_destroy_write_struct(&png, &info);
        ok = std::fclose(file) == 0 && ok;
        if (!ok) std::remove(path.c_str());
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return ok;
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

namespace {

// x / 255, rounded, for x up to 255 * 255 (each 16-bit lane of a packed pair the same way).
inline uint32_t div255(uint32_t x) {
    x += 0x80;
    return (x + (x >> 8)) >> 8;
}
inline uint32_t div255Pair(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The texel `s` (straight alpha `a`, 1..254) over the opaque or straight pixel `d`.
inline uint32_t over(uint32_t s, uint32_t a, uint32_t d) {
    const uint32_t ia = 255 - a;
    const uint32_t rb = div255Pair((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia);
    const uint32_t g = div255(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia);
    const uint32_t outA = a + div255((d >> 24) * ia);
    return (outA << 24) | rb | (g << 8);
}

enum class TexelLook { Plain, Tinted, Added };

// The rows' runs of the turn being drawn, kept from turn to turn (drawing is on one thread).
struct RunSlot {
    int from, to;
    int32_t u, v;
};
std::vector<RunSlot>& turnRuns() {
    static thread_local std::vector<RunSlot> runs;
    return runs;
}

// One row's run of a turn, every pixel of it on a texel of the region (the caller trims the run).
template <TexelLook Look>
void turnRow(uint32_t* row, int from, int to, const uint32_t* src, int srcPitch, int32_t u, int32_t v, int32_t du,
             int32_t dv, const uint32_t tint[4]) {
    int x = from;
    auto texel = [&](int32_t uu, int32_t vv) -> const uint32_t& {
        return src[static_cast<size_t>(vv >> 16) * static_cast<size_t>(srcPitch) + static_cast<size_t>(uu >> 16)];
    };
#if defined(__SSE2__)
    if constexpr (Look == TexelLook::Plain) {
        // Four pixels at a time, the same sums as over() below: each channel s * a + d * (255 - a),
        // over 255, with the texel's alpha taken as 255 so that the result's alpha is a + d(1 - a).
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
        const __m128i alphaOne = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        auto div255x8 = [&](__m128i x) {
            x = _mm_add_epi16(x, half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        auto mix = [&](__m128i s, __m128i d, __m128i a) {
            return div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
        };
        // An upright copy at its own size reads its texels in a row.
        const uint32_t* straight = du == 65536 && dv == 0 ? &texel(u, v) : nullptr;
        for (; x + 4 <= to; x += 4) {
            uint32_t t0, t1, t2, t3;
            if (straight) {
                t0 = straight[0], t1 = straight[1], t2 = straight[2], t3 = straight[3];
                straight += 4;
            } else {
                t0 = texel(u, v), t1 = texel(u + du, v + dv), t2 = texel(u + 2 * du, v + 2 * dv),
                t3 = texel(u + 3 * du, v + 3 * dv);
            }
            u += 4 * du, v += 4 * dv;
            if ((t0 & t1 & t2 & t3) >> 24 == 0xFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                                 _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                                static_cast<int>(t3)));
                continue;
            }
            if ((t0 | t1 | t2 | t3) >> 24 == 0) continue;
            const __m128i s = _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                             static_cast<int>(t3));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i so = _mm_or_si128(s, alphaOne);
            const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
            const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF);
            const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF);
            const __m128i lo = mix(_mm_unpacklo_epi8(so, zero), _mm_unpacklo_epi8(d, zero), aLo);
            const __m128i hi = mix(_mm_unpackhi_epi8(so, zero), _mm_unpackhi_epi8(d, zero), aHi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; x < to; ++x, u += du, v += dv) {
        uint32_t s = texel(u, v);
        uint32_t a = s >> 24;
        if constexpr (Look != TexelLook::Plain) {
            // Tint and opacity as a tinted copy applies them: each channel times its factor.
            a = div255(a * tint[3]);
            s = (div255(((s >> 16) & 0xFFu) * tint[0]) << 16) | (div255(((s >> 8) & 0xFFu) * tint[1]) << 8) |
                div255((s & 0xFFu) * tint[2]);
        }
        if (a == 0) continue;
        uint32_t& d = row[x];
        if constexpr (Look == TexelLook::Added) {
            const uint32_t rb = div255Pair((s & 0x00FF00FFu) * a), g = div255(((s >> 8) & 0xFFu) * a);
            const uint32_t r = std::min(((d >> 16) & 0xFFu) + (rb >> 16), 255u);
            const uint32_t gg = std::min(((d >> 8) & 0xFFu) + g, 255u);
            const uint32_t b = std::min((d & 0xFFu) + (rb & 0xFFu), 255u);
            d = (d & 0xFF000000u) | (r << 16) | (gg << 8) | b;
        } else if (a == 255) {
            d = s | 0xFF000000u;
        } else {
            d = over(s, a, d);
        }
    }
}

}  // namespace

void drawTurnedNearest(SDL_Surface* dst, const SDL_Rect& clip, PixelView src, const SDL_Rect& region, Vec2 p0,
                       Vec2 right, Vec2 down, Color3B color, uint8_t alpha, TurnBlend blend) {
    if (!dst || !src.pixels || region.w <= 0 || region.h <= 0 || alpha == 0) return;
    const double det = static_cast<double>(right.x) * down.y - static_cast<double>(right.y) * down.x;
    if (std::fabs(det) < 1e-6) return;
    // The box of the parallelogram, inside the clip and the surface.
    const float xs[4] = {p0.x, p0.x + right.x, p0.x + down.x, p0.x + right.x + down.x};
    const float ys[4] = {p0.y, p0.y + right.y, p0.y + down.y, p0.y + right.y + down.y};
    SDL_Rect area{0, 0, dst->w, dst->h};
    SDL_Rect bounds;
    if (!SDL_IntersectRect(&area, &clip, &bounds)) return;
    const int x0 = std::max(bounds.x, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
    const int y0 = std::max(bounds.y, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
    const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
    if (x0 >= x1 || y0 >= y1) return;
    // A pixel's centre (x, y) lands on texel u = W * s, v = H * t of the region, where
    // (x, y) = p0 + s * right + t * down: both linear in x and y.
    const double W = region.w, H = region.h;
    const double dux = down.y / det * W, duy = -down.x / det * W;
    const double dvx = -right.y / det * H, dvy = right.x / det * H;
    constexpr double kOne = 65536.0;
    const auto du = static_cast<int32_t>(std::lround(dux * kOne)), dv = static_cast<int32_t>(std::lround(dvx * kOne));
    const int srcPitch = src.pitch / 4;
    const uint32_t* texels = src.pixels + static_cast<size_t>(region.y) * srcPitch + region.x;
    const uint32_t tint[4] = {color.r, color.g, color.b, alpha};
    const bool tinted = (color.r & color.g & color.b & alpha) != 255;
    auto* rows = static_cast<uint8_t*>(dst->pixels);
    // The x range in which a coordinate starting at `start` and moving by `step` a pixel stays in
    // [0, size), widened by a pixel each way: the row's loop checks each texel anyway.
    auto span = [](double start, double step, double size, double& lo, double& hi) {
        if (std::fabs(step) < 1e-12) {
            if (start < 0 || start >= size) lo = 1, hi = 0;
            return;
        }
        double a = -start / step, b = (size - start) / step;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a - 1);
        hi = std::min(hi, b + 1);
    };
    // Each row's run of pixels and where it starts in the texels.
    using Run = RunSlot;
    const auto w = static_cast<uint32_t>(region.w), h = static_cast<uint32_t>(region.h);
    std::vector<Run>& runs = turnRuns();
    runs.assign(static_cast<size_t>(y1 - y0), Run{0, 0, 0, 0});
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - p0.y, dx = x0 + 0.5 - p0.x;
        const double u = dux * dx + duy * dy, v = dvx * dx + dvy * dy;
        double lo = 0, hi = x1 - x0;
        span(u, dux, W, lo, hi);
        span(v, dvx, H, lo, hi);
        if (lo > hi) continue;
        const int from = std::max(0, static_cast<int>(std::floor(lo))), to = std::min(x1 - x0, static_cast<int>(std::ceil(hi)) + 1);
        if (from >= to) continue;
        Run run{from, to, static_cast<int32_t>(std::floor((u + dux * from) * kOne)),
                static_cast<int32_t>(std::floor((v + dvx * from) * kOne))};
        // Trimmed to the pixels that land on a texel: both coordinates move by a fixed step a pixel,
        // so the run's two ends inside means every pixel between is.
        auto inside = [&](int k) {
            const int32_t uu = run.u + du * (k - run.from), vv = run.v + dv * (k - run.from);
            return static_cast<uint32_t>(uu >> 16) < w && static_cast<uint32_t>(vv >> 16) < h;
        };
        while (run.from < run.to && !inside(run.from)) run.u += du, run.v += dv, ++run.from;
        while (run.to > run.from && !inside(run.to - 1)) --run.to;
        runs[static_cast<size_t>(y - y0)] = run;
    }
    // Drawn in bands of columns: the texels a band's rows read lie close together and stay in the
    // processor's nearest cache from row to row (a whole turned row reads a texel row a pixel).
    constexpr int kBand = 64;
    for (int band = 0; band < x1 - x0; band += kBand) {
        for (int y = y0; y < y1; ++y) {
            const Run& run = runs[static_cast<size_t>(y - y0)];
            const int from = std::max(run.from, band), to = std::min(run.to, band + kBand);
            if (from >= to) continue;
            const int32_t uf = run.u + du * (from - run.from), vf = run.v + dv * (from - run.from);
            auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * dst->pitch) + x0;
            if (blend == TurnBlend::Add)
                turnRow<TexelLook::Added>(row, from, to, texels, srcPitch, uf, vf, du, dv, tint);
            else if (tinted)
                turnRow<TexelLook::Tinted>(row, from, to, texels, srcPitch, uf, vf, du, dv, tint);
            else
                turnRow<TexelLook::Plain>(row, from, to, texels, srcPitch, uf, vf, du, dv, tint);
        }
    }
}

}  // namespace engine
