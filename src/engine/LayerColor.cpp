/*
 * Builds solid rectangles by splitting a four-channel colour into node colour and opacity, and
 * hands visible ones to the renderer.
 */
#include "engine/LayerColor.h"

#include "engine/Renderer.h"

namespace engine {

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color) {
    auto l = std::make_shared<LayerColor>();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    return l;
}

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto l = create(color);
    l->setContentSize({width, height});
    return l;
}

void LayerColor::draw(Renderer& r, const AffineTransform& world, const DrawState& state) {
    // The opacity tested is the displayed one, so a parent's fade can skip it too.
    if (state.opacity > 0) r.drawLayerColor(*this, world, state);
}

}  // namespace engine
