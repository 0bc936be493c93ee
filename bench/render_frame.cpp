// A software-rendered 1280x720 frame of a table-like scene (300 blended 64x64 sprites, 50 labels,
// 20 placeholders) through the engine's renderer, beside the bare SDL2 calls that draw the same
// textures and label textures with no scene graph; and the same scene in a frame where nothing
// changed since the last one.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include <unistd.h>
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TtfTextMeasurer.h"

using namespace engine;

namespace {

constexpr int W = 1280, H = 720;
constexpr int SPRITES = 300, LABELS = 50, PLACEHOLDERS = 20, PICTURES = 10;

// The scenes pick texts with i % 10, so the list must keep ten entries. Fifty labels show each
// text five times.
const char* kTexts[] = {"Player 12", "Pot 25,000", "हिन्दी खिलाड़ी", "العربية", "Chaal 400", "Pack", "Show", "Side show",
                        "जीत", "فاز"};

// The pictures: soft-edged discs in ten colours, so every pixel of a sprite blends.
struct Assets {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    std::string dir;
    Assets() {
        dir = (std::filesystem::temp_directory_path() / ("redorev_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        for (int i = 0; i < PICTURES; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // Alpha is full up to a distance of 0.2 and falls to nothing at 1.2. At 0.7 it
                    // is 0.5 * 230 = 115, and in the corners, at about 1.39, it is 0. The top
                    // value of 230 leaves no pixel opaque.
                    float d = std::hypot(x - 31.5f, y - 31.5f) / 32.f;
                    auto a = static_cast<uint32_t>(std::clamp(1.2f - d, 0.f, 1.f) * 230);
                    // Each channel must stay within a byte: picture 9 has red 220, green 65 and
                    // blue 180. From i = 11 red would pass 255 and run into the alpha bits.
                    uint32_t rgb = (static_cast<uint32_t>(40 + 20 * i) << 16) | ((200 - 15 * i) << 8) | (90 + 10 * i);
                    // The pitch is in bytes and may include padding, so the row step is pitch / 4
                    // pixels and not the width.
                    static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | rgb;
                }
            IMG_SavePNG(s, picture(i).c_str());
            SDL_FreeSurface(s);
        }
        FileUtils::getInstance().addSearchPath(dir, true);
    }
    ~Assets() { std::filesystem::remove_all(dir); }
    std::string picture(int i) const { return dir + "/chip_" + std::to_string(i) + ".png"; }
};

// Made at the first call, from whichever scene comes first, and shared by all later ones. The
// folder is removed when the program ends.
Assets& assets() {
    static Assets a;
    return a;
}

// Both scenes place by these functions, with y counted upwards from the bottom. The remainders
// scatter the sprites and keep them whole on the screen: sprite 20 gets 40 + 1940 % 1200 = 780 and
// 40 + 1060 % 640 = 460.
Vec2 spriteSpot(int i) { return {40.f + (i * 97) % (W - 80), 40.f + (i * 53) % (H - 80)}; }
// Ten to a row by whole-number division: label 23 is at x 80 + 3 * 120 = 440 and y 60 + 2 * 130 =
// 320.
Vec2 labelSpot(int i) { return {80.f + (i % 10) * 120.f, 60.f + (i / 10) * 130.f}; }
Vec2 placeholderSpot(int i) { return {100.f + (i % 5) * 260.f, 120.f + (i / 5) * 160.f}; }
// Assets writes no file of these names, which is what makes the sprites placeholders.
std::string placeholderName(int i) { return "image/room/seat_" + std::to_string(i) + ".png"; }

struct EngineScene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Director* director;
    // Not owned: the director takes the renderer, so this pointer is good only until
    // destroyInstance.
    SdlRenderer* renderer;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Sprite> mover;

    EngineScene() {
        assets();
        director = Director::resetInstance(clock);
        director->setFrameSize(W, H);
        Label::setTextMeasurer(std::make_shared<TtfTextMeasurer>());
        // The same 120x80 box that BareScene fills for each placeholder; the two must change
        // together.
        Sprite::setExpectedSizeLookup([](const std::string&) { return Size(120, 80); });
        director->getTextureCache().setLogger([](const std::string&) {});
        auto r = std::make_unique<SdlRenderer>(W, H);
        r->setLogger([](const std::string&) {});
        renderer = r.get();
        director->setRenderer(std::move(r));
        scene = Scene::create();
        // Seats as groups, like a table's layout.
        std::vector<std::shared_ptr<Node>> seats;
        for (int s = 0; s < 5; ++s) {
            seats.push_back(Node::create());
            scene->addChild(seats.back());
        }
        for (int i = 0; i < SPRITES; ++i) {
            auto sp = Sprite::create(assets().picture(i % PICTURES));
            sp->setPosition(spriteSpot(i));
            seats[i % 5]->addChild(sp);
            if (i == 0) mover = sp;
        }
        for (int i = 0; i < LABELS; ++i) {
            auto l = Label::create(kTexts[i % 10], "", 22);
            l->setPosition(labelSpot(i));
            scene->addChild(l);
        }
        for (int i = 0; i < PLACEHOLDERS; ++i) {
            auto p = Sprite::create(placeholderName(i));
            p->setPosition(placeholderSpot(i));
            scene->addChild(p);
        }
        director->runWithScene(scene);
        // Two frames run before the timing, so the first draws of the scene stay out of it. The
        // idle benchmark counts on this, as it fails when any frame is drawn in its loop.
        frame();
        frame();
    }
    // The measurer and the size lookup are static and would outlast this scene, so they are reset
    // for the next one. The scene and mover members let go of their nodes only after this body,
    // when the director is gone.
    ~EngineScene() {
        Director::destroyInstance();
        Label::setTextMeasurer(nullptr);
        Sprite::setExpectedSizeLookup({});
    }
    void frame() {
        // A fixed step, so the scene's time does not depend on how long a frame takes.
        clock->advance(1.0 / 60);
        director->mainLoop();
    }
};

// The same pictures, label rasters and placeholder boxes drawn with SDL2 alone.
struct BareScene {
    SDL_Surface* canvas;
    SDL_Renderer* r;
    std::vector<SDL_Texture*> pictures, labels, names;
    std::vector<SDL_Rect> labelRects, nameRects;
    TextLayout layout;
    // Built from layout, so it must be declared after it: members are made in the order of
    // declaration.
    TextRasterizer raster{layout};

    // The caller still owns the surface and frees it after the upload.
    SDL_Texture* upload(SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    BareScene() {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(canvas);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < PICTURES; ++i) {
            SDL_Surface* s = IMG_Load(assets().picture(i).c_str());
            SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            pictures.push_back(upload(a));
            SDL_FreeSurface(a);
            SDL_FreeSurface(s);
        }
        TextStyle style;
        style.fontSize = 22;
        for (int i = 0; i < LABELS; ++i) {
            TextRaster t = raster.render(kTexts[i % 10], style, TextLook{}, 1);
            Vec2 p = labelSpot(i);
            // Centres the text's box on the spot, then moves back by the box's place inside the
            // surface. A 100x30 box at (4, 2) for label 0 puts the surface at x 80 - 50 - 4 = 26
            // and y 720 - 60 - 15 - 2 = 643.
            labelRects.push_back({static_cast<int>(p.x - t.boxW / 2.f) - t.boxX,
                                  static_cast<int>(H - p.y - t.boxH / 2.f) - t.boxY, t.surface->w, t.surface->h});
            labels.push_back(upload(t.surface));
            SDL_FreeSurface(t.surface);
        }
        TextStyle small;
        small.fontSize = 14;
        TextLook outlined;
        outlined.outline = 1;
        for (int i = 0; i < PLACEHOLDERS; ++i) {
            TextRaster t = raster.render(SdlRenderer::shortName(placeholderName(i)), small, outlined, 1);
            Vec2 p = placeholderSpot(i);
            nameRects.push_back({static_cast<int>(p.x - t.surface->w / 2.f), static_cast<int>(H - p.y - t.surface->h / 2.f),
                                 t.surface->w, t.surface->h});
            names.push_back(upload(t.surface));
            SDL_FreeSurface(t.surface);
        }
    }
    // Textures go before their renderer, which would free them itself, and the canvas goes last
    // because the renderer draws into it.
    ~BareScene() {
        for (auto* t : pictures) SDL_DestroyTexture(t);
        for (auto* t : labels) SDL_DestroyTexture(t);
        for (auto* t : names) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(canvas);
    }
    void frame() {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < SPRITES; ++i) {
            Vec2 p = spriteSpot(i);
            // Turns the upward y into SDL's downward one and steps from the middle to the corner:
            // sprite 1 at (137, 93) gets (105, 595).
            SDL_Rect dst{static_cast<int>(p.x) - 32, H - static_cast<int>(p.y) - 32, 64, 64};
            SDL_RenderCopy(r, pictures[i % PICTURES], nullptr, &dst);
        }
        for (int i = 0; i < LABELS; ++i) SDL_RenderCopy(r, labels[i], nullptr, &labelRects[i]);
        for (int i = 0; i < PLACEHOLDERS; ++i) {
            Vec2 p = placeholderSpot(i);
            SDL_Rect box{static_cast<int>(p.x) - 60, H - static_cast<int>(p.y) - 40, 120, 80};
            // The alpha of 217 takes effect only through the blend mode set in the constructor.
            SDL_SetRenderDrawColor(r, 120, 90, 60, 217);
            SDL_RenderFillRect(r, &box);
            SDL_SetRenderDrawColor(r, 60, 45, 30, 255);
            SDL_RenderDrawRect(r, &box);
            SDL_RenderCopy(r, names[i], nullptr, &nameRects[i]);
        }
        // SDL may queue draws, so without the flush their work could fall outside the frame being
        // timed.
        SDL_RenderFlush(r);
    }
};

void BM_BareSdlFrame(benchmark::State& state) {
    BareScene bare;
    for (auto _ : state) bare.frame();
}

void BM_RendererFrame(benchmark::State& state) {
    EngineScene s;
    // Starts at sprite 0's own x, so the first step to 41 is already a change. After 601 it
    // returns to 40, and no two frames in a row share a position.
    float x = 40;
    unsigned long before = s.renderer->stats().frames;
    for (auto _ : state) {
        // One sprite moves: the whole frame is drawn again.
        x = x > 600 ? 40 : x + 1;
        s.mover->setPositionX(x);
        s.frame();
    }
    // A frame that was skipped would make the time look too good, so the frames drawn must match
    // the iterations exactly.
    if (static_cast<long>(s.renderer->stats().frames - before) != state.iterations()) state.SkipWithError("frames were not drawn");
    // What one frame drew: every sprite, label and placeholder title is one copy.
    auto frames = static_cast<double>(s.renderer->stats().frames);
    // Divides by all frames of this renderer, not by the difference from before, because the two
    // warm-up frames are in the totals as well.
    state.counters["copies"] = static_cast<double>(s.renderer->stats().blits) / frames;
    state.counters["boxes"] = static_cast<double>(s.renderer->stats().placeholders) / frames;
}

void BM_RendererIdleFrame(benchmark::State& state) {
    EngineScene s;
    unsigned long before = s.renderer->stats().frames;
    // The clock still advances and the main loop still runs; only the drawing should be absent,
    // which the check below enforces.
    for (auto _ : state) s.frame();
    if (s.renderer->stats().frames != before) state.SkipWithError("an unchanged frame was drawn");
}

}  // namespace

BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
