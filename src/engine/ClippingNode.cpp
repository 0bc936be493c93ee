/*
 * Brackets the drawing of a node's children between beginClip and endClip, with a separate stencil
 * node giving the shape. The stencil is held apart from the children, so enter, exit, cleanup and
 * visit are each passed on to it here.
 */
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create(const std::shared_ptr<Node>& stencil) {
    auto c = std::make_shared<ClippingNode>();
    c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(const std::shared_ptr<Node>& stencil) {
    // A stencil swapped while this node runs must exit before it is dropped and the new one must
    // enter; otherwise the later onEnter or onExit takes care of it.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
    markVisualDirty();
}

void ClippingNode::setInverted(bool inverted) {
    inverted_ = inverted;
    markVisualDirty();
}

void ClippingNode::setAlphaThreshold(float t) {
    alphaThreshold_ = t;
    markVisualDirty();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty,
                         const DrawState& parentState, bool parentCascadesOpacity, bool parentCascadesColor) {
    if (!isVisible()) return;
    // The stencil's transform is brought up to date under this node, then children draw inside it.
    AffineTransform world = parentWorld.concat(getNodeToParentTransform());
    if (stencil_) {
        // The stencil is visited only for its transform, so its drawing goes to a throwaway
        // renderer.
        NullRenderer none;
        stencil_->visit(none, world, true, parentState, false, false);
    }
    renderer.beginClip(*this, world);
    Node::visit(renderer, parentWorld, parentDirty, parentState, parentCascadesOpacity, parentCascadesColor);
    renderer.endClip(*this);
}

}  // namespace engine
