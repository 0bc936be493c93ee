#pragma once
// A picture stretched by nine slices: corners kept, edges stretched one way, the centre both ways.
#include "engine/Sprite.h"

namespace engine {

class Scale9Sprite : public Sprite {
public:
    // capInsets in the picture's pixels; an empty rectangle means the middle third both ways.
    static std::shared_ptr<Scale9Sprite> create(const std::string& imageName, const Rect& capInsets = {});
    void setCapInsets(const Rect& insets);
    // The insets in effect (the middle third when none were given).
    Rect getCapInsets() const;
    void setPreferredSize(const Size& s) { setContentSize(s); }
    Size getOriginalSize() const { return originalSize_; }
    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

private:
    Rect insets_;
    Size originalSize_;
};

using Scale9SpritePtr = std::shared_ptr<Scale9Sprite>;

}  // namespace engine
