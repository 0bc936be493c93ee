/*
 * Builds an avatar from four child nodes: a blank background, the picture inside a round clipper,
 * an optional frame and a mask. The constructor and setTexture both scale the picture first, then
 * call clipPicture and addFrameAndMask. setTexture drops and rebuilds all but the background, so
 * pointers taken earlier from getClipper, getFrame or getMask no longer name the node's parts
 * afterwards. The frame and mask switches are kept as flags, which is how they survive a rebuild.
 */
#include "app/pokerUI/HeaderNode.h"

#include <algorithm>
#include <cmath>

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "engine/DrawNode.h"

namespace rdv {

namespace {
// The explicit order keeps the stacking right when setTexture adds new parts after the background.
constexpr int BACKGROUND_Z = -1;
constexpr int PICTURE_Z = 0;
constexpr int FRAME_Z = 1;
constexpr int MASK_Z = 2;
}  // namespace

HeaderNode::HeaderNode(engine::SpritePtr picture, std::optional<std::string> framePath, float width, float height)
    : width_(width), height_(height), framePath_(std::move(framePath)) {
    if (!picture) picture = getDefaultSprite();
    engine::Size own = picture->getContentSize();
    float shorter = std::min(own.width, own.height);
    float box = std::min(width_, height_);
    // The shorter side is made to fill the box: a 200 x 100 picture in an 80 x 80 box gets 0.8 and
    // shows as 160 x 80, the excess width being clipped. A picture without size keeps its scale,
    // as there is nothing to divide by.
    if (shorter > 0) picture->setScale(box / shorter);
    clipPicture(picture);
    addFrameAndMask();

    bg_ = engine::Scale9Sprite::create(std::string(qz().Res.Common_Blank));
    bg_->setContentSize({width_, box});
    bg_->setScale(width_ / box);
    addChild(bg_, BACKGROUND_Z);
}

std::string HeaderNode::defaultPicturePath(int gender) {
    return std::string(gender == PlayerManager::SEX_BOY ? qz().Res.Common_default_man : qz().Res.Common_default_woman);
}

engine::SpritePtr HeaderNode::getDefaultSprite() {
    return engine::Sprite::create(defaultPicturePath(qz().PlayerManager->getGender()));
}

void HeaderNode::clipPicture(const engine::SpritePtr& picture) {
    // The circle is the box's shorter side across, in the space of the picture as now scaled. (Sizing
    // it by the picture's own side as well would enlarge a small picture a second time.)
    float box = std::min(width_, height_);
    // Rounded down to a whole unit: a box of 75 gives 37, not 37.5.
    clipRadius_ = std::floor(box / 2);
    auto circle = engine::DrawNode::create();
    circle->drawSolidCircle({0, 0}, clipRadius_, engine::Color4F(1, 1, 1, 1));
    clipper_ = engine::ClippingNode::create(circle);
    clipper_->setPosition(0, 0);
    // A picture still attached elsewhere must leave that parent before the clipper can take it.
    if (picture->getParent()) picture->removeFromParent();
    picture->setPosition(0, 0);
    clipper_->addChild(picture);
    // Stretches the circle to the node's real shape: at 120 x 80 the box is 80 and the scale (1.5,
    // 1), so an ellipse shows. Both sides must be above zero, since box divides here.
    clipper_->setScale(width_ / box, height_ / box);
    picture_ = picture;
    addChild(clipper_, PICTURE_Z);
}

void HeaderNode::addFrameAndMask() {
    if (framePath_) {
        frame_ = engine::Sprite::create(*framePath_);
        frame_->setPosition(0, 0);
        // Takes the stored flag, so a frame hidden before setTexture stays hidden on the new
        // sprite; the mask does the same with dark_.
        frame_->setVisible(frameShown_);
        addChild(frame_, FRAME_Z);
    }
    mask_ = engine::Sprite::create(std::string(qz().Res.Common_head_mask));
    mask_->setPosition(0, 0);
    mask_->setVisible(dark_);
    addChild(mask_, MASK_Z);
}

void HeaderNode::setTexture(const engine::SpritePtr& picture) {
    if (!picture) return;
    // frame_ is null when no frame path was given, hence the check.
    for (auto* part : {static_cast<engine::Node*>(clipper_.get()), static_cast<engine::Node*>(frame_.get()),
                       static_cast<engine::Node*>(mask_.get())})
        if (part) removeChild(part);
    clipper_.reset();
    frame_.reset();
    mask_.reset();

    // Measured as it is shown now, then given the scale that makes that size cover the box.
    engine::Size own = picture->getContentSize();
    float shownWidth = own.width * picture->getScaleX(), shownHeight = own.height * picture->getScaleY();
    // The larger ratio covers both sides: an unscaled 100 x 200 picture for 80 x 80 has ratios 0.8
    // and 0.4 and takes 0.8.
    if (shownWidth > 0 && shownHeight > 0) picture->setScale(std::max(width_ / shownWidth, height_ / shownHeight));
    clipPicture(picture);
    addFrameAndMask();
}

void HeaderNode::setDark() {
    dark_ = true;
    if (mask_) mask_->setVisible(true);
}

void HeaderNode::setBright() {
    dark_ = false;
    if (mask_) mask_->setVisible(false);
}

void HeaderNode::showFrame() {
    frameShown_ = true;
    if (frame_) frame_->setVisible(true);
}

void HeaderNode::hideFrame() {
    frameShown_ = false;
    if (frame_) frame_->setVisible(false);
}

}  // namespace rdv
