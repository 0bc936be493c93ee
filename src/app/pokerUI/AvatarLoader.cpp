/*
 * Turns a record's icon into an address and keeps at most one wait per loader, tracked by an id
 * where 0 means idle. Starting a load cancels the earlier wait, takes a new id and passes on a
 * callback that captures this object. Cancelling by that id is therefore what keeps the callback
 * from outliving its owner.
 */
#include "app/pokerUI/AvatarLoader.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "core/http/ImageLoader.h"
#include "app/pokerUI/HeaderNode.h"

namespace rdv {

std::optional<std::string> AvatarLoader::address(const std::string& icon, int lid, AddressRule rule) {
    if (icon.empty() || icon == "NULL") return std::nullopt;
    // The base address and the icon are joined as they are, with no separator added.
    const bool isPath = rule == AddressRule::GUEST_ICON_IS_PATH ? lid == 2 : lid != qz().Const->FACEBOOK_LOGIN;
    return isPath ? qz().PlayerManager->getImgUrl() + icon : icon;
}

std::string AvatarLoader::fallbackPicture(int gender) { return HeaderNode::defaultPicturePath(gender); }

bool AvatarLoader::load(const std::optional<std::string>& url, OnPicture onPicture, OnFailure onFailure) {
    cancel();
    auto* loader = qz().ImageLoader.get();
    if (!url || !loader) return false;
    // The id is stored before the request, because a cached picture may be served during the call
    // and the callback then sets the id back to 0.
    loaderId_ = loader->nextLoaderId();
    loader->loadAndCacheImage(
        loaderId_, *url,
        [this, onPicture = std::move(onPicture), onFailure = std::move(onFailure)](const ImageLoader::LoadResult& result) {
            // Served once: the wait is over, nothing is left to withdraw.
            loaderId_ = 0;
            // A success that carries no sprite is reported as a failure.
            if (result.success && result.sprite) {
                if (onPicture) onPicture(result.sprite);
            } else if (onFailure) {
                onFailure();
            }
        },
        ImageLoader::CACHE_TYPE_USER_HEAD_IMG);
    return true;
}

void AvatarLoader::cancel() {
    if (loaderId_ == 0) return;
    // An owner may be destroyed when the registry is not built, so that is checked before the
    // image loader is touched.
    if (qz().isBuilt() && qz().ImageLoader) qz().ImageLoader->cancelJobByLoaderId(loaderId_);
    loaderId_ = 0;
}

}  // namespace rdv
