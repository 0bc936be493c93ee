#pragma once
// The logged-in player's avatar on a HeaderNode, as the lobby's player block and the gold-room
// list show it: a default picture is set at once, any other value downloads the record's icon
// into the avatar cache. A download that ends after the avatar has gone changes nothing, and a
// newer download replaces the wait for an older one.
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/HeaderNode.h"
#include "engine/Sprite.h"

namespace rdv {

class PlayerAvatar {
public:
    explicit PlayerAvatar(std::shared_ptr<HeaderNode> avatar) : avatar_(std::move(avatar)) {}
    // The download still waited for is withdrawn.
    ~PlayerAvatar();
    PlayerAvatar(const PlayerAvatar&) = delete;
    PlayerAvatar& operator=(const PlayerAvatar&) = delete;

    // What the record asks the avatar to show: the icon's address when the record has an icon
    // ("" and "NULL" are none), else the default picture of the player's gender.
    static std::string iconOf();

    // Nothing without a url. Either default picture is set at once; any other value downloads
    // the record's own icon (not the url: the callers pass the address made from it).
    void updateIcon(const std::optional<std::string>& url);
    // Puts the picture into the avatar while it still exists.
    void setHeaderTex(const engine::SpritePtr& sprite);

    int loaderId() const { return headerImageLoaderId_; }

private:
    std::weak_ptr<HeaderNode> avatar_;
    int headerImageLoaderId_ = 0;
};

}  // namespace rdv
