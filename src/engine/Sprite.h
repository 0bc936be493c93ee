#pragma once
// A picture from a file or from a sprite-sheet frame ("#name"). A picture that is neither shipped
// nor generated still makes a sprite: a placeholder of its expected size that the renderer draws as
// a tinted box with the name, never a crash.
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    // From an image name: "#frame" for a sheet frame, any other text for a file.
    static std::shared_ptr<Sprite> create(const std::string& imageName = "");
    static std::shared_ptr<Sprite> createWithSpriteFrame(const SpriteFramePtr& frame);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& tex);

    // Replaces the picture; returns false (and shows the placeholder) when it is not found.
    bool setImage(const std::string& imageName);
    void setSpriteFrame(const SpriteFramePtr& frame);
    bool setSpriteFrame(const std::string& frameName);
    void setTexture(const TexturePtr& tex);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    const TexturePtr& getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setTextureRect(const Rect& r);
    // The name it was made from ("#frame" or a path).
    const std::string& getImageName() const { return imageName_; }
    bool isPlaceholder() const { return !texture_; }

    void setFlippedX(bool f);
    void setFlippedY(bool f);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    // Drawn with the grey look of a disabled item.
    void setGray(bool g);
    bool isGray() const { return gray_; }
    // Additive blending (light effects).
    void setAdditive(bool a);
    bool isAdditive() const { return additive_; }

    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

    // The size a placeholder takes for a name that is not found (from the resource manifest).
    static void setExpectedSizeLookup(std::function<Size(const std::string&)> lookup);
    static Size expectedSizeFor(const std::string& imageName);

protected:
    std::string imageName_;
    SpriteFramePtr frame_;
    TexturePtr texture_;
    Rect rect_;
    bool rotated_ = false;
    bool flipX_ = false, flipY_ = false, gray_ = false, additive_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
