#pragma once
// A player's avatar clipped to a circle, with an optional frame above it and a dark mask above
// both (hidden until setDark). Screens build it with a default or blank picture and hand it the
// downloaded avatar through setTexture when the picture cache delivers it.
#include <memory>
#include <optional>
#include <string>

#include "engine/ClippingNode.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

class HeaderNode : public engine::Node {
public:
    // An absent picture means the local user's default picture.
    HeaderNode(engine::SpritePtr picture, std::optional<std::string> framePath, float width, float height);
    static std::shared_ptr<HeaderNode> create(engine::SpritePtr picture, std::optional<std::string> framePath,
                                              float width, float height) {
        return std::make_shared<HeaderNode>(std::move(picture), std::move(framePath), width, height);
    }

    // Replaces the picture; its scale becomes the one that makes its shown size cover the box.
    void setTexture(const engine::SpritePtr& picture);
    void setDark();
    void setBright();
    void showFrame();
    void hideFrame();
    // The transparent background that keeps the node's size; the one part setTexture keeps.
    const engine::Scale9SpritePtr& getBgSprite() const { return bg_; }
    // A new default picture for the local user's gender.
    static engine::SpritePtr getDefaultSprite();
    // The man's default picture for SEX_BOY, the woman's for any other gender.
    static std::string defaultPicturePath(int gender);

    const engine::SpritePtr& getPicture() const { return picture_; }
    const std::shared_ptr<engine::ClippingNode>& getClipper() const { return clipper_; }
    const engine::SpritePtr& getFrame() const { return frame_; }
    const engine::SpritePtr& getMask() const { return mask_; }
    // The radius of the circle the picture is clipped to (before the group's scale).
    float getClipRadius() const { return clipRadius_; }

private:
    // Clips the picture, already scaled so that its shorter side is at least the box's, to a circle
    // of the box's shorter side.
    void clipPicture(const engine::SpritePtr& picture);
    void addFrameAndMask();

    float width_, height_;
    std::optional<std::string> framePath_;
    engine::SpritePtr picture_;
    std::shared_ptr<engine::ClippingNode> clipper_;
    engine::SpritePtr frame_;
    engine::SpritePtr mask_;
    engine::Scale9SpritePtr bg_;
    float clipRadius_ = 0;
    bool frameShown_ = true;
    bool dark_ = false;
};

using HeaderNodePtr = std::shared_ptr<HeaderNode>;

}  // namespace rdv
