#pragma once
// The small player card: another player's profile as "User-info" gives it (avatar, gender, id,
// name, chips, gold in a gold game, points, level, four numbers of play) and the button that
// offers to add that player as a friend or to remove him. Opened by the friend calls with the
// record; type 1 makes the avatar a button that opens the full-size avatar.
#include <memory>
#include <optional>
#include <string>

#include "app/module/friend/FriendUtil.h"
#include "app/pokerUI/AvatarLoader.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/ProgressBar.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

class LittleUserInfoPop : public Panel {
public:
    static constexpr float WIDTH = 648;
    static constexpr float HEIGHT = 430;
    static constexpr float AVATAR_SIZE = 151;
    static constexpr float LEVEL_BAR_WIDTH = 210;
    static constexpr const char* BG = "resource/LittleUserInfoPop/bg.png";
    static constexpr const char* AVATAR_FRAME = "resource/LittleUserInfoPop/avatar_frame.png";
    static constexpr const char* MALE_ICON = "resource/LittleUserInfoPop/male.png";
    static constexpr const char* FEMALE_ICON = "resource/LittleUserInfoPop/female.png";
    static constexpr const char* LEVEL_BG = "resource/LittleUserInfoPop/level_bg.png";
    static constexpr const char* LEVEL_FILL = "resource/LittleUserInfoPop/level_fill.png";
    static constexpr const char* STRIP_BG = "resource/LittleUserInfoPop/strip_bg.png";
    static constexpr const char* ADD_BTN = "resource/LittleUserInfoPop/btn_add.png";
    static constexpr const char* REMOVE_BTN = "resource/LittleUserInfoPop/btn_remove.png";

    // Which friend button the record offers.
    enum class FriendButton { None, Add, Remove };
    static FriendButton friendButtonOf(const Json& info);
    // Whether the gold line shows: in a gold game (above 10000) with the gold display switched on.
    static bool showsGold(int gameId, const Json& isGoldShow);
    // "LV.n" and the bar's fill, from the experience.
    struct Level {
        std::string text;
        double progress = 0;
    };
    static Level levelOf(long long experience);

    LittleUserInfoPop(Json info, Json type = nullptr);
    // Modal at the screen centre, with the show animation, closed by a tap beside it.
    void show() override { showPanel_(); }
    void hide() override { hidePanel_(); }
    void onClearPopup() override { avatarLoader_.cancel(); }

    // The add button: the friend request with game id 0; the button hides after any reply.
    void onmyAddFriendBtnClicked();
    // The remove button: hides at once, then "Friend-updateFriendStatus" with status 3.
    void onRemoveFriendBtnClicked();

    const Json& info() const { return info_; }
    const std::shared_ptr<HeaderNode>& avatar() const { return avatar_; }
    const UIButtonPtr& avatarButton() const { return avatarBtn_; }
    const UIButtonPtr& addFriendBtn() const { return addBtn_; }
    const UIButtonPtr& removeFriendBtn() const { return removeBtn_; }
    const std::shared_ptr<engine::Label>& goldLabel() const { return gold_; }
    const std::shared_ptr<engine::Label>& levelLabel() const { return level_; }
    const std::shared_ptr<ProgressBar>& levelBar() const { return levelBar_; }

private:
    std::shared_ptr<engine::Label> addLabel(const std::string& name, const std::string& text, engine::Vec2 at,
                                            float size, engine::Node* parent = nullptr);
    void loadAvatar();

    Json info_;
    Json type_;
    std::shared_ptr<HeaderNode> avatar_;
    UIButtonPtr avatarBtn_, addBtn_, removeBtn_;
    std::shared_ptr<engine::Label> gold_, level_;
    std::shared_ptr<ProgressBar> levelBar_;
    AvatarLoader avatarLoader_;
    // The card's own friend calls: the spinner holds the card while one runs, and one still
    // running when the card goes is withdrawn with it.
    std::unique_ptr<FriendUtil> friends_ = std::make_unique<FriendUtil>();
};

}  // namespace rdv
