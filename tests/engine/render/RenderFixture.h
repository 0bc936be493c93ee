#pragma once
// The headless harness with the real renderer and the real text measurer installed, and readers
// of the drawn pixels in design coordinates.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "support/HeadlessApp.h"
#include "support/Screenshots.h"

namespace rendertest {

using testsupport::Rgb;

class RenderFixture {
public:
    explicit RenderFixture(int w = 1280, int h = 720) : app(static_cast<float>(w), static_cast<float>(h)) {
        engine::Label::setTextMeasurer(std::make_shared<engine::TtfTextMeasurer>());
        auto r = std::make_unique<engine::SdlRenderer>(w, h);
        renderer = r.get();
        renderer->setClearColor({10, 20, 30, 255});
        renderer->setLogger([this](const std::string& l) { logged.push_back(l); });
        app.director().setRenderer(std::move(r));
        app.director().getTextureCache().setLogger([this](const std::string& l) { logged.push_back(l); });
    }
    ~RenderFixture() { engine::Label::setTextMeasurer(nullptr); }

    // The pixel under a design point (y up).
    Rgb at(float x, float y) const { return testsupport::pixelAt(*renderer, x, y); }
    static constexpr Rgb BACKGROUND{10, 20, 30};

    testsupport::HeadlessApp app;
    engine::SdlRenderer* renderer = nullptr;
    std::vector<std::string> logged;
};

// Writes a PNG whose left half is `left` and right half `right` (ARGB).
inline void writeTwoColourPng(const std::string& path, int w, int h, uint32_t left, uint32_t right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = x < w / 2 ? left : right;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

}  // namespace rendertest
