/*
 * Jitters a child image on every frame instead of moving the node itself, so the node's own
 * position stays with whoever placed it.
 */
#include "app/pokerUI/ShakeNode.h"

#include "app/pokerUI/Jitter.h"

namespace rdv {

ShakeNode::ShakeNode(const std::string& imageName) : image_(engine::Sprite::create(imageName)) {
    image_->setPosition(0, 0);
    addChild(image_);
}

ShakeNode& ShakeNode::shake() {
    shaking_ = true;
    scheduleUpdateWithCallback([this](float) { jitterStep(*image_); });
    return *this;
}

ShakeNode& ShakeNode::stopShake() {
    unscheduleUpdate();
    shaking_ = false;
    image_->setPosition(0, 0);
    return *this;
}

}  // namespace rdv
