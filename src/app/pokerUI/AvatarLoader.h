#pragma once
// Another player's avatar, fetched for one place on screen (a seat, a half of the duel panel, a
// card of a list): the icon of a player record becomes an address, the picture comes through the
// avatar cache (at once when it is on disk, later when it is downloaded), and only the latest
// load of a loader reaches its owner. A newer load, `cancel` and the loader's end withdraw the
// wait of an older one, so a late picture of an earlier occupant never replaces the current one
// and no picture reaches an owner that is gone. The fallback picture of a gender is here too;
// when to show it is the owner's choice, since the screens differ in that.
#include <functional>
#include <optional>
#include <string>

#include "engine/Sprite.h"

namespace rdv {

class AvatarLoader {
public:
    // How a record's icon becomes an address. The table's seats, the player card, the duel panel
    // and the side-show dialog take the icon of login kind 2 (a guest) as a path under the
    // player picture base address and any other as a full address; the friend invitation list and
    // the loudspeaker invitation take the icon of a Facebook login (`FACEBOOK_LOGIN` of Const) as
    // a full address and any other as a path. The two agree on kinds 1 and 2 with the default
    // login ids and differ elsewhere (other kinds, the other language's ids 3 and 4).
    enum class AddressRule {
        GUEST_ICON_IS_PATH,
        FACEBOOK_ICON_IS_ADDRESS,
    };
    using OnPicture = std::function<void(const engine::SpritePtr& picture)>;
    using OnFailure = std::function<void()>;

    // None for an icon that is absent: "" or "NULL".
    static std::optional<std::string> address(const std::string& icon, int lid, AddressRule rule);
    // The default picture of a gender: the man's for 1, the woman's for any other.
    static std::string fallbackPicture(int gender);

    AvatarLoader() = default;
    ~AvatarLoader() { cancel(); }
    AvatarLoader(const AvatarLoader&) = delete;
    AvatarLoader& operator=(const AvatarLoader&) = delete;

    // Withdraws the wait of the last load, then fetches `url`; without a url (or without an image
    // loader) nothing starts and false comes back. `onPicture` gets the picture; `onFailure`, when
    // given, a failed download.
    bool load(const std::optional<std::string>& url, OnPicture onPicture, OnFailure onFailure = nullptr);
    void cancel();
    // The id of the load still waited for, 0 when none.
    int loaderId() const { return loaderId_; }

private:
    int loaderId_ = 0;
};

}  // namespace rdv
