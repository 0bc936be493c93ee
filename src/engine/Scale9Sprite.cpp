/*
 * Builds nine-slice pictures on top of the plain sprite and hands their drawing to the renderer.
 */
#include "engine/Scale9Sprite.h"

#include "engine/Renderer.h"

namespace engine {

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& imageName, const Rect& capInsets) {
    auto s = std::make_shared<Scale9Sprite>();
    s->setImage(imageName);
    // Taken right after the image is set, because a later setPreferredSize overwrites the content
    // size.
    s->originalSize_ = s->getContentSize();
    s->insets_ = capInsets;
    return s;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    insets_ = insets;
    markVisualDirty();
}

Rect Scale9Sprite::getCapInsets() const {
    // A 90 by 60 picture without insets gives (30, 20, 30, 20).
    if (insets_.size.width > 0 || insets_.size.height > 0) return insets_;
    Size o = originalSize_;
    return Rect(o.width / 3, o.height / 3, o.width / 3, o.height / 3);
}

void Scale9Sprite::draw(Renderer& r, const AffineTransform& world, const DrawState& state) { r.drawScale9(*this, world, state); }

}  // namespace engine
