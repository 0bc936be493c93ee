#pragma once
// The player's own avatar in a profile popup, which the player replaces with a picture from the
// phone: drawn from the record, and, unless logged in with Facebook, a tap area over it with the
// "Click to change" caption under it. A tap opens the phone's picker (a desktop has none); the
// picked picture shows at once, goes up through the signed upload, and its address is sent as the
// new icon with "User-update" (UserInfoPopup::sendUpdate), also when the popup closed meanwhile.
// The lobby's profile and the gold lobby's share it.
#include <functional>
#include <memory>
#include <string>

#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/PlayerAvatar.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class AvatarEditor {
public:
    // What a popup sends one changed field with ({"icon": url}); the avatar is drawn again after.
    using Update = std::function<void(Json changed)>;

    // Builds the avatar of `size` at `at` on `owner`, with a tap area of `tapArea`.
    AvatarEditor(Panel& owner, engine::Vec2 at, float size, float tapArea, Update update,
                 std::shared_ptr<TimeoutNotice> notice);
    AvatarEditor(const AvatarEditor&) = delete;
    AvatarEditor& operator=(const AvatarEditor&) = delete;

    // The record's avatar: its picture through the avatar cache, or the default of the gender.
    void draw();
    // The phone's picker, on a phone; nothing on a desktop.
    void onHeadClicked();
    // What the picker answered.
    void onPicked(bool success, const std::string& pathOrReason);
    PlayerAvatar& loader() { return *loader_; }

    const std::shared_ptr<HeaderNode>& avatar() const { return avatar_; }
    // None after a Facebook login.
    const UIButtonPtr& headBtn() const { return headBtn_; }

private:
    Panel& owner_;
    std::shared_ptr<HeaderNode> avatar_;
    std::unique_ptr<PlayerAvatar> loader_;
    UIButtonPtr headBtn_;
    Update update_;
    std::shared_ptr<TimeoutNotice> notice_;
};

}  // namespace rdv
