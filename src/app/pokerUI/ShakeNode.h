#pragma once
// An image that jitters in place while shaking, the same jitter as a shaking card face.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

class ShakeNode : public engine::Node {
public:
    explicit ShakeNode(const std::string& imageName);
    static std::shared_ptr<ShakeNode> create(const std::string& imageName) {
        return std::make_shared<ShakeNode>(imageName);
    }

    // Shaking again restarts the per-frame work.
    ShakeNode& shake();
    // Ends it and puts the image back at (0, 0).
    ShakeNode& stopShake();
    bool isShaking() const { return shaking_; }
    const engine::SpritePtr& getImage() const { return image_; }

private:
    engine::SpritePtr image_;
    bool shaking_ = false;
};

using ShakeNodePtr = std::shared_ptr<ShakeNode>;

}  // namespace rdv
