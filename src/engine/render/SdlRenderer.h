#pragma once
// Draws the node tree with SDL2's software renderer into a surface of the frame's size. The same
// surface is what a window shows (the window copies it on present) and what a screenshot writes, so
// a run with a window and one without produce the same pixels.
//
// Pictures are decoded and uploaded on first draw and kept on their Texture; a picture or sheet
// frame that is not shipped is drawn as a placeholder: a box of its expected size, tinted by its
// name, with its short name inside. Labels are rasterised once per text or style change and kept on
// the label. Clipping by a rectangle uses the clip rectangle; any other stencil shape (circles,
// polygons, turned boxes, inverted stencils) keeps the pixels under it, lets the children draw, and
// then blends the children's pixels in only where the shape covers; the shape's coverage is worked
// out once and kept while the shape stands where it stood.
#include <SDL.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"
#include "engine/render/PixelOps.h"
#include "engine/SpriteFrame.h"
#include "engine/Viewport.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class Sprite;
class Texture;

// An uploaded texture, owned by whoever holds it; it knows its renderer so that it is released only
// while that renderer still exists.
struct GpuTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // Every texel is fully opaque: an upright copy at full opacity needs no blending.
    bool opaque = false;
    // Never the same for two uploads, so that a key made of it cannot name a later texture.
    uint64_t serial = 0;
    // The texels themselves (the software renderer's texture is a surface in memory), for what is
    // drawn straight onto the frame; empty for a texture drawn into (a kept turn).
    PixelView texels;
    std::weak_ptr<void> owner;
    ~GpuTexture();
};

class SdlRenderer : public Renderer {
public:
    struct Stats {
        unsigned long frames = 0;
        unsigned long blits = 0;          // texture copies
        unsigned long geometry = 0;       // triangle lists
        unsigned long labelRasters = 0;   // labels rasterised again
        unsigned long uploads = 0;        // pictures decoded and uploaded
        unsigned long placeholders = 0;   // placeholder boxes drawn
        unsigned long maskedClips = 0;    // clips by shape
        unsigned long masksMade = 0;      // coverage masks of clip shapes worked out
        unsigned long turnedMade = 0;     // turned pictures made and kept
        unsigned long turnedReused = 0;   // turned pictures drawn from what was kept
        unsigned long turnedDrawn = 0;    // regions turned afresh, never kept
    };

    SdlRenderer(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool isReady() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels of the last frame drawn (ARGB8888).
    SDL_Surface* surface() const { return canvas_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // Writes the last frame as a PNG. False (and logged) when it cannot.
    bool saveScreenshot(const std::string& path);
    // Called after every frame drawn with the finished picture (the window copies it).
    void setPresenter(std::function<void(SDL_Surface*)> present) { presenter_ = std::move(present); }
    void setClearColor(Color4B c) { clear_ = c; }
    // Where "picture drawn as a placeholder" lines go (stderr by default); each name once.
    void setLogger(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    const Stats& stats() const { return stats_; }
    // Pixels per design unit.
    float scale() const { return scale_; }
    // Where the design lies in the frame.
    const Viewport& viewport() const { return viewport_; }

    void beginFrame() override;
    void endFrame() override;
    bool canReuseLastFrame() const override { return true; }
    void drawSprite(const Sprite&, const AffineTransform&, const DrawState&) override;
    void drawLabel(const Label&, const AffineTransform&, const DrawState&) override;
    void drawScale9(const Scale9Sprite&, const AffineTransform&, const DrawState&) override;
    void drawDrawNode(const DrawNode&, const AffineTransform&, const DrawState&) override;
    void drawProgressTimer(const ProgressTimer&, const AffineTransform&, const DrawState&) override;
    void drawLayerColor(const LayerColor&, const AffineTransform&, const DrawState&) override;
    void drawCustom(const Node&, const AffineTransform&, const DrawState&) override;
    void beginClip(const ClippingNode&, const AffineTransform&) override;
    void endClip(const ClippingNode&) override;

    // ---- for nodes that draw themselves ----
    // The uploaded texture of a picture (its grey copy when asked); null when it does not decode.
    GpuTexture* textureFor(const Texture& tex, bool gray = false);
    // A placeholder box of `size` in the node's space, tinted and titled by `name`.
    void drawPlaceholder(const std::string& name, Size size, const AffineTransform& world, const DrawState& state);
    // How a region drawn turned reaches the screen. A turn that stays (a fanned card) is kept as it
    // came out and copied in the next frames. A turn that changes every frame (a skeleton's part, a
    // spinning particle) is never kept: it is drawn onto the frame afresh at each frame, at the
    // nearest texel, by the renderer's own loop. (SDL's software renderer turns a picture through
    // scratch surfaces of the turned box at every copy, and its smoothed turn costs about four
    // times the nearest one; textured triangles cost more than either, blending pixel by pixel
    // through its slowest path.)
    enum class Turning { Kept, Afresh };
    // A region of a texture (in texels) drawn onto a parallelogram in the node's space: `topLeft`
    // is where the region's top-left texel lands, `right` and `down` are its edges.
    void drawTextureRegion(GpuTexture& tex, const SDL_FRect& src, Vec2 topLeft, Vec2 right, Vec2 down,
                           const AffineTransform& world, Color3B color, uint8_t alpha, SDL_BlendMode blend,
                           Turning turning = Turning::Kept);
    // A soft round dot, for particles whose picture is missing.
    GpuTexture* dotTexture();

    // The short name a placeholder shows and its tint (the same on every run).
    static std::string shortName(const std::string& imageName);
    static Color3B placeholderTint(const std::string& imageName);

private:
    struct Clip;
    struct Part;
    // A picture drawn turned or mirrored, kept as it came out so that the next frames copy it
    // instead of turning it again (SDL turns a picture on the processor, through two scratch
    // surfaces, at every copy).
    struct TurnedKey {
        uint64_t serial;
        int sx, sy, sw, sh, w, h;
        long angle;  // hundredths of a degree
        int flip;
        bool operator<(const TurnedKey& o) const;
    };
    struct Turned {
        std::shared_ptr<GpuTexture> picture;  // null until the same turn came in a second frame
        int offsetX = 0, offsetY = 0;          // from the destination box to the picture's corner
        uint64_t lastFrame = 0;
    };
    // Draws a turned or mirrored copy through what is kept; false when it must be drawn directly.
    bool drawTurned(GpuTexture& tex, const SDL_Rect& src, const SDL_Rect& dst, double angle, int flip, Color3B color,
                    uint8_t alpha, SDL_BlendMode blend);
    void forgetOldTurns();
    // Clears the frame if beginFrame's clear is still pending.
    void settleClear();
    // Draws a turn that changes every frame straight onto the frame, at the nearest texel; false
    // when it must go through SDL (a blend it does not do, a texture it cannot read).
    bool drawTurnedOnFrame(GpuTexture& tex, const SDL_Rect& src, Vec2 p0, Vec2 right, Vec2 down, Color3B color,
                           uint8_t alpha, SDL_BlendMode blend);
    // A region drawn onto a parallelogram of the frame by the frame's own loop (see
    // drawTurnedNearest); false when SDL must draw it.
    bool blendOnFrame(GpuTexture& tex, const SDL_Rect& src, Vec2 p0, Vec2 right, Vec2 down, Color3B color,
                      uint8_t alpha, SDL_BlendMode blend);
    // The coverage of a clip's shapes over its box, worked out once for each shape and box and kept
    // while the clip is drawn (an avatar's circle stands still frame after frame).
    struct Mask {
        // Each row's longest run of wholly kept pixels, [keepFrom, keepTo): nothing to save or blend.
        struct Row {
            int keepFrom = 0, keepTo = 0;
        };
        std::vector<uint8_t> coverage;  // 0..255 a pixel of the box, inversion applied
        std::vector<Row> rows;
        uint64_t lastFrame = 0;
    };
    struct MaskKey {
        SDL_Rect box;
        bool inverted;
        std::vector<float> outline;  // each shape's point count, then its screen points
        bool operator<(const MaskKey& o) const;
    };
    const Mask& maskFor(const SDL_Rect& box, std::vector<std::vector<Vec2>> shapes, bool inverted);
    void forgetOldMasks();
    AffineTransform toScreen(const AffineTransform& world) const;
    std::shared_ptr<GpuTexture> upload(SDL_Surface* argb);
    std::shared_ptr<GpuTexture> adopt(SDL_Texture* t, int w, int h, bool opaque);
    // A PNG picture decoded into a new texture; null (with `isPng` telling why) when it is not one
    // or does not decode.
    std::shared_ptr<GpuTexture> decodeIntoTexture(const std::string& path, bool& isPng);
    void drawFramePart(GpuTexture& tex, const Sprite& sprite, const SDL_FRect& image, const SDL_FRect& dest,
                       const AffineTransform& world, Color3B color, uint8_t alpha, SDL_BlendMode blend);
    void fillTriangles(const std::vector<Vec2>& screenPoints, const std::vector<int>& indices, Color4F color);
    void fillPolygonLocal(const std::vector<Vec2>& local, const AffineTransform& m, Color4F color);
    void strokeLocal(const std::vector<Vec2>& local, bool closed, float widthPx, const AffineTransform& m, Color4F color);
    GpuTexture* nameTexture(const std::string& name);
    void logOnce(const std::string& line);
    void drawParticles(const class ParticleSystem& ps, const AffineTransform& world, const DrawState& state);
    // The regions of a posed skeleton on its bones; false when its data or page picture cannot be
    // drawn (the caller shows its placeholder).
    bool drawSkeleton(const class SkeletonAnimation& sk, const AffineTransform& world, const DrawState& state);

    int width_, height_;
    Viewport viewport_;
    float scale_;
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Color4B clear_{0, 0, 0, 255};
    bool clearPending_ = false;
    std::function<void(SDL_Surface*)> presenter_;
    std::function<void(const std::string&)> log_;
    std::unordered_set<std::string> logged_;
    std::unordered_map<std::string, std::shared_ptr<GpuTexture>> names_;
    std::map<TurnedKey, Turned> turned_;
    size_t turnedPixels_ = 0;
    std::shared_ptr<GpuTexture> dot_;
    std::vector<Clip> clips_;
    std::map<MaskKey, Mask> masks_;
    std::list<Mask> unkeptMasks_;  // made this frame beyond what is kept
    size_t maskBytes_ = 0;
    std::vector<std::vector<uint32_t>> spareUnder_;  // buffers of pixels under clips, reused
    TextLayout text_;
    TextRasterizer raster_{text_};
    Stats stats_;
};

}  // namespace engine
