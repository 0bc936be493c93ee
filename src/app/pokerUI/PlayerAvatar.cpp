/*
 * Shows the player's icon on a HeaderNode that it holds only weakly. iconOf yields either a
 * default picture's path or an address, and updateIcon tells the two apart by comparing with the
 * default paths. The loader id stored there is what the destructor later uses to cancel.
 */
#include "app/pokerUI/PlayerAvatar.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/util/Util.h"
#include "core/http/ImageLoader.h"

namespace rdv {

PlayerAvatar::~PlayerAvatar() {
    // The id stays 0 until updateIcon starts a download, so an avatar that only showed default
    // pictures cancels nothing.
    if (headerImageLoaderId_ != 0 && qz().ImageLoader) qz().ImageLoader->cancelJobByLoaderId(headerImageLoaderId_);
}

std::string PlayerAvatar::iconOf() {
    const auto& player = *qz().PlayerManager;
    const std::string& icon = player.getIcon();
    if (!icon.empty() && icon != "NULL") return qz().Util->getIconUrl(icon);
    return HeaderNode::defaultPicturePath(player.getGender());
}

void PlayerAvatar::updateIcon(const std::optional<std::string>& url) {
    if (!url || avatar_.expired()) return;
    if (*url == qz().Res.Common_default_man || *url == qz().Res.Common_default_woman) {
        setHeaderTex(engine::Sprite::create(*url));
        return;
    }
    auto& loader = *qz().ImageLoader;
    headerImageLoaderId_ = loader.nextLoaderId();
    loader.loadAndCacheImage(
        headerImageLoaderId_, qz().Util->getIconUrl(qz().PlayerManager->getIcon()),
        [avatar = avatar_](const ImageLoader::LoadResult& result) {
            // A failed download keeps the picture the avatar has.
            if (!result.success) return;
            // The callback holds the weak node pointer and not `this`, so it can run after the
            // PlayerAvatar is destroyed.
            if (auto node = avatar.lock()) node->setTexture(result.sprite);
        },
        ImageLoader::CACHE_TYPE_USER_HEAD_IMG);
}

void PlayerAvatar::setHeaderTex(const engine::SpritePtr& sprite) {
    if (auto node = avatar_.lock(); node && sprite) node->setTexture(sprite);
}

}  // namespace rdv
