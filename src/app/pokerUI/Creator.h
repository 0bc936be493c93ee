#pragma once
// `creator`: builds a node tree, and the sprite frames it needs, from the JSON file a scene editor
// exports. The file is a record with `version` (printed), `spriteFrames` (frames added to the
// engine's sprite-frame cache under their names) and `root`, a node description of `object_type`,
// `object` and `children`. Node kinds: "Scene" and "Node" (plain nodes), "Sprite", "Button",
// "Label", and "EditBox", "ScrollView", "Toggle", "ToggleGroup", "Slider" as plain placeholder
// nodes; any other kind prints "Unsupport node tpye:" and is left out. The file gives a child's
// position relative to its parent's anchor point; the child is moved by the parent's anchor point
// times the parent's content size, as the engine places children from the parent's bottom-left
// corner.
//
// What the engine has no switch for is not applied: `opacityModifyRGB` (pictures are drawn with
// straight alpha) and `globalZOrder` (drawing follows the tree). `rotationSkewX` and
// `rotationSkewY` turn the node; the engine has one rotation, so when the two differ the node takes
// `rotationSkewX`.
#include <memory>
#include <string>

#include "engine/Node.h"

namespace rdv::creator {

// Node descriptions nested deeper than this are not built (their parent is).
constexpr int MAX_DEPTH = 64;

// The root node, or null when the file does not read as a JSON record or its root is not built
// (the first case prints "==Fail to parse json from file:" and the file name).
std::shared_ptr<engine::Node> parseJson(const std::string& file);

}  // namespace rdv::creator
