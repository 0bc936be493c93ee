/*
 * Draws scene nodes in software onto one ARGB surface through SDL's renderer and hands the
 * finished surface to a presenter. A frame runs from beginFrame through the draw methods to
 * endFrame; the background clear is put off until something is drawn, so code that touches the
 * canvas settles it first. Sprites, labels, particles and skeleton parts end in drawTextureRegion,
 * which picks a route by the shape they land on, while polygons and strokes go through
 * fillTriangles. Shaped clips and direct blends work on the canvas itself, so they flush SDL's
 * queue beforehand. Uploads, label rasters, turned copies and clip masks are cached, and a cached
 * texture is tied to the renderer that made it.
 */
#include "engine/render/SdlRenderer.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/render/PixelOps.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// What an uploaded picture keeps on its Texture: the plain and the grey upload.
struct TextureSlot {
    std::shared_ptr<GpuTexture> plain;
    // Set when the picture did not decode, so that textureFor gives up at once on later draws
    // instead of reading the file again in each frame.
    bool failed = false;
};

struct LabelSlot {
    std::shared_ptr<GpuTexture> tex;
    // The label's content version and the pixel scale the raster was made for. drawLabel compares
    // both with the current values and rasterizes again when either differs.
    uint64_t version = 0;
    float scale = 0;
    // Where the label's own box begins inside the raster, in pixels: outline or shadow may reach
    // past the box, so the two corners need not coincide.
    int boxX = 0, boxY = 0;
    // Nothing came out to draw, for instance from a text without a surface. It is remembered so
    // that such a label is not rasterized again until its content or the scale changes.
    bool empty = false;
};

SDL_FPoint fp(Vec2 v) { return {v.x, v.y}; }

// Equality within a thousandth, used on pixel distances and matrix entries. Rotations leave tiny
// residues such as 1e-6 where a zero is meant, and an exact test would send upright pictures down
// the slow turned route.
bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Source of the serials given to uploads and kept turns. It counts for the whole process and does
// not go back, so a cache key made from a serial cannot match a later texture that happens to
// reuse a freed address.
uint64_t g_uploads = 0;

// What the kept turned pictures may hold at most, in pixels (4 bytes each), and how many frames a
// turn not drawn is kept.
constexpr size_t kTurnedPixels = 2 * 1024 * 1024;
// Used for turns and clip masks alike. The sweep runs once in 60 frames, so an unused entry really
// lasts 121 to 180 frames: one last drawn at count 10 survives the sweep at 120 (110 frames old)
// and goes at 180 (170 frames old).
constexpr uint64_t kTurnedKeepFrames = 120;
// What the kept coverage masks of shaped clips may hold at most, in bytes (one a pixel).
constexpr size_t kMaskBytes = 4 * 1024 * 1024;
// The largest buffer of saved pixels that endClip keeps for reuse, counted in pixels: 1 MiB at
// four bytes each. The save of a whole 1280 x 720 frame, 921600 pixels, is well above it.
constexpr size_t kSpareUnderPixels = 256 * 1024;

bool allOpaque(SDL_Surface* argb) {
    // When the surface cannot be locked the answer is "not opaque", which costs speed and not
    // correctness: the picture is then blended instead of copied.
    if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        // ANDing a whole row leaves the top byte at FF exactly when each alpha in it is 255, so
        // the inner loop needs no branch. One pixel of alpha 254 turns the byte into FE and ends
        // the scan after that row.
        uint32_t all = 0xFF000000u;
        for (int x = 0; x < argb->w; ++x) all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    return opaque;
}

// Coverage (0..255) of the union of polygons over a box of pixels, four sub-rows a pixel with exact
// horizontal spans: smooth edges at a cost that grows with the rows, not with the area.
void coverage(const std::vector<std::vector<Vec2>>& shapes, const SDL_Rect& box, std::vector<uint8_t>& out) {
    // `out` holds one byte a pixel in rows of box.w. The shapes are in the same pixel space as the
    // box, and box.x and box.y are taken off while scanning.
    out.assign(static_cast<size_t>(box.w) * box.h, 0);
    std::vector<float> acc(box.w);
    std::vector<float> xs;
    constexpr int kSub = 4;
    for (const auto& poly : shapes) {
        if (poly.size() < 3) continue;
        for (int row = 0; row < box.h; ++row) {
            std::fill(acc.begin(), acc.end(), 0.f);
            bool any = false;
            for (int s = 0; s < kSub; ++s) {
                // Sampling sits at the middle of each quarter row: for pixel row 10 the lines are
                // 10.125, 10.375, 10.625 and 10.875.
                float y = box.y + row + (s + 0.5f) / kSub;
                xs.clear();
                for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                    Vec2 a = poly[j], b = poly[i];
                    // The half-open test counts a vertex shared by two edges once and skips
                    // horizontal edges, so the crossings come in pairs and the division by b.y -
                    // a.y cannot meet zero.
                    if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
                }
                std::sort(xs.begin(), xs.end());
                // Sorted crossings are taken two by two as entry and exit, which is the even-odd
                // rule inside one polygon. The span is then cut to the box, and one that falls
                // wholly outside it is dropped.
                for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                    float x0 = std::max(xs[k] - box.x, 0.f), x1 = std::min(xs[k + 1] - box.x, static_cast<float>(box.w));
                    if (x1 <= x0) continue;
                    any = true;
                    int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
                    // A span is shared out by the width it covers in each pixel. From 1.25 to 3.5,
                    // pixel 1 gains 0.75/4, pixel 2 gains 1/4 and pixel 3 gains 0.5/4; a span that
                    // stays inside one pixel adds its own width and stops here.
                    if (i0 == i1) {
                        acc[i0] += (x1 - x0) / kSub;
                        continue;
                    }
                    acc[i0] += (i0 + 1 - x0) / kSub;
                    for (int i = i0 + 1; i < i1; ++i) acc[i] += 1.f / kSub;
                    // When the span ends at the box's right edge, i1 equals box.w and would index
                    // one past the row; nothing of that pixel is covered, so it is skipped.
                    if (i1 < box.w) acc[i1] += (x1 - i1) / kSub;
                }
            }
            if (!any) continue;
            uint8_t* o = out.data() + static_cast<size_t>(row) * box.w;
            for (int i = 0; i < box.w; ++i) {
                auto v = static_cast<uint8_t>(std::lround(std::clamp(acc[i], 0.f, 1.f) * 255));
                // Polygons are joined by the larger coverage, not the sum, so overlapping shapes
                // do not exceed full coverage. Two shapes that each cover half a pixel leave it at
                // 128, wherever in the pixel their halves lie.
                o[i] = std::max(o[i], v);
            }
        }
    }
}

}  // namespace

GpuTexture::~GpuTexture() {
    // A renderer already gone has released its textures with itself.
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
}

// A clip in force: either the clip rectangle it replaced, or the pixels under a shaped stencil.
struct SdlRenderer::Clip {
    bool masked = false;
    // Whether a clip rectangle was in force before this clip. endClip needs it to choose between
    // restoring `previous` and switching clipping off.
    bool hadRect = false;
    SDL_Rect previous{};
    SDL_Rect box{};
    // Points into masks_ or unkeptMasks_ and so must stay valid until endClip. Null means that no
    // pixels were saved and ending the clip only restores the rectangle.
    const Mask* mask = nullptr;
    // The canvas pixels of `box` from before the children drew, in rows of box.w. Only the parts
    // outside a row's keepFrom..keepTo are filled; the middle holds leftovers and must not be
    // read.
    std::vector<uint32_t> under;
};

SdlRenderer::SdlRenderer(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      viewport_(Viewport::forFrame({static_cast<float>(width_), static_cast<float>(height_)})),
      scale_(viewport_.scale) {
    // SDL's software renderer draws straight into this surface. Direct blending, shaped clips,
    // screenshots and the presenter all use the same memory, so the surface has to live as long as
    // the renderer.
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_) renderer_ = SDL_CreateSoftwareRenderer(canvas_);
    // On failure renderer_ stays null and the object remains usable: the frame and draw methods
    // test it and return without drawing.
    if (!renderer_) {
        std::fprintf(stderr, "render: cannot make the software renderer: %s\n", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
}

SdlRenderer::~SdlRenderer() {
    // Textures still held by pictures and labels must not be released after the renderer.
    alive_.reset();
    names_.clear();
    turned_.clear();
    masks_.clear();
    dot_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
}

void SdlRenderer::logOnce(const std::string& line) {
    // insert reports whether the line was new, so a picture that fails in every frame is logged a
    // single time.
    if (!logged_.insert(line).second) return;
    if (log_) log_(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

AffineTransform SdlRenderer::toScreen(const AffineTransform& world) const {
    // Design units, y up, to pixels, y down, above the lower band when there is one.
    AffineTransform view{scale_, 0, 0, -scale_, 0, static_cast<float>(height_) - viewport_.bandHeight};
    return view.concat(world);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // SDL may still hold queued drawing, and the canvas is read directly. Call this after
    // endFrame: between beginFrame and the first drawing the canvas still holds the previous
    // frame, because the clear is only pending.
    SDL_RenderFlush(renderer_);
    // The frame is opaque: written without alpha, as a window's picture is.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(canvas_, SDL_PIXELFORMAT_RGB888, 0);
    bool ok = rgb && savePng(rgb, path);
    if (!ok) std::fprintf(stderr, "render: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    if (rgb) SDL_FreeSurface(rgb);
    return ok;
}

void SdlRenderer::beginFrame() {
    if (!renderer_) return;
    // Clips left open by an earlier frame are dropped here together with the masks that were made
    // for one frame. Those masks may go only now, since an open clip points at its mask.
    clips_.clear();
    unkeptMasks_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Cleared when the first thing is drawn, unless that is an opaque picture over the whole frame
    // (a screen's background), which would only paint over the clear.
    clearPending_ = true;
    // The bands stay clear: backdrops made larger than the design would spill into them.
    if (viewport_.fixedWidth) {
        // pixelRect gives the design area in pixels, which becomes the clip of the whole frame.
        // Nested clips intersect with it, and its presence also rules out skipping the clear, so
        // the bands are painted afresh.
        Rect r = viewport_.pixelRect(static_cast<float>(height_));
        SDL_Rect area{static_cast<int>(std::lround(r.origin.x)), static_cast<int>(std::lround(r.origin.y)),
                      static_cast<int>(std::lround(r.size.width)), static_cast<int>(std::lround(r.size.height))};
        SDL_RenderSetClipRect(renderer_, &area);
    }
}

void SdlRenderer::settleClear() {
    // Must run before the first write to the canvas in a frame, by SDL or directly. Later calls
    // return here at once, so drawing code can call it freely.
    if (!clearPending_) return;
    clearPending_ = false;
    Uint8 r, g, b, a;
    // The draw colour is saved and put back, because the clear can happen in the middle of a
    // caller's work. SDL_RenderClear ignores the clip rectangle, so a clear put off until a clip
    // is in force still reaches the whole frame.
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    // Covers a frame in which nothing was drawn, which would otherwise present the previous
    // picture again.
    settleClear();
    // The presenter is given the surface itself, so SDL's queue must be on it by then.
    SDL_RenderFlush(renderer_);
    ++stats_.frames;
    if (stats_.frames % 60 == 0) {
        // The sweeps run after the frame's drawing, when its clips have been ended and their masks
        // are no longer pointed at.
        forgetOldTurns();
        forgetOldMasks();
    }
    if (presenter_) presenter_(canvas_);
}

// ------------------------------------------------------------------ textures

std::shared_ptr<GpuTexture> SdlRenderer::adopt(SDL_Texture* t, int w, int h, bool opaque) {
    // From here the returned object owns the texture and destroys it with the last reference.
    // Blend and scale modes are state on the SDL texture, which later draws share, so a route that
    // changes the scale mode puts it back.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Frames other than 720 pixels high scale pictures; smooth them (unscaled copies are unaffected).
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto g = std::make_shared<GpuTexture>();
    g->texture = t;
    g->width = w;
    g->height = h;
    g->opaque = opaque;
    // The serial identifies this upload in turned-picture keys; the weak owner lets caches
    // recognise a texture that belongs to another or a gone renderer.
    g->serial = ++g_uploads;
    g->owner = alive_;
    return g;
}

std::shared_ptr<GpuTexture> SdlRenderer::upload(SDL_Surface* argb) {
    if (!argb || !renderer_) return nullptr;
    // Surfaces of another format are converted by SDL. They get no readable texels and count as
    // not opaque, so blendOnFrame declines them and SDL draws them.
    if (argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
        if (!t) return nullptr;
        return adopt(t, argb->w, argb->h, false);
    }
    // A texture whose texels stay where they can be read (see decodeIntoTexture).
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;
    }
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    // Copied row by row because the two pitches may differ: both can carry padding after the w * 4
    // bytes of pixels.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    SDL_UnlockTexture(t);
    auto g = adopt(t, argb->w, argb->h, allOpaque(argb));
    // Kept after the unlock on purpose: blendOnFrame reads these texels directly. This rests on
    // the renderer being the software one, where a streaming texture's memory is an ordinary
    // surface that stays put.
    g->texels = {static_cast<const uint32_t*>(pixels), pitch};
    return g;
}

std::shared_ptr<GpuTexture> SdlRenderer::decodeIntoTexture(const std::string& path, bool& isPng) {
    // The software renderer's texture is a surface of its own: the rows are decoded straight into
    // it, with no picture surface to fill, copy and free in between (a full-screen background is
    // 3.7 MB each way).
    SDL_Texture* made = nullptr;
    uint8_t* rows = nullptr;
    int width = 0, height = 0, rowBytes = 0;
    // Called back by the decoder once the size is known. It makes the texture, leaves it locked
    // and notes the rows for the opacity scan below; returning null makes the decoder give up.
    auto intoTexture = [&](int w, int h, int& pitch) -> uint8_t* {
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        if (!made || SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) return nullptr;
        rows = static_cast<uint8_t*>(pixels);
        width = w, height = h, rowBytes = pitch;
        return rows;
    };
    bool mayBeTransparent = true;
    const PngRead read = readPngInto(path, intoTexture, mayBeTransparent);
    // Tells textureFor what a null result means: a file that is not PNG may still be read by
    // another decoder, while a PNG that failed is not tried a second time.
    isPng = read != PngRead::NotPng;
    if (read != PngRead::Done) {
        // The target may have been made before decoding failed, so it is released here. For a file
        // that is not PNG it is still null.
        if (made) SDL_DestroyTexture(made);
        return nullptr;
    }
    // A file without alpha or a transparent colour is opaque throughout; one with them is looked at.
    bool opaque = true;
    // Scanned only when the file could hold transparency, and stopped at the first row with an
    // alpha below 255. A PNG that has an alpha channel but is solid throughout still ends up
    // opaque and takes the plain copy.
    for (int y = 0; y < height && opaque && mayBeTransparent; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rows + static_cast<size_t>(y) * rowBytes);
        uint32_t all = 0xFF000000u;
        for (int x = 0; x < width; ++x) all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    SDL_UnlockTexture(made);
    auto g = adopt(made, width, height, opaque);
    // The software renderer's streaming texture keeps its surface's memory for its whole life.
    g->texels = {reinterpret_cast<const uint32_t*>(rows), rowBytes};
    return g;
}

GpuTexture* SdlRenderer::textureFor(const Texture& texRef, bool gray) {
    // The uploads are kept on the picture, so a picture passed as const has its cache fields
    // filled here. The returned pointer is borrowed from that cache.
    auto& tex = const_cast<Texture&>(texRef);
    auto slot = std::static_pointer_cast<TextureSlot>(tex.rendererData);
    // A slot whose plain upload belongs to another renderer is replaced whole, and the grey one
    // goes with it; otherwise a texture of a destroyed renderer could be drawn.
    if (!slot || (slot->plain && slot->plain->owner.lock() != alive_)) {
        slot = std::make_shared<TextureSlot>();
        tex.rendererData = slot;
        tex.grayData.reset();
    }
    if (slot->failed) return nullptr;
    if (!gray && slot->plain) return slot->plain.get();
    if (gray && tex.grayData) return std::static_pointer_cast<GpuTexture>(tex.grayData).get();
    // The direct route serves the plain picture only. A grey copy needs the pixels on a surface
    // first, and so do formats other than PNG, which fall through to loadArgb.
    if (!gray && renderer_) {
        bool isPng = false;
        slot->plain = decodeIntoTexture(tex.getPath(), isPng);
        if (slot->plain) {
            ++stats_.uploads;
            return slot->plain.get();
        }
        if (isPng) {
            slot->failed = true;
            logOnce("picture does not decode: " + tex.getPath());
            return nullptr;
        }
    }
    SDL_Surface* argb = loadArgb(tex.getPath());
    if (!argb) {
        slot->failed = true;
        logOnce("picture does not decode: " + tex.getPath());
        return nullptr;
    }
    ++stats_.uploads;
    // When the first request is for grey, the plain upload is made from the same decode, so a
    // button that is enabled later does not read its file again.
    if (!slot->plain) slot->plain = upload(argb);
    if (gray) {
        SDL_Surface* g = grayCopy(argb);
        tex.grayData = upload(g);
        // The grey surface is only a source for the upload, which holds its own texels. Both
        // surfaces are freed before returning.
        if (g) SDL_FreeSurface(g);
    }
    SDL_FreeSurface(argb);
    if (gray) return std::static_pointer_cast<GpuTexture>(tex.grayData).get();
    return slot->plain.get();
}

// A soft round spot for particles without a usable picture, made on first use and then shared. It
// is white, so the colour modulation alone decides its tint.
GpuTexture* SdlRenderer::dotTexture() {
    if (dot_) return dot_.get();
    const int n = 32;
    SDL_Surface* s = makeArgbSurface(n, n);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f - n / 2.f) / (n / 2.f), dy = (y + 0.5f - n / 2.f) / (n / 2.f);
            float d = std::sqrt(dx * dx + dy * dy);
            // Opacity falls with the square of the distance left to the rim: at the centre it is
            // nearly full, halfway out it is 0.5 * 0.5 * 255 = 64, and beyond the radius the clamp
            // makes it 0, which leaves the corners clear.
            float a = std::clamp(1.f - d, 0.f, 1.f);
            auto alpha = static_cast<uint32_t>(std::lround(a * a * 255));
            px[y * (s->pitch / 4) + x] = (alpha << 24) | 0xFFFFFF;
        }
    dot_ = upload(s);
    SDL_FreeSurface(s);
    return dot_.get();
}

// ------------------------------------------------------------------ drawing primitives

void SdlRenderer::drawTextureRegion(GpuTexture& tex, const SDL_FRect& src, Vec2 topLeft, Vec2 right, Vec2 down,
                                    const AffineTransform& world, Color3B color, uint8_t alpha, SDL_BlendMode blend,
                                    Turning turning) {
    // The region's corner and its two edges are given in node space, y up; `src` is in texels, y
    // down. After the transform the edges `a` and `c` alone decide the route: upright copy, turned
    // or mirrored rectangle, or skewed triangles.
    if (!renderer_ || !tex.texture || alpha == 0 || src.w <= 0 || src.h <= 0) return;
    AffineTransform m = toScreen(world);
    Vec2 p0 = m.apply(topLeft);
    Vec2 p1 = m.apply(topLeft + right);
    Vec2 p2 = m.apply(topLeft + down);
    Vec2 a = p1 - p0, c = p2 - p0;
    // Colour and opacity are state on the SDL texture and stay from the last draw of the same
    // picture, so they are set again for each one.
    SDL_SetTextureColorMod(tex.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex.texture, alpha);
    SDL_Rect srcI{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                  static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    if (near(a.y, 0) && near(c.x, 0) && a.x > 0 && c.y > 0) {
        // Upright: a plain copy, on whole pixels so that unscaled pictures take the fast blit. An
        // opaque picture at full opacity covers what is under it: copied, not blended, which is
        // the same picture at a fraction of the cost (a full-screen background is most of a frame).
        int x0 = static_cast<int>(std::lround(p0.x)), y0 = static_cast<int>(std::lround(p0.y));
        int x1 = static_cast<int>(std::lround(p0.x + a.x)), y1 = static_cast<int>(std::lround(p0.y + c.y));
        // Less than a pixel wide or high after rounding: nothing to draw, and the pending clear
        // stays pending.
        if (x1 <= x0 || y1 <= y0) return;
        const bool covers = blend == SDL_BLENDMODE_BLEND && alpha == 255 && tex.opaque;
        SDL_SetTextureBlendMode(tex.texture, covers ? SDL_BLENDMODE_NONE : blend);
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        // The clear may be skipped only when this copy replaces each pixel of the frame: opaque,
        // no clip in force, and reaching all four edges. It has to be decided before settleClear,
        // which would otherwise clear first.
        if (covers && clearPending_ && !SDL_RenderIsClipEnabled(renderer_) && x0 <= 0 && y0 <= 0 && x1 >= width_ &&
            y1 >= height_)
            clearPending_ = false;
        settleClear();
        // A blended picture at its own size is blended straight onto the frame, four pixels at a
        // time (SDL's software blend takes one at a time).
        if (!covers && blend == SDL_BLENDMODE_BLEND && dst.w == srcI.w && dst.h == srcI.h &&
            blendOnFrame(tex, srcI, {static_cast<float>(x0), static_cast<float>(y0)},
                         {static_cast<float>(dst.w), 0}, {0, static_cast<float>(dst.h)}, color, alpha, blend)) {
            ++stats_.blits;
            return;
        }
        SDL_RenderCopy(renderer_, tex.texture, &srcI, &dst);
        ++stats_.blits;
        return;
    }
    float la = a.length(), lc = c.length();
    // An edge scaled down to nothing would divide by zero in the cosine below.
    if (la < 1e-4f || lc < 1e-4f) return;
    settleClear();
    // The cosine of the angle between the edges. Below 0.001 they are taken as perpendicular,
    // within about 0.06 degrees, and the faster rectangle route is used instead of triangles.
    float dot = (a.x * c.x + a.y * c.y) / (la * lc);
    if (std::fabs(dot) < 1e-3f) {
        // Turned, mirrored or both, but still a rectangle.
        float cross = a.x * c.y - a.y * c.x;
        double angle = std::atan2(a.y, a.x) * 180.0 / kPi;
        int flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        if (near(a.y, 0) && near(c.x, 0)) {
            // Mirrored but not turned: plain flips, no rotation pass.
            angle = 0;
            // Here each axis shows its own mirroring. With a = (-10, 0) and c = (0, 10), the
            // general rule would give 180 degrees plus a vertical flip; a horizontal flip alone is
            // the same picture without the rotation.
            flip = (a.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.y < 0 ? SDL_FLIP_VERTICAL : 0);
        }
        Vec2 centre = p0 + a * 0.5f + c * 0.5f;
        // SDL turns the rectangle about its middle, so the unturned box is laid around the centre
        // of the landing shape and not from p0.
        SDL_Rect dst{static_cast<int>(std::lround(centre.x - la / 2)), static_cast<int>(std::lround(centre.y - lc / 2)),
                     static_cast<int>(std::lround(la)), static_cast<int>(std::lround(lc))};
        if (dst.w <= 0 || dst.h <= 0) return;
        // Two ways round SDL's own turn: Kept reuses a finished turned copy and suits things that
        // stand still, Afresh blends straight onto the frame and suits moving parts. Either may
        // decline, and then SDL draws the turn below.
        if (turning == Turning::Kept && drawTurned(tex, srcI, dst, angle, flip, color, alpha, blend)) return;
        if (turning == Turning::Afresh && drawTurnedOnFrame(tex, srcI, p0, a, c, color, alpha, blend)) return;
        SDL_SetTextureColorMod(tex.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex.texture, alpha);
        SDL_SetTextureBlendMode(tex.texture, blend);
        // A turn of a moving part is sampled at the nearest texel: SDL's smoothed turn costs four
        // times as much, and a part that moves on next frame shows no stair on its edges.
        if (turning == Turning::Afresh) SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeNearest);
        SDL_RenderCopyEx(renderer_, tex.texture, &srcI, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The texture is shared with later upright or kept copies, so the smoothing set in adopt
        // is restored at once.
        if (turning == Turning::Afresh) SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
        ++stats_.blits;
        if (turning == Turning::Afresh) ++stats_.turnedDrawn;
        return;
    }
    // Skewed: two textured triangles.
    float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    SDL_Color col{color.r, color.g, color.b, alpha};
    // The fourth corner completes the parallelogram. The mapping is affine, so the two triangles,
    // which share the diagonal p1-p2, agree along it.
    Vec2 p3 = p1 + c;
    SDL_Vertex v[4] = {
        {fp(p0), col, {src.x / tw, src.y / th}},
        {fp(p1), col, {(src.x + src.w) / tw, src.y / th}},
        {fp(p2), col, {src.x / tw, (src.y + src.h) / th}},
        {fp(p3), col, {(src.x + src.w) / tw, (src.y + src.h) / th}},
    };
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    // Colour and opacity travel in the vertices here. If the modulation set above stayed on, both
    // would apply twice: an opacity of 128 would come out near 64.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    SDL_SetTextureBlendMode(tex.texture, blend);
    SDL_RenderGeometry(renderer_, tex.texture, v, 4, idx, 6);
    ++stats_.geometry;
}

bool SdlRenderer::drawTurnedOnFrame(GpuTexture& tex, const SDL_Rect& src, Vec2 p0, Vec2 right, Vec2 down,
                                     Color3B color, uint8_t alpha, SDL_BlendMode blend) {
    if (!blendOnFrame(tex, src, p0, right, down, color, alpha, blend)) return false;
    ++stats_.blits;
    ++stats_.turnedDrawn;
    return true;
}

bool SdlRenderer::blendOnFrame(GpuTexture& tex, const SDL_Rect& src, Vec2 p0, Vec2 right, Vec2 down, Color3B color,
                               uint8_t alpha, SDL_BlendMode blend) {
    // Returning false means nothing was drawn and the caller must use SDL. That happens when the
    // texels cannot be read directly or the blend mode is one that drawTurnedNearest does not
    // offer.
    if (!tex.texels.pixels || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD)) return false;
    // With another render target set, SDL's drawing goes there and not to canvas_, so writing onto
    // the frame would hit the wrong picture.
    if (SDL_GetRenderTarget(renderer_)) return false;
    // The texels are read without SDL's checks, so a region that reaches outside the picture is
    // left to SDL_RenderCopy, which clips it.
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tex.width || src.y + src.h > tex.height)
        return false;
    // What SDL still holds is drawn first: this writes onto the frame itself.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, width_, height_};
    // Direct writes bypass SDL's clip rectangle; it is passed along so that clipped children stay
    // inside.
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    drawTurnedNearest(canvas_, clip, tex.texels, src, p0, right, down, color, alpha,
                      blend == SDL_BLENDMODE_ADD ? TurnBlend::Add : TurnBlend::Over);
    return true;
}

bool SdlRenderer::TurnedKey::operator<(const TurnedKey& o) const {
    return std::tie(serial, sx, sy, sw, sh, w, h, angle, flip) <
           std::tie(o.serial, o.sx, o.sy, o.sw, o.sh, o.w, o.h, o.angle, o.flip);
}

bool SdlRenderer::drawTurned(GpuTexture& tex, const SDL_Rect& src, const SDL_Rect& dst, double angle, int flip,
                             Color3B color, uint8_t alpha, SDL_BlendMode blend) {
    // The angle is kept in hundredths of a degree, so 45.001 and 45.004 share one copy. Position,
    // colour, opacity and blend are left out of the key because they apply when the copy is drawn;
    // a fading or sliding item keeps its picture.
    const TurnedKey key{tex.serial, src.x, src.y, src.w, src.h, dst.w, dst.h, std::lround(angle * 100), flip};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        // First seen: drawn directly. A turn that changes every frame (a card flipping, a light
        // sweeping) never comes back, and is never kept.
        turned_.emplace(key, Turned{nullptr, 0, 0, stats_.frames});
        return false;
    }
    Turned& t = it->second;
    // A picture is worth making only when the same turn returns in a later frame. Several draws in
    // one frame, such as a row of equal icons, do not count as a return.
    const bool again = t.lastFrame != stats_.frames;
    t.lastFrame = stats_.frames;
    if (!t.picture) {
        if (!again) return false;
        // The box the turned picture covers, with a pixel to spare on each side for its smoothed edge.
        const double rad = angle * kPi / 180.0;
        const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        // A 100 x 51 box turned by 30 degrees spans 86.6 + 25.5 = 112.1, so 113 and 115 with the
        // spare pixels. 115 - 100 is odd, so the next step makes it 116, and the box sits exactly
        // 8 pixels in from the left.
        int bw = static_cast<int>(std::ceil(dst.w * c + dst.h * s)) + 2;
        int bh = static_cast<int>(std::ceil(dst.w * s + dst.h * c)) + 2;
        // The same parity as the destination, so that the turn's centre falls where it would.
        bw += (bw - dst.w) & 1;
        bh += (bh - dst.h) & 1;
        const size_t pixels = static_cast<size_t>(bw) * static_cast<size_t>(bh);
        // Over the budget the entry stays without a picture and the caller draws the turn
        // directly. It gets another chance once forgetOldTurns has released others.
        if (turnedPixels_ + pixels > kTurnedPixels) return false;
        SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
        if (!target) return false;
        Uint8 r, g, b, a;
        SDL_BlendMode drawBlend;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_GetRenderDrawBlendMode(renderer_, &drawBlend);
        // Drawing is diverted to the new texture, and everything from here to the reset of the
        // target must stay together: the draw colour and blend mode saved above are the caller's
        // and are put back after it.
        if (SDL_SetRenderTarget(renderer_, target) != 0) {
            SDL_DestroyTexture(target);
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The picture's own texels, uncoloured, copied as they are (blended onto the clear box they
        // would come out darkened by their own alpha); colour, opacity and blending are applied
        // when the kept picture is copied out.
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex.texture, 255);
        SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect inner{(bw - dst.w) / 2, (bh - dst.h) / 2, dst.w, dst.h};
        SDL_RenderCopyEx(renderer_, tex.texture, &src, &inner, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_RenderFlush(renderer_);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, drawBlend);
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        auto kept = std::make_shared<GpuTexture>();
        kept->texture = target;
        kept->width = bw;
        kept->height = bh;
        // A fresh serial, though the copy is found through turned_ by its key and not by this
        // number.
        kept->serial = ++g_uploads;
        kept->owner = alive_;
        t.picture = std::move(kept);
        // The unturned box's place inside the kept picture. It can be negative: a long, flat
        // picture turned by a quarter is narrower than its unturned box. Subtracting it from `dst`
        // puts the centre back where it belongs.
        t.offsetX = inner.x;
        t.offsetY = inner.y;
        turnedPixels_ += pixels;
        ++stats_.turnedMade;
    } else {
        ++stats_.turnedReused;
    }
    SDL_Texture* pic = t.picture->texture;
    SDL_SetTextureColorMod(pic, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(pic, alpha);
    SDL_SetTextureBlendMode(pic, blend);
    const SDL_Rect out{dst.x - t.offsetX, dst.y - t.offsetY, t.picture->width, t.picture->height};
    SDL_RenderCopy(renderer_, pic, nullptr, &out);
    ++stats_.blits;
    return true;
}

void SdlRenderer::forgetOldTurns() {
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (stats_.frames - it->second.lastFrame > kTurnedKeepFrames) {
            // An entry seen only once has no picture and took nothing from the pixel budget. Such
            // entries are swept too, or a picture that turns a little in each frame would make the
            // table grow without end.
            if (it->second.picture)
                turnedPixels_ -= static_cast<size_t>(it->second.picture->width) * static_cast<size_t>(it->second.picture->height);
            it = turned_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::fillTriangles(const std::vector<Vec2>& pts, const std::vector<int>& indices, Color4F color) {
    // The points are in screen pixels already, three indices to a triangle. Callers with too few
    // points or no usable edges pass empty lists, which end here.
    if (!renderer_ || pts.empty() || indices.empty() || color.a <= 0) return;
    settleClear();
    Color4B c = color.toColor4B();
    std::vector<SDL_Vertex> v(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) v[i] = {fp(pts[i]), {c.r, c.g, c.b, c.a}, {0, 0}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++stats_.geometry;
}

namespace {

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    // The shoelace sum, where the sign tells the winding. For (0,0), (2,0), (2,2) only the last
    // term counts, 2*2 - 2*0 = 4, so the area is 2. triangulate uses the sign so that either
    // winding works, since toScreen mirrors y.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += (p[j].x * p[i].y - p[i].x * p[j].y);
    return a / 2;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto cr = [](Vec2 o, Vec2 u, Vec2 w) { return (u.x - o.x) * (w.y - o.y) - (u.y - o.y) * (w.x - o.x); };
    float d1 = cr(a, b, p), d2 = cr(b, c, p), d3 = cr(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Outside means that the point lies to the left of one edge and to the right of another, which
    // holds for both windings. A point on an edge counts as inside and so prevents an ear there.
    return !(neg && pos);
}

// Triangles of a simple polygon: a fan when it is convex, ear clipping when it is not.
std::vector<int> triangulate(const std::vector<Vec2>& p) {
    std::vector<int> out;
    const int n = static_cast<int>(p.size());
    if (n < 3) return out;
    float area = signedArea(p);
    bool convex = true;
    for (int i = 0; i < n && convex; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A corner that turns against the polygon's own winding makes it concave. Points on a
        // straight line give 0 and do not, so they still take the cheap fan.
        if (cr * area < 0) convex = false;
    }
    if (convex) {
        for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
        return out;
    }
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    int guard = 0;
    // A pass either cuts one corner off or leaves through the break. For (0,0), (4,0), (1,1),
    // (0,4), corner 0 is refused because point 2 lies in its triangle, corner 1 is cut as {0, 1,
    // 2}, and the remaining {0, 2, 3} is added after the loop.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = p[ia], b = p[ib], c = p[ic];
            float cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            if (cr * area <= 0) continue;
            bool ear = true;
            for (int k : idx)
                if (k != ia && k != ib && k != ic && insideTriangle(p[k], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // No corner can be cut, as with points that have all fallen on one line. The triangles
        // found so far are returned.
        if (!clipped) break;
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

std::vector<Vec2> circlePoints(Vec2 c, float r, int segments) {
    std::vector<Vec2> pts(segments);
    for (int i = 0; i < segments; ++i) {
        // The first point is not repeated at the end; the stroke closes the ring itself when
        // `closed` is true.
        float t = 2 * kPi * i / segments;
        pts[i] = {c.x + r * std::cos(t), c.y + r * std::sin(t)};
    }
    return pts;
}

}  // namespace

void SdlRenderer::fillPolygonLocal(const std::vector<Vec2>& local, const AffineTransform& m, Color4F color) {
    std::vector<Vec2> pts(local.size());
    // Corners are transformed before triangulating, so the convexity and winding tests see the
    // shape as it lands on screen, mirrored or skewed.
    for (size_t i = 0; i < local.size(); ++i) pts[i] = m.apply(local[i]);
    fillTriangles(pts, triangulate(pts), color);
}

void SdlRenderer::strokeLocal(const std::vector<Vec2>& local, bool closed, float widthPx, const AffineTransform& m,
                              Color4F color) {
    if (local.size() < 2 || widthPx <= 0) return;
    std::vector<Vec2> pts;
    std::vector<int> idx;
    size_t edges = closed ? local.size() : local.size() - 1;
    for (size_t i = 0; i < edges; ++i) {
        Vec2 a = m.apply(local[i]), b = m.apply(local[(i + 1) % local.size()]);
        Vec2 d = b - a;
        float len = d.length();
        // A repeated point gives an edge without a direction; the normal below divides by its
        // length.
        if (len < 1e-4f) continue;
        // Half the width to either side, in pixels, whatever the transform's scale. An edge from
        // (0,0) to (10,0) with width 2 has the normal (0, 1) and becomes the box between y = -1
        // and y = 1.
        Vec2 nrm{-d.y / len * widthPx / 2, d.x / len * widthPx / 2};
        int base = static_cast<int>(pts.size());
        pts.insert(pts.end(), {a + nrm, b + nrm, b - nrm, a - nrm});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    fillTriangles(pts, idx, color);
}

// ------------------------------------------------------------------ placeholders

std::string SdlRenderer::shortName(const std::string& imageName) {
    std::string n = imageName;
    if (!n.empty() && n[0] == '#') n = n.substr(1);
    n = std::filesystem::path(n).filename().string();
    auto dot = n.rfind('.');
    // "#icons/star.png" becomes "star". A name that begins with its only dot is kept whole, since
    // cutting there would leave nothing.
    if (dot != std::string::npos && dot > 0) n = n.substr(0, dot);
    return n;
}

Color3B SdlRenderer::placeholderTint(const std::string& imageName) {
    uint32_t h = 2166136261u;  // FNV-1a: the same tint for the same name on every run
    for (unsigned char c : imageName) h = (h ^ c) * 16777619u;
    // The hue comes from the hash while saturation and brightness are fixed, so the channels stay
    // between about 98 and 179: names differ in hue but not in weight, and the light title with
    // its dark outline stays readable on all of them.
    float hue = static_cast<float>(h % 360), s = 0.45f, v = 0.7f;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.f, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) r = c, g = x;
    else if (hue < 120) r = x, g = c;
    else if (hue < 180) g = c, b = x;
    else if (hue < 240) g = x, b = c;
    else if (hue < 300) r = x, b = c;
    else r = c, b = x;
    auto to8 = [&](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
    return {to8(r), to8(g), to8(b)};
}

GpuTexture* SdlRenderer::nameTexture(const std::string& name) {
    auto it = names_.find(name);
    // A null entry counts as found: a name that could not be rendered is not tried again. The name
    // alone is enough as key because the style is fixed here and the scale belongs to the
    // renderer.
    if (it != names_.end()) return it->second.get();
    TextStyle style;
    style.fontSize = 14;
    TextLook look;
    look.outline = 1;
    look.outlineColor = {0, 0, 0, 200};
    TextRaster r = raster_.render(name, style, look, scale_);
    std::shared_ptr<GpuTexture> t;
    if (r.surface) {
        t = upload(r.surface);
        SDL_FreeSurface(r.surface);
    }
    names_[name] = t;
    return t.get();
}

void SdlRenderer::drawPlaceholder(const std::string& name, Size size, const AffineTransform& world,
                                  const DrawState& state) {
    if (size.width <= 0 || size.height <= 0 || state.opacity == 0) return;
    // The boxes below go straight to SDL and not through drawTextureRegion, so the pending clear
    // has to be settled first.
    settleClear();
    ++stats_.placeholders;
    Color3B tint = placeholderTint(name);
    float op = state.opacity / 255.f;
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<float>(a) * b / (255.f * 255.f); };
    Color4F fill{mul(tint.r, state.color.r), mul(tint.g, state.color.g), mul(tint.b, state.color.b), 0.85f * op};
    Color4F edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, op};
    AffineTransform m = toScreen(world);
    std::vector<Vec2> box{{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    // An upright box becomes a whole-pixel rectangle, rounded at both edges as upright pictures
    // are; the rest is drawn as a polygon with a stroke one pixel wide.
    if (near(m.b, 0) && near(m.c, 0) && m.a > 0 && m.d < 0) {
        Vec2 p0 = m.apply({0, size.height}), p1 = m.apply({size.width, 0});
        SDL_Rect r{static_cast<int>(std::lround(p0.x)), static_cast<int>(std::lround(p0.y)), 0, 0};
        r.w = static_cast<int>(std::lround(p1.x)) - r.x;
        r.h = static_cast<int>(std::lround(p1.y)) - r.y;
        Color4B f = fill.toColor4B(), e = edge.toColor4B();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, f.r, f.g, f.b, f.a);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawColor(renderer_, e.r, e.g, e.b, e.a);
        SDL_RenderDrawRect(renderer_, &r);
        stats_.geometry += 2;
    } else {
        fillPolygonLocal(box, m, fill);
        strokeLocal(box, true, 1, m, edge);
    }
    std::string title = shortName(name);
    GpuTexture* t = title.empty() ? nullptr : nameTexture(title);
    if (!t) return;
    // The title at its own size in the middle, shrunk to fit a smaller box.
    float w = t->width / scale_, h = t->height / scale_;
    // A title of 100 x 20 units in a 60 x 30 box is scaled by min(1, 58/100, 28/20) = 0.58. In a
    // box narrower than two units the factor turns negative, and the next test drops the title as
    // it drops one too small to read.
    float k = std::min({1.f, (size.width - 2) / w, (size.height - 2) / h});
    if (k <= 0.2f) return;
    Vec2 tl{(size.width - w * k) / 2, (size.height + h * k) / 2};
    drawTextureRegion(*t, {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)}, tl, {w * k, 0},
                      {0, -h * k}, world, {255, 255, 255}, state.opacity, SDL_BLENDMODE_BLEND);
}

// ------------------------------------------------------------------ sprites

// Draws `image` (a rectangle of the sprite's own picture, in its pixels, y down, before any sheet
// rotation) onto `dest` (a rectangle in the node's space, y up), with the sprite's flips.
void SdlRenderer::drawFramePart(GpuTexture& tex, const Sprite& sprite, const SDL_FRect& image, const SDL_FRect& dest,
                                const AffineTransform& world, Color3B color, uint8_t alpha, SDL_BlendMode blend) {
    if (image.w <= 0 || image.h <= 0 || dest.w <= 0 || dest.h <= 0) return;
    const Rect& rect = sprite.getTextureRect();
    const Size content = sprite.getContentSize();
    // Flips mirror within the content box, not within the picture. In a content width of 100, a
    // part from x 10 to 30 lands from 90 to 70, so the margins of a trimmed frame swap sides too.
    // The reversed edges make drawTextureRegion see a mirrored picture.
    auto flip = [&](Vec2 p) {
        if (sprite.isFlippedX()) p.x = content.width - p.x;
        if (sprite.isFlippedY()) p.y = content.height - p.y;
        return p;
    };
    Vec2 bl{dest.x, dest.y}, br{dest.x + dest.w, dest.y}, tl{dest.x, dest.y + dest.h}, tr{dest.x + dest.w, dest.y + dest.h};
    SDL_FRect src;
    Vec2 q0, q1, q2;  // where the source's top-left, top-right and bottom-left texels land
    if (!sprite.isTextureRectRotated()) {
        src = {rect.origin.x + image.x, rect.origin.y + image.y, image.w, image.h};
        q0 = flip(tl), q1 = flip(tr), q2 = flip(bl);
    } else {
        // Stored turned a quarter clockwise in the sheet.
        float rh = rect.size.height;
        // The picture's top row lies along the right side of its place in the sheet, and width and
        // height swap. With a rect at (100, 50) sized 40 x 20, the top-left part {0, 0, 10, 5} is
        // read from {115, 50, 5, 10}. The corners below undo the quarter turn.
        src = {rect.origin.x + rh - (image.y + image.h), rect.origin.y + image.x, image.h, image.w};
        q0 = flip(bl), q1 = flip(tl), q2 = flip(br);
    }
    drawTextureRegion(tex, src, q0, q1 - q0, q2 - q0, world, color, alpha, blend);
}

namespace {
// The part of the content box a sprite's picture covers (trimmed sheet frames sit inside it).
SDL_FRect pictureBox(const Sprite& s) {
    Size content = s.getContentSize();
    Size r = s.getTextureRect().size;
    Vec2 off = s.getSpriteFrame() ? s.getSpriteFrame()->offset : Vec2{};
    // Centred and then moved by the frame's offset: content 100 x 80, picture 60 x 40 and offset
    // (5, -3) give the box {25, 17, 60, 40}.
    return {(content.width - r.width) / 2 + off.x, (content.height - r.height) / 2 + off.y, r.width, r.height};
}
}  // namespace

void SdlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& world, const DrawState& state) {
    if (!renderer_ || state.opacity == 0) return;
    if (sprite.isPlaceholder()) {
        const std::string& name = sprite.getImageName();
        if (!name.empty() && name[0] == '#') logOnce("sheet frame not found, drawn as a placeholder: " + name.substr(1));
        drawPlaceholder(name, sprite.getContentSize(), world, state);
        return;
    }
    GpuTexture* tex = textureFor(*sprite.getTexture(), sprite.isGray());
    // A picture that does not decode still shows its place: the sprite falls back to the same
    // tinted box as one without a picture.
    if (!tex) {
        drawPlaceholder(sprite.getImageName(), sprite.getContentSize(), world, state);
        return;
    }
    Size r = sprite.getTextureRect().size;
    drawFramePart(*tex, sprite, {0, 0, r.width, r.height}, pictureBox(sprite), world, state.color, state.opacity,
                  sprite.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawScale9(const Scale9Sprite& s, const AffineTransform& world, const DrawState& state) {
    if (!renderer_ || state.opacity == 0) return;
    if (s.isPlaceholder()) {
        drawPlaceholder(s.getImageName(), s.getContentSize(), world, state);
        return;
    }
    GpuTexture* tex = textureFor(*s.getTexture(), s.isGray());
    if (!tex) {
        drawPlaceholder(s.getImageName(), s.getContentSize(), world, state);
        return;
    }
    Size img = s.getTextureRect().size;
    Size box = s.getContentSize();
    Rect in = s.getCapInsets();
    // The insets are cut to the picture, and the right and bottom borders are whatever remains, so
    // the three parts add up to the picture's size even with insets that are too large.
    float l = std::clamp(in.origin.x, 0.f, img.width), t = std::clamp(in.origin.y, 0.f, img.height);
    float cw = std::clamp(in.size.width, 0.f, img.width - l), ch = std::clamp(in.size.height, 0.f, img.height - t);
    float r = img.width - l - cw, b = img.height - t - ch;
    // Corners keep their size unless the box is smaller than the two of them together.
    float kx = (l + r) > box.width && (l + r) > 0 ? box.width / (l + r) : 1;
    float ky = (t + b) > box.height && (t + b) > 0 ? box.height / (t + b) : 1;
    float dl = l * kx, dr = r * kx, dt = t * ky, db = b * ky;
    float srcX[4] = {0, l, l + cw, img.width};
    float srcY[4] = {0, t, t + ch, img.height};  // picture rows, top down
    float dstX[4] = {0, dl, box.width - dr, box.width};
    float dstY[4] = {box.height, box.height - dt, db, 0};  // node space, same rows
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_FRect image{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            // dstY runs from the top down while node space runs up, so the lower edge of a row is
            // the next entry and the height is the difference the other way round.
            SDL_FRect dest{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]};
            drawFramePart(*tex, s, image, dest, world, state.color, state.opacity, SDL_BLENDMODE_BLEND);
        }
}

// ------------------------------------------------------------------ labels

void SdlRenderer::drawLabel(const Label& label, const AffineTransform& world, const DrawState& state) {
    if (!renderer_ || state.opacity == 0) return;
    auto slot = std::static_pointer_cast<LabelSlot>(label.rendererData);
    // The raster is made again when the text or look changed, when the scale changed, or when its
    // texture belongs to another renderer. Colour and opacity from `state` are not among these:
    // they apply at drawing time, so fading a label costs no new raster.
    bool stale = !slot || slot->version != label.getContentVersion() || slot->scale != scale_ ||
                 (slot->tex && slot->tex->owner.lock() != alive_);
    if (stale) {
        slot = std::make_shared<LabelSlot>();
        slot->version = label.getContentVersion();
        slot->scale = scale_;
        TextLook look;
        look.color = label.getTextColor();
        look.shadow = label.isShadowEnabled();
        look.shadowColor = label.getShadowColor();
        look.shadowOffset = label.getShadowOffset();
        look.outline = label.getOutlineSize();
        look.outlineColor = label.getOutlineColor();
        TextStyle style = label.getStyle();
        // A label without a wrap box is as wide as its text; its box is the measured one.
        TextRaster r = raster_.render(label.getString(), style, look, scale_);
        if (r.surface) {
            slot->tex = upload(r.surface);
            slot->boxX = r.boxX;
            slot->boxY = r.boxY;
            SDL_FreeSurface(r.surface);
        }
        slot->empty = !slot->tex;
        label.rendererData = slot;
        ++stats_.labelRasters;
    }
    if (slot->empty) return;
    GpuTexture& t = *slot->tex;
    // The raster is drawn at one pixel per pixel: its box's top left meets the content's.
    float k = 1 / scale_;
    Size content = label.getContentSize();
    // boxX and boxY are raster pixels, so they are divided by the scale to give node units. At
    // scale 1.5 a boxX of 3 moves the raster 2 units to the left of the content, which brings the
    // text box onto the content box.
    Vec2 tl{-slot->boxX * k, content.height + slot->boxY * k};
    drawTextureRegion(t, {0, 0, static_cast<float>(t.width), static_cast<float>(t.height)}, tl, {t.width * k, 0},
                      {0, -t.height * k}, world, state.color, state.opacity, SDL_BLENDMODE_BLEND);
}

// ------------------------------------------------------------------ shapes and layers

void SdlRenderer::drawLayerColor(const LayerColor& layer, const AffineTransform& world, const DrawState& state) {
    if (!renderer_) return;
    settleClear();
    Size s = layer.getContentSize();
    AffineTransform m = toScreen(world);
    // The fill takes colour and opacity from `state` and not from the layer itself.
    Color4F c{state.color.r / 255.f, state.color.g / 255.f, state.color.b / 255.f, state.opacity / 255.f};
    if (near(m.b, 0) && near(m.c, 0) && m.a > 0 && m.d < 0) {
        Vec2 p0 = m.apply({0, s.height}), p1 = m.apply({s.width, 0});
        SDL_Rect r{static_cast<int>(std::lround(p0.x)), static_cast<int>(std::lround(p0.y)), 0, 0};
        r.w = static_cast<int>(std::lround(p1.x)) - r.x;
        r.h = static_cast<int>(std::lround(p1.y)) - r.y;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, state.color.r, state.color.g, state.color.b, state.opacity);
        SDL_RenderFillRect(renderer_, &r);
        ++stats_.geometry;
        return;
    }
    fillPolygonLocal({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, m, c);
}

void SdlRenderer::drawDrawNode(const DrawNode& node, const AffineTransform& world, const DrawState& state) {
    if (!renderer_) return;
    AffineTransform m = toScreen(world);
    float op = state.opacity / 255.f;
    // The square root of the determinant, a mean scale when the axes differ: 2 across and 3 up
    // give 2.45. It turns radii and widths into pixels, because strokeLocal takes its width in
    // pixels.
    float pxPerUnit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    auto faded = [&](Color4F c) {
        c.a *= op;
        return c;
    };
    for (const auto& cmd : node.getCommands()) {
        switch (cmd.kind) {
            case DrawCommand::Kind::Dot:
            case DrawCommand::Kind::Circle: {
                // One segment for each pixel of radius, between 16 and 128: tiny dots stay round
                // and huge circles stay affordable. A radius of 40 at scale 1.5 gets 60.
                int seg = std::clamp(static_cast<int>(cmd.radius * pxPerUnit), 16, 128);
                auto pts = circlePoints(cmd.points[0], cmd.radius, seg);
                if (cmd.filled) fillPolygonLocal(pts, m, faded(cmd.fill));
                if (cmd.borderWidth > 0) strokeLocal(pts, true, cmd.borderWidth * pxPerUnit, m, faded(cmd.border));
                break;
            }
            case DrawCommand::Kind::Polygon:
                if (cmd.filled) fillPolygonLocal(cmd.points, m, faded(cmd.fill));
                if (cmd.borderWidth > 0) strokeLocal(cmd.points, true, cmd.borderWidth * pxPerUnit, m, faded(cmd.border));
                break;
            case DrawCommand::Kind::Line:
                strokeLocal(cmd.points, false, 1, m, faded(cmd.fill));
                break;
            case DrawCommand::Kind::Segment:
                // A segment's radius is half its thickness; it is kept at least one pixel wide so
                // that it does not vanish at a small scale.
                strokeLocal(cmd.points, false, std::max(1.f, 2 * cmd.radius * pxPerUnit), m, faded(cmd.fill));
                break;
        }
    }
}

void SdlRenderer::drawProgressTimer(const ProgressTimer& p, const AffineTransform& world, const DrawState& state) {
    if (!renderer_ || state.opacity == 0 || !p.getSprite()) return;
    const Sprite& sprite = *p.getSprite();
    Size size = p.getContentSize();
    float alpha = p.getPercentage() / 100.f;
    GpuTexture* tex = sprite.isPlaceholder() ? nullptr : textureFor(*sprite.getTexture(), sprite.isGray());
    Color3B tint = placeholderTint(sprite.getImageName());
    Color4F fill{tint.r / 255.f, tint.g / 255.f, tint.b / 255.f, 0.85f * state.opacity / 255.f};
    AffineTransform m = toScreen(world);
    if (p.getType() == ProgressTimer::Type::BAR) {
        Vec2 mid = p.getMidpoint(), rate = p.getBarChangeRate();
        // An axis with rate 1 shrinks to the percentage and one with rate 0 stays full. With
        // midpoint (0, 0.5), rate (1, 0) and 25 percent, the extent is (0.25, 1) and the shown
        // part runs from (0, 0) to (0.25, 1): the bar fills from the left.
        Vec2 extent{1 - rate.x + rate.x * alpha, 1 - rate.y + rate.y * alpha};
        Vec2 lo{mid.x - mid.x * extent.x, mid.y - mid.y * extent.y};
        Vec2 hi{mid.x + (1 - mid.x) * extent.x, mid.y + (1 - mid.y) * extent.y};
        if (!tex) {
            fillPolygonLocal({{lo.x * size.width, lo.y * size.height}, {hi.x * size.width, lo.y * size.height},
                              {hi.x * size.width, hi.y * size.height}, {lo.x * size.width, hi.y * size.height}},
                             m, fill);
            return;
        }
        Size img = sprite.getTextureRect().size;
        // The same fractions cut the picture and the box, so the picture is uncovered and not
        // squeezed. Picture rows count downward, hence 1 - hi.y for the top.
        SDL_FRect image{lo.x * img.width, (1 - hi.y) * img.height, (hi.x - lo.x) * img.width, (hi.y - lo.y) * img.height};
        SDL_FRect dest{lo.x * size.width, lo.y * size.height, (hi.x - lo.x) * size.width, (hi.y - lo.y) * size.height};
        drawFramePart(*tex, sprite, image, dest, world, state.color, state.opacity, SDL_BLENDMODE_BLEND);
        return;
    }
    // Radial: a sweep from twelve o'clock, clockwise (anticlockwise when reversed), around the
    // midpoint, cut to the sprite's box. Points in 0..1 of the box.
    Vec2 c = p.getMidpoint();
    float theta = alpha * 2 * kPi;
    float sx = p.isReverseDirection() ? -1.f : 1.f;
    auto angleOf = [&](Vec2 q) {
        // x and y are swapped against the usual order, so 0 points up and angles grow clockwise;
        // `sx` mirrors them for the reverse direction. Negative results are moved into 0..2 pi to
        // compare with theta.
        float a = std::atan2(sx * (q.x - c.x), q.y - c.y);
        return a < 0 ? a + 2 * kPi : a;
    };
    std::vector<Vec2> poly{c, {c.x, 1}};
    // Listed in the order the sweep meets them, which keeps the polygon's outline in order and
    // lets a fan around the midpoint fill it.
    std::vector<Vec2> corners = p.isReverseDirection() ? std::vector<Vec2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}
                                                       : std::vector<Vec2>{{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (auto q : corners)
        if (angleOf(q) < theta) poly.push_back(q);
    Vec2 dir{sx * std::sin(theta), std::cos(theta)};
    float tHit = 1e9f;
    // Keeps the nearest point ahead where the sweep's ray meets a side of the box. The ray also
    // crosses the extended lines of other sides, and those points are refused for lying outside
    // 0..1, with a little room for rounding.
    auto consider = [&](float t) {
        if (t > 1e-6f && t < tHit) {
            Vec2 q = c + dir * t;
            if (q.x >= -1e-4f && q.x <= 1 + 1e-4f && q.y >= -1e-4f && q.y <= 1 + 1e-4f) tHit = t;
        }
    };
    if (std::fabs(dir.x) > 1e-6f) consider((0 - c.x) / dir.x), consider((1 - c.x) / dir.x);
    if (std::fabs(dir.y) > 1e-6f) consider((0 - c.y) / dir.y), consider((1 - c.y) / dir.y);
    // A full sweep closes on its starting point. At 25 percent around the middle, the corner (1,1)
    // at 45 degrees is included, the ray points right and hits (1, 0.5), and the polygon is the
    // top-right quarter of the box.
    if (alpha >= 1) poly.push_back({c.x, 1});
    else if (tHit < 1e9f) poly.push_back(c + dir * tHit);
    std::vector<Vec2> screen(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) screen[i] = m.apply({poly[i].x * size.width, poly[i].y * size.height});
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    if (!tex) {
        fillTriangles(screen, idx, fill);
        return;
    }
    const Rect& rect = sprite.getTextureRect();
    std::vector<SDL_Vertex> v(poly.size());
    SDL_Color col{state.color.r, state.color.g, state.color.b, state.opacity};
    for (size_t i = 0; i < poly.size(); ++i) {
        float u, w;
        if (!sprite.isTextureRectRotated()) {
            u = rect.origin.x + poly[i].x * rect.size.width;
            w = rect.origin.y + (1 - poly[i].y) * rect.size.height;
        } else {
            // Texels of a turned sheet frame: the picture's height runs along the sheet's x and
            // its width along y, the same layout that drawFramePart reads.
            u = rect.origin.x + poly[i].y * rect.size.height;
            w = rect.origin.y + poly[i].x * rect.size.width;
        }
        v[i] = {fp(screen[i]), col, {u / tex->width, w / tex->height}};
    }
    // As with skewed pictures, the vertices carry colour and opacity, so the texture's own
    // modulation must be neutral.
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->texture, 255);
    SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
    settleClear();
    SDL_RenderGeometry(renderer_, tex->texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++stats_.geometry;
}

// ------------------------------------------------------------------ custom nodes

void SdlRenderer::drawParticles(const ParticleSystem& ps, const AffineTransform& world, const DrawState& state) {
    if (ps.getParticles().empty()) return;
    GpuTexture* tex = nullptr;
    const auto& def = ps.getDefinition();
    if (!def.texturePath.empty()) {
        auto t = Director::getInstance()->getTextureCache().addImage(def.texturePath);
        if (t) tex = textureFor(*t);
    }
    // The soft dot stands in both when no picture is named and when the named one does not load or
    // decode.
    if (!tex) tex = dotTexture();
    if (!tex) return;
    SDL_FRect src{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    SDL_BlendMode blend = def.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    for (const auto& p : ps.getParticles()) {
        if (p.size <= 0.5f) continue;
        Color4B c = p.color.toColor4B();
        auto a = static_cast<uint8_t>(c.a * state.opacity / 255);
        // A square of the particle's size around its position, turned by its spin (clockwise).
        float rad = -p.rotation * kPi / 180;
        Vec2 right{std::cos(rad) * p.size, std::sin(rad) * p.size};
        Vec2 down{std::sin(rad) * p.size, -std::cos(rad) * p.size};
        Vec2 tl = p.pos - right * 0.5f - down * 0.5f;
        drawTextureRegion(*tex, src, tl, right, down, world, {c.r, c.g, c.b}, a, blend, Turning::Afresh);
    }
}

void SdlRenderer::drawCustom(const Node& node, const AffineTransform& world, const DrawState& state) {
    if (!renderer_) return;
    if (auto* ps = dynamic_cast<const ParticleSystem*>(&node)) {
        drawParticles(*ps, world, state);
        return;
    }
    if (auto* sk = dynamic_cast<const SkeletonAnimation*>(&node)) {
        // False means that the skeleton could not be drawn, and a placeholder of its size is put
        // at its origin, titled with the running animation or else the armature's name.
        if (drawSkeleton(*sk, world, state)) return;
        const SkeletonData& d = sk->getData();
        AffineTransform at = world.concat(AffineTransform{1, 0, 0, 1, d.origin.x, d.origin.y});
        std::string title = sk->getCurrentAnimation().empty() ? d.armatureName : sk->getCurrentAnimation();
        drawPlaceholder(title, d.size, at, state);
    }
}

bool SdlRenderer::drawSkeleton(const SkeletonAnimation& sk, const AffineTransform& world, const DrawState& state) {
    const SkeletonData& d = sk.getData();
    if (!d.drawable) return false;
    auto page = Director::getInstance()->getTextureCache().addImage(d.atlasPage);
    GpuTexture* tex = page ? textureFor(*page) : nullptr;
    if (!tex) return false;
    // Invisible still counts as drawn: returning false would make drawCustom fall back to the
    // placeholder.
    if (state.opacity == 0) return true;
    std::vector<AffineTransform> bones = sk.pose();
    for (const auto& slot : d.slots) {
        const Rect& r = d.regions.at(slot.region);
        float w = r.size.width, h = r.size.height;
        // Read from right to left: the slot's own placing, then its bone's pose, then the node's
        // transform. The slots are painted in list order, so later parts cover earlier ones.
        AffineTransform at = world.concat(bones[static_cast<size_t>(slot.bone)]).concat(slot.display.toAffine());
        // The region centred on its bone, its top row up.
        drawTextureRegion(*tex, {r.origin.x, r.origin.y, w, h}, {-w / 2, h / 2}, {w, 0}, {0, -h}, at, state.color,
                          state.opacity, SDL_BLENDMODE_BLEND, Turning::Afresh);
    }
    return true;
}

// ------------------------------------------------------------------ clipping

namespace {

bool isUprightRect(const std::vector<Vec2>& p, SDL_Rect& r) {
    if (p.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % 4];
        // Each side must run along an axis. The corners may start anywhere and wind either way,
        // since the box is taken from their extremes afterwards.
        if (!near(a.x, b.x) && !near(a.y, b.y)) return false;
    }
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    r = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    r.w = static_cast<int>(std::lround(x1)) - r.x;
    r.h = static_cast<int>(std::lround(y1)) - r.y;
    // Only whole-pixel edges are exact with a clip rectangle.
    return near(x0, std::round(x0)) && near(x1, std::round(x1)) && near(y0, std::round(y0)) && near(y1, std::round(y1));
}

}  // namespace

void SdlRenderer::beginClip(const ClippingNode& clip, const AffineTransform&) {
    Clip entry;
    if (!renderer_) {
        // An entry is pushed on each way out of this function, even without a renderer, so that
        // endClip pops the one that belongs to its own beginClip.
        clips_.push_back(std::move(entry));
        return;
    }
    // A shaped clip keeps the pixels under it: they must be the cleared ones.
    settleClear();
    entry.hadRect = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &entry.previous);
    SDL_Rect bounds = entry.hadRect ? entry.previous : SDL_Rect{0, 0, width_, height_};
    const auto& stencil = clip.getStencil();
    if (!stencil) {
        // Nothing to clip by: the children draw as they are.
        entry.previous = bounds;
        clips_.push_back(std::move(entry));
        return;
    }
    // The stencil is not drawn itself; its outline is placed by the world transform it last had,
    // so that transform must be up to date when the clip begins.
    AffineTransform m = toScreen(stencil->getLastWorldTransform());
    std::vector<std::vector<Vec2>> shapes;
    float pxPerUnit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    auto addLocal = [&](const std::vector<Vec2>& local) {
        std::vector<Vec2> s(local.size());
        for (size_t i = 0; i < local.size(); ++i) s[i] = m.apply(local[i]);
        shapes.push_back(std::move(s));
    };
    if (auto* dn = dynamic_cast<const DrawNode*>(stencil.get())) {
        for (const auto& cmd : dn->getCommands()) {
            // Only filled shapes clip. Lines, segments and borders in a stencil add nothing to it.
            if (!cmd.filled) continue;
            if (cmd.kind == DrawCommand::Kind::Circle || cmd.kind == DrawCommand::Kind::Dot)
                addLocal(circlePoints(cmd.points[0], cmd.radius, std::clamp(static_cast<int>(cmd.radius * pxPerUnit), 24, 256)));
            else if (cmd.kind == DrawCommand::Kind::Polygon && cmd.points.size() >= 3)
                addLocal(cmd.points);
        }
    } else {
        Size s = stencil->getContentSize();
        addLocal({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}});
    }
    SDL_Rect r;
    // The cheap route: one upright rectangle on whole pixels is handed to SDL and needs no saved
    // pixels. An inverted stencil keeps what lies outside the shape, which a single rectangle
    // cannot express.
    if (!clip.isInverted() && shapes.size() == 1 && isUprightRect(shapes[0], r)) {
        SDL_Rect inter;
        if (!SDL_IntersectRect(&r, &bounds, &inter)) inter = {0, 0, 0, 0};
        // An empty clip rectangle would mean no clipping at all: keep one pixel off screen instead.
        if (inter.w <= 0 || inter.h <= 0) inter = {-1, -1, 1, 1};
        SDL_RenderSetClipRect(renderer_, &inter);
        clips_.push_back(std::move(entry));
        return;
    }
    // A shaped stencil: remember what is under its box, let the children draw, blend at the end.
    SDL_Rect box = bounds;
    if (!clip.isInverted()) {
        // Starting values that any real point replaces. Without shapes the width comes out as
        // -2e9, which still fits an int; the intersection then reports nothing and the children
        // are hidden. An inverted stencil without shapes keeps the whole of `bounds`.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& s : shapes)
            for (auto q : s) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        // Rounded outward so that partly covered edge pixels belong to the box: 10.3 to 20.2
        // becomes 10 to 21, which is 11 pixels.
        SDL_Rect sb{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
        sb.w = static_cast<int>(std::ceil(x1)) - sb.x;
        sb.h = static_cast<int>(std::ceil(y1)) - sb.y;
        if (!SDL_IntersectRect(&sb, &bounds, &box)) box = {0, 0, 0, 0};
    }
    entry.masked = true;
    entry.box = box;
    ++stats_.maskedClips;
    if (box.w > 0 && box.h > 0) {
        entry.mask = &maskFor(box, std::move(shapes), clip.isInverted());
        // The copy below reads the canvas, so drawing still queued from before this clip has to
        // land first; otherwise endClip would put back a picture that lacks it.
        SDL_RenderFlush(renderer_);
        // Only what the children may change and the shape does not wholly keep is put back.
        if (!spareUnder_.empty()) {
            entry.under = std::move(spareUnder_.back());
            spareUnder_.pop_back();
        }
        entry.under.resize(static_cast<size_t>(box.w) * box.h);
        for (int y = 0; y < box.h; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas_->pixels) +
                                                                (box.y + y) * canvas_->pitch) + box.x;
            uint32_t* dst = entry.under.data() + static_cast<size_t>(y) * box.w;
            const Mask::Row& row = entry.mask->rows[static_cast<size_t>(y)];
            // Saves the row to the left and right of the run the shape keeps fully. endClip
            // restores with the same spans, so both must read them from the same mask.
            std::copy(src, src + row.keepFrom, dst);
            std::copy(src + row.keepTo, src + box.w, dst + row.keepTo);
        }
        // Children outside the box are dropped like those outside the shape.
        SDL_RenderSetClipRect(renderer_, &box);
    } else {
        SDL_Rect off{-1, -1, 1, 1};
        SDL_RenderSetClipRect(renderer_, &off);
    }
    clips_.push_back(std::move(entry));
}

void SdlRenderer::endClip(const ClippingNode&) {
    if (clips_.empty()) return;
    Clip entry = std::move(clips_.back());
    clips_.pop_back();
    if (!renderer_) return;
    if (entry.mask) {
        // The children's drawing may still be queued and must be on the canvas before it is mixed
        // with the saved pixels.
        SDL_RenderFlush(renderer_);
        const SDL_Rect& b = entry.box;
        const Mask& mask = *entry.mask;
        for (int y = 0; y < b.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas_->pixels) + (b.y + y) * canvas_->pitch) + b.x;
            const uint32_t* under = entry.under.data() + static_cast<size_t>(y) * b.w;
            const uint8_t* c = mask.coverage.data() + static_cast<size_t>(y) * b.w;
            const Mask::Row& span = mask.rows[static_cast<size_t>(y)];
            auto put = [&](int from, int to) {
                for (int x = from; x < to; ++x) {
                    const uint32_t k = c[x];
                    // Full coverage leaves what the children drew, and none brings back the old
                    // pixel exactly. These two cases handle the inside and outside of the shape
                    // without the mixing below.
                    if (k == 255) continue;
                    if (k == 0) {
                        row[x] = under[x];
                        continue;
                    }
                    uint32_t drawn = row[x], was = under[x], out = 0;
                    for (int sh = 0; sh < 32; sh += 8) {
                        uint32_t d = (drawn >> sh) & 0xFF, w = (was >> sh) & 0xFF;
                        // A weighted mean for each of the four channels, where 127 rounds to the
                        // nearest. Drawn 200 over an earlier 100 with coverage 64 gives (12800 +
                        // 19100 + 127) / 255 = 125.
                        out |= ((d * k + w * (255 - k) + 127) / 255) << sh;
                    }
                    row[x] = out;
                }
            };
            put(0, span.keepFrom);
            put(span.keepTo, b.w);
        }
        // A small buffer is kept for the next clip; a large one (an inverted stencil's whole screen)
        // is given back.
        if (entry.under.capacity() <= kSpareUnderPixels) spareUnder_.push_back(std::move(entry.under));
    }
    // The rectangle from before this clip comes back, so nested clips must end in the reverse
    // order of their beginning.
    if (entry.hadRect) SDL_RenderSetClipRect(renderer_, &entry.previous);
    else SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::MaskKey::operator<(const MaskKey& o) const {
    return std::tie(box.x, box.y, box.w, box.h, inverted, outline) <
           std::tie(o.box.x, o.box.y, o.box.w, o.box.h, o.inverted, o.outline);
}

const SdlRenderer::Mask& SdlRenderer::maskFor(const SDL_Rect& box, std::vector<std::vector<Vec2>> shapes, bool inverted) {
    MaskKey key{box, inverted, {}};
    for (const auto& shape : shapes) {
        // The point count goes in front of each shape so that the flat list stays unambiguous: a
        // triangle followed by a quad differs from a quad followed by a triangle. The points are
        // in screen pixels, so a stencil that moves needs a new mask.
        key.outline.push_back(static_cast<float>(shape.size()));
        for (Vec2 q : shape) key.outline.insert(key.outline.end(), {q.x, q.y});
    }
    auto it = masks_.find(key);
    if (it != masks_.end()) {
        it->second.lastFrame = stats_.frames;
        return it->second;
    }
    Mask mask;
    mask.lastFrame = stats_.frames;
    coverage(shapes, box, mask.coverage);
    if (inverted)
        for (auto& k : mask.coverage) k = static_cast<uint8_t>(255 - k);
    // Each row's longest run that the shape wholly keeps: nothing there is saved or put back.
    mask.rows.resize(static_cast<size_t>(box.h));
    for (int y = 0; y < box.h; ++y) {
        const uint8_t* c = mask.coverage.data() + static_cast<size_t>(y) * box.w;
        // A row with coverages 0, 128, 255, 255, 255, 40 gets {2, 5}: pixels 0, 1 and 5 are saved
        // and put back. Without a full pixel it stays {0, 0}, and the whole row is handled.
        Mask::Row best{0, 0};
        for (int x = 0; x < box.w;) {
            if (c[x] != 255) {
                ++x;
                continue;
            }
            int end = x;
            while (end < box.w && c[end] == 255) ++end;
            if (end - x > best.keepTo - best.keepFrom) best = {x, end};
            x = end;
        }
        mask.rows[static_cast<size_t>(y)] = best;
    }
    ++stats_.masksMade;
    const size_t bytes = mask.coverage.size();
    if (maskBytes_ + bytes > kMaskBytes) {
        // Over what is kept: this frame's mask only, made again next time.
        unkeptMasks_.push_back(std::move(mask));
        return unkeptMasks_.back();
    }
    maskBytes_ += bytes;
    return masks_.emplace(std::move(key), std::move(mask)).first->second;
}

void SdlRenderer::forgetOldMasks() {
    for (auto it = masks_.begin(); it != masks_.end();) {
        if (stats_.frames - it->second.lastFrame > kTurnedKeepFrames) {
            // The bytes go back to the budget before the entry is erased, so that maskFor can keep
            // new masks again.
            maskBytes_ -= it->second.coverage.size();
            it = masks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
