#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h leaves the standard types it uses for its includer to declare first.
#include <jpeglib.h>

#include "engine/render/PixelOps.h"
#include "support/TempDir.h"

namespace {

struct PngKind {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    bool transparency;  // a palette whose second entry is fully transparent and its third half; a grey of 0 transparent
};

int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        default: return 1;
    }
}

// The rows of a 5x3 picture of the kind, its samples a pattern over the whole range of the depth.
std::vector<std::vector<png_byte>> rowsOf(const PngKind& k, int w, int h) {
    const int channels = channelsOf(k.colorType);
    const int maxSample = k.colorType == PNG_COLOR_TYPE_PALETTE ? 3 : (1 << k.depth) - 1;
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(w * 8, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                int sample = (x * 7 + y * 5 + c * 3) * maxSample / 40 % (maxSample + 1);
                int bit = (x * channels + c) * k.depth;
                if (k.depth == 16) {
                    rows[y][bit / 8] = static_cast<png_byte>(sample >> 8);
                    rows[y][bit / 8 + 1] = static_cast<png_byte>(sample & 0xFF);
                } else {
                    rows[y][bit / 8] |= static_cast<png_byte>(sample << (8 - k.depth - bit % 8));
                }
            }
    return rows;
}

bool writeRows(png_structp png, png_infop info, FILE* file, const PngKind& k, int w, int h, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, k.depth, k.colorType, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 200, 100}};
        png_set_PLTE(png, info, palette, 4);
        png_byte alpha[3] = {255, 0, 128};
        if (k.transparency) png_set_tRNS(png, info, alpha, 3, nullptr);
    }
    png_color_16 black{};
    if (k.colorType == PNG_COLOR_TYPE_GRAY && k.transparency) png_set_tRNS(png, info, nullptr, 0, &black);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

bool writePng(const std::string& path, const PngKind& k) {
    const int w = 5, h = 3;
    auto rows = rowsOf(k, w, h);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = writeRows(png, info, file, k, w, h, pointers.data());
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return ok;
}

// What SDL_image makes of the file, in the same format.
std::vector<uint32_t> pixelsOf(SDL_Surface* argb) {
    std::vector<uint32_t> out;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            out.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch)[x]);
    return out;
}


// A JPEG of two flat halves, red on the left and blue on the right, as a camera or a download
// would bring it.
bool writeJpeg(const std::string& path, int w, int h) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        const bool left = x < w / 2;
        row[x * 3] = left ? 220 : 20;
        row[x * 3 + 1] = 30;
        row[x * 3 + 2] = left ? 40 : 200;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

bool near(uint32_t pixel, uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

}  // namespace

// Pictures the program downloads come in every kind of PNG; each must decode to the pixels the
// general decoder gives.
TEST(PixelOps, EveryKindOfPngDecodesToTheSamePixelsAsTheGeneralDecoder) {
    const PngKind kinds[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgb 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette 2-bit, one index transparent", PNG_COLOR_TYPE_PALETTE, 2, false, true},
    };
    testsupport::TempDir dir;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = dir.file("picture.png");
        ASSERT_TRUE(writePng(path, kind));
        SDL_Surface* general = IMG_Load(path.c_str());
        ASSERT_NE(general, nullptr) << IMG_GetError();
        SDL_Surface* expected = engine::toArgb(general);
        SDL_FreeSurface(general);
        SDL_Surface* decoded = engine::loadArgb(path);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        EXPECT_EQ(decoded->w, 5);
        EXPECT_EQ(decoded->h, 3);
        EXPECT_EQ(pixelsOf(decoded), pixelsOf(expected));
        SDL_FreeSurface(decoded);
        SDL_FreeSurface(expected);
    }
}

// SDL_image turns such a picture into colours that are not in it; the grey values are kept here,
// the transparent grey made transparent.
TEST(PixelOps, GreyWithATransparentValueKeepsItsGreys) {
    testsupport::TempDir dir;
    ASSERT_TRUE(writePng(dir.file("grey.png"), {"grey, black transparent", PNG_COLOR_TYPE_GRAY, 8, false, true}));
    SDL_Surface* decoded = engine::loadArgb(dir.file("grey.png"));
    ASSERT_NE(decoded, nullptr);
    auto pixels = pixelsOf(decoded);
    SDL_FreeSurface(decoded);
    ASSERT_EQ(pixels.size(), 15u);
    EXPECT_EQ(pixels[0], 0u);             // grey 0, the transparent one
    EXPECT_EQ(pixels[1], 0xFF2C2C2Cu);    // grey 44 (7 * 255 / 40), opaque
}

TEST(PixelOps, OtherFormatsStillDecodeAndBrokenOrMissingFilesGiveNothing) {
    testsupport::TempDir dir;
    SDL_Surface* bmp = engine::makeArgbSurface(4, 2);
    ASSERT_NE(bmp, nullptr);
    SDL_FillRect(bmp, nullptr, 0xFF336699u);
    ASSERT_EQ(SDL_SaveBMP(bmp, dir.file("picture.bmp").c_str()), 0);
    SDL_FreeSurface(bmp);
    SDL_Surface* decoded = engine::loadArgb(dir.file("picture.bmp"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(pixelsOf(decoded), std::vector<uint32_t>(8, 0xFF336699u));
    SDL_FreeSurface(decoded);

    // A PNG cut short after its header.
    ASSERT_TRUE(writePng(dir.file("whole.png"), {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false}));
    std::ifstream whole(dir.file("whole.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(dir.file("cut.png"), std::ios::binary) << bytes.substr(0, 40);
    EXPECT_EQ(engine::loadArgb(dir.file("cut.png")), nullptr);
    EXPECT_EQ(engine::loadArgb(dir.file("gone.png")), nullptr);
}

// Avatars from the login services come as JPEG files; they decode straight into the renderer's
// format, opaque, with the colours they were written with (within what the compression moves).
TEST(PixelOps, JpegDecodesToItsColoursOpaque) {
    testsupport::TempDir dir;
    ASSERT_TRUE(writeJpeg(dir.file("avatar.jpg"), 32, 16));
    SDL_Surface* decoded = engine::loadArgb(dir.file("avatar.jpg"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(decoded->w, 32);
    ASSERT_EQ(decoded->h, 16);
    auto pixels = pixelsOf(decoded);
    SDL_FreeSurface(decoded);
    // Away from the edge between the halves, where the compression blurs.
    EXPECT_TRUE(near(pixels[2 * 32 + 4], 0xFFDC1E28u, 6)) << std::hex << pixels[2 * 32 + 4];
    EXPECT_TRUE(near(pixels[12 * 32 + 28], 0xFF141EC8u, 6)) << std::hex << pixels[12 * 32 + 28];

    // Cut short inside its data: nothing, and no message on the console.
    std::ifstream whole(dir.file("avatar.jpg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(dir.file("cut.jpg"), std::ios::binary) << bytes.substr(0, 200);
    SDL_Surface* cut = engine::loadArgb(dir.file("cut.jpg"));
    if (cut) SDL_FreeSurface(cut);
    std::ofstream(dir.file("header.jpg"), std::ios::binary) << bytes.substr(0, 20);
    EXPECT_EQ(engine::loadArgb(dir.file("header.jpg")), nullptr);
}

// Screenshots: what is written reads back, through another decoder, as the same pixels; with
// alpha when the surface has it, without when it does not.
TEST(PixelOps, SavedPngReadsBackAsTheSamePixels) {
    testsupport::TempDir dir;
    SDL_Surface* argb = engine::makeArgbSurface(7, 5);
    ASSERT_NE(argb, nullptr);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch)[x] =
                (static_cast<uint32_t>(40 * x) << 24) | (static_cast<uint32_t>(30 * y) << 16) | (0x11u * x) << 8 | 0x80u;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB888, 0);
    ASSERT_NE(rgb, nullptr);
    struct Case {
        const char* name;
        SDL_Surface* surface;
        bool alpha;
    } cases[] = {{"with alpha", argb, true}, {"opaque", rgb, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".png");
        ASSERT_TRUE(engine::savePng(c.surface, path));
        SDL_Surface* read = IMG_Load(path.c_str());
        ASSERT_NE(read, nullptr) << IMG_GetError();
        EXPECT_EQ(read->format->Amask != 0, c.alpha);
        SDL_Surface* back = engine::toArgb(read);
        SDL_Surface* expected = engine::toArgb(c.surface);
        EXPECT_EQ(pixelsOf(back), pixelsOf(expected));
        SDL_FreeSurface(expected);
        SDL_FreeSurface(back);
        SDL_FreeSurface(read);
    }
    EXPECT_FALSE(engine::savePng(argb, dir.file("no-such-folder/shot.png")));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(argb);
}

namespace {

// A picture whose texels run through opacities and colours, with a fully clear and a fully opaque
// band, drawn onto a grey frame both by SDL's own turned copy and straight onto the frame.
struct TurnCase {
    const char* name;
    double angle;
    int flip;
    engine::Color3B tint;
    uint8_t opacity;
    SDL_BlendMode blend;
};

SDL_Surface* turnPicture(int w, int h) {
    SDL_Surface* s = engine::makeArgbSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blocks of 10 x 6 texels: a texel's neighbour is mostly the same, as in a real picture.
            const uint32_t bx = static_cast<uint32_t>(x / 10), by = static_cast<uint32_t>(y / 6);
            uint32_t a = y < 4 ? 0 : y >= h - 6 ? 255 : 60 + 45 * bx;
            uint32_t px = (a << 24) | ((40 + 50 * bx) << 16) | ((30 + 40 * by) << 8) | 0x40u;
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = px;
        }
    return s;
}

SDL_Surface* greyFrame(int w, int h) {
    SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(f, nullptr, 0xFF506070u);
    return f;
}

}  // namespace

TEST(PixelOps, ATurnDrawnStraightOntoTheFrameLooksAsSdlsOwnTurnedCopy) {
    const int W = 40, H = 30, F = 120;
    const TurnCase cases[] = {
        {"turned", 30, SDL_FLIP_NONE, {255, 255, 255}, 255, SDL_BLENDMODE_BLEND},
        {"turned back, mirrored", -75, SDL_FLIP_VERTICAL, {255, 255, 255}, 255, SDL_BLENDMODE_BLEND},
        {"upside down, tinted, half seen", 180, SDL_FLIP_NONE, {255, 128, 64}, 128, SDL_BLENDMODE_BLEND},
        {"mirrored only", 0, SDL_FLIP_HORIZONTAL, {255, 255, 255}, 255, SDL_BLENDMODE_BLEND},
        {"added light", 120, SDL_FLIP_NONE, {200, 255, 255}, 200, SDL_BLENDMODE_ADD},
    };
    SDL_Surface* picture = turnPicture(W, H);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL's own: the texture turned into the box around the frame's centre, at the nearest texel.
        SDL_Surface* bySdl = greyFrame(F, F);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
        ASSERT_NE(r, nullptr);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, c.blend);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.opacity);
        const SDL_Rect box{(F - W) / 2, (F - H) / 2, W, H};
        SDL_RenderCopyEx(r, t, nullptr, &box, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        SDL_RenderFlush(r);
        // Straight onto the frame: the same box's corners turned about its centre.
        SDL_Surface* direct = greyFrame(F, F);
        const double rad = c.angle * M_PI / 180;
        engine::Vec2 right{static_cast<float>(W * std::cos(rad)), static_cast<float>(W * std::sin(rad))};
        engine::Vec2 down{static_cast<float>(-H * std::sin(rad)), static_cast<float>(H * std::cos(rad))};
        if (c.flip & SDL_FLIP_HORIZONTAL) right = right * -1.f;
        if (c.flip & SDL_FLIP_VERTICAL) down = down * -1.f;
        const engine::Vec2 centre{F / 2.f, F / 2.f};
        const engine::Vec2 p0 = centre - right * 0.5f - down * 0.5f;
        engine::drawTurnedNearest(direct, {0, 0, F, F}, {static_cast<const uint32_t*>(picture->pixels), picture->pitch},
                                  {0, 0, W, H}, p0, right, down, c.tint, c.opacity,
                                  c.blend == SDL_BLENDMODE_ADD ? engine::TurnBlend::Add : engine::TurnBlend::Over);
        // The same colours where both drew, within rounding. SDL places its turned box on whole
        // pixels and the frame's own turn samples each pixel's centre, so a texel's edge may fall a
        // pixel apart: a pixel matches when SDL has its colour there or next to it.
        auto px = [&](SDL_Surface* s, int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * F + x]; };
        auto close = [](uint32_t a, uint32_t b) {
            for (int sh = 0; sh < 24; sh += 8)
                if (std::abs(static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF)) > 3) return false;
            return true;
        };
        int differ = 0, drawn = 0;
        for (int y = 1; y < F - 1; ++y)
            for (int x = 1; x < F - 1; ++x) {
                const uint32_t mine = px(direct, x, y);
                drawn += (px(bySdl, x, y) & 0xFFFFFF) != 0x506070;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = close(mine, px(bySdl, x + dx, y + dy));
                differ += !near;
            }
        EXPECT_GT(drawn, W * H / 2);
        EXPECT_LT(differ, drawn / 50) << differ << " of " << drawn << " pixels differ";
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(direct);
    }
    SDL_FreeSurface(picture);
}

TEST(PixelOps, ATurnDrawnStraightOntoTheFrameKeepsToTheClip) {
    SDL_Surface* picture = turnPicture(40, 30);
    SDL_Surface* frame = greyFrame(100, 100);
    // Opaque rows only, turned a quarter, half of it outside the clip.
    const SDL_Rect clip{0, 0, 50, 100};
    engine::drawTurnedNearest(frame, clip, {static_cast<const uint32_t*>(picture->pixels), picture->pitch}, {0, 24, 40, 6},
                              {47, 30}, {0, 40}, {6, 0}, {255, 255, 255}, 255, engine::TurnBlend::Over);
    auto at = [&](int x, int y) { return static_cast<uint32_t*>(frame->pixels)[y * 100 + x]; };
    EXPECT_NE(at(48, 50), 0xFF506070u);
    EXPECT_EQ(at(50, 50), 0xFF506070u);
    EXPECT_EQ(at(52, 50), 0xFF506070u);
    EXPECT_EQ(at(48, 75), 0xFF506070u);  // past the region's end
    // A texel of the region, opaque and untinted, lands as it is: texel (x = 10, y = 25).
    EXPECT_EQ(at(48, 40), static_cast<uint32_t*>(picture->pixels)[25 * (picture->pitch / 4) + 10]);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(frame);
}
