#pragma once
// Clips its children by the shape of a stencil node (a draw node's circle or polygon, a sprite's
// box): round avatars and the tips' bars rely on it.
#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ClippingNode() { setCustomVisit(true); }
    static std::shared_ptr<ClippingNode> create(const std::shared_ptr<Node>& stencil = nullptr);
    void setStencil(const std::shared_ptr<Node>& stencil);
    const std::shared_ptr<Node>& getStencil() const { return stencil_; }
    void setInverted(bool inverted);
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t);
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty, const DrawState& parentState,
               bool parentCascadesOpacity, bool parentCascadesColor) override;

private:
    std::shared_ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine
