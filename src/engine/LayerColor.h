#pragma once
// A filled rectangle, full screen unless sized otherwise (the popup dimmer, backgrounds).
#include "engine/Scene.h"

namespace engine {

class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(const Color4B& color = {0, 0, 0, 0});
    static std::shared_ptr<LayerColor> create(const Color4B& color, float width, float height);
    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;
};

using LayerColorPtr = std::shared_ptr<LayerColor>;

}  // namespace engine
