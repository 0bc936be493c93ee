#pragma once
// What the scene graph asks of whatever draws it. The null renderer draws nothing (tests); the
// window renderer draws with SDL2. Each drawable node calls the one method for its kind.
#include "engine/Geometry.h"

namespace engine {

class Node;
class Sprite;
class Label;
class Scale9Sprite;
class DrawNode;
class ProgressTimer;
class LayerColor;
class ClippingNode;
struct DrawState;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // True when the last frame's picture is still on screen and can stand for an unchanged scene.
    virtual bool canReuseLastFrame() const { return true; }
    virtual void drawSprite(const Sprite&, const AffineTransform&, const DrawState&) {}
    virtual void drawLabel(const Label&, const AffineTransform&, const DrawState&) {}
    virtual void drawScale9(const Scale9Sprite&, const AffineTransform&, const DrawState&) {}
    virtual void drawDrawNode(const DrawNode&, const AffineTransform&, const DrawState&) {}
    virtual void drawProgressTimer(const ProgressTimer&, const AffineTransform&, const DrawState&) {}
    virtual void drawLayerColor(const LayerColor&, const AffineTransform&, const DrawState&) {}
    // Anything else that draws itself (particles, skeletons) goes through here.
    virtual void drawCustom(const Node&, const AffineTransform&, const DrawState&) {}
    // Children drawn between these two are clipped by the clipping node's stencil.
    virtual void beginClip(const ClippingNode&, const AffineTransform&) {}
    virtual void endClip(const ClippingNode&) {}
};

// Draws nothing; counts what it was asked, for tests and benchmarks.
class NullRenderer : public Renderer {
public:
    void beginFrame() override { ++frames; }
    void drawSprite(const Sprite&, const AffineTransform&, const DrawState&) override { ++drawCalls; }
    void drawLabel(const Label&, const AffineTransform&, const DrawState&) override { ++drawCalls; }
    void drawScale9(const Scale9Sprite&, const AffineTransform&, const DrawState&) override { ++drawCalls; }
    void drawDrawNode(const DrawNode&, const AffineTransform&, const DrawState&) override { ++drawCalls; }
    void drawProgressTimer(const ProgressTimer&, const AffineTransform&, const DrawState&) override { ++drawCalls; }
    void drawLayerColor(const LayerColor&, const AffineTransform&, const DrawState&) override { ++drawCalls; }
    void drawCustom(const Node&, const AffineTransform&, const DrawState&) override { ++drawCalls; }
    unsigned long frames = 0;
    unsigned long drawCalls = 0;
};

}  // namespace engine
