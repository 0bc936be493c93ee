#include "engine/render/PixelOps.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <cstring>
#include <vector>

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

}  // namespace engine
