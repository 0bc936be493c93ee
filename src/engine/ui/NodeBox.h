#pragma once
// The box a node takes in its parent, for the widgets that lay nodes out side by side (list views,
// rich text): its content size times its scale, and the position that puts that box's lower left
// corner at a point whatever the node's anchor.
#include "engine/Node.h"

namespace engine {

inline Size scaledBoxSize(const Node& node) {
    Size s = node.getContentSize();
    return {s.width * node.getScaleX(), s.height * node.getScaleY()};
}

inline Vec2 positionForBoxCorner(const Node& node, Vec2 corner) {
    if (node.isIgnoreAnchorPointForPosition()) return corner;
    Size s = scaledBoxSize(node);
    Vec2 a = node.getAnchorPoint();
    return {corner.x + a.x * s.width, corner.y + a.y * s.height};
}

}  // namespace engine
