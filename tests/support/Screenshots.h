#pragma once
// Reading back what the real renderer drew, and where the screenshots for people to look at go.
#include <filesystem>
#include <string>

#include "engine/Label.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "support/HeadlessApp.h"

namespace testsupport {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The pixel under a design point (y up); black outside the surface.
inline Rgb pixelAt(const engine::SdlRenderer& renderer, float x, float y) {
    SDL_Surface* s = renderer.surface();
    const engine::Viewport& view = renderer.viewport();
    float k = view.scale;
    int px = static_cast<int>(x * k), py = static_cast<int>(static_cast<float>(s->h) - view.bandHeight - y * k);
    if (px < 0 || py < 0 || px >= s->w || py >= s->h) return {};
    uint32_t v = static_cast<uint32_t*>(s->pixels)[py * (s->pitch / 4) + px];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

// Gives the app the real 1280 x 720 renderer, quiet, and the real text measurer, which the caller
// takes back (Label::setTextMeasurer(nullptr)) when it is done.
inline engine::SdlRenderer& useRealRenderer(HeadlessApp& app) {
    engine::Label::setTextMeasurer(std::make_shared<engine::TtfTextMeasurer>());
    auto owned = std::make_unique<engine::SdlRenderer>(1280, 720);
    engine::SdlRenderer& renderer = *owned;
    renderer.setLogger([](const std::string&) {});
    app.director().setRenderer(std::move(owned));
    return renderer;
}

// <build>/screenshots, made when it is missing.
inline std::string screenshotFolder() {
    std::string folder = std::string(REDOREV_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testsupport
