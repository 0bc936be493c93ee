#pragma once
// A player's avatar over the whole screen, opened from the small player card: the picture of the
// player record it is given (`icon`, `lid`, `gender`, as "User-info" sends it) at the centre, a
// square one at 600 x 600, any other at its own size, or the default picture of the gender. It
// covers the design area, so only its close button or the back key closes it.
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/AvatarLoader.h"
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Sprite.h"

namespace rdv {

class UserHeader : public Panel {
public:
    static constexpr float WIDTH = 1280;
    static constexpr float HEIGHT = 720;
    static constexpr float SQUARE_SIZE = 600;

    // The picture's address: none for an absent, "" or "NULL" icon; the icon itself after a
    // Facebook login (`lid` 1), else under the picture base address.
    static std::optional<std::string> addressOf(const Json& info);

    explicit UserHeader(Json info);
    void show() override;

    const engine::SpritePtr& picture() const { return picture_; }

private:
    void place(const engine::SpritePtr& picture);

    Json info_;
    engine::SpritePtr picture_;
    // A download that ends after the view went places nothing.
    AvatarLoader avatar_;
};

}  // namespace rdv
