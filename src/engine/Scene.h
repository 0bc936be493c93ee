#pragma once
#include "engine/Node.h"

namespace engine {

// The root of a screen: as large as the design area, placed at the origin.
class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
};

// A full-screen container.
class Layer : public Node {
public:
    Layer();
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
};

}  // namespace engine
