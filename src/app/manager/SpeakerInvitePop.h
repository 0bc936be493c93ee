#pragma once
// The toast that invites the player to a friend's table: the inviter's avatar, name and message,
// and a go button with a light running over it. Its lower-left corner is its origin. In the lobby
// (HALLTYPE) its background grows in and, 8 s later, shrinks away with the toast; elsewhere
// (LOBBYTYPE) the manager slides it in and out. It is a plain node on the scene, not a popup.
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/AvatarLoader.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

class SpeakerInvitePop : public engine::Node {
public:
    static constexpr float WIDTH = 365;
    static constexpr float HEIGHT = 100;
    static constexpr int HALLTYPE = 1;
    static constexpr int LOBBYTYPE = 2;
    static constexpr const char* GO_BUTTON = "image/popup/invitePlay/tr_btn.png";
    static constexpr const char* LIGHT_FRAME = "speaker_invite_btn%d.png";
    static constexpr int LIGHT_FRAMES = 12;
    static constexpr float LIGHT_FRAME_TIME = 1.0f / 12;
    static constexpr float GROW_TIME = 0.15f;
    static constexpr float STAY_TIME = 8;
    static constexpr double TAP_GAP = 0.5;
    static constexpr float AVATAR_SIZE = 76;
    static constexpr float MESSAGE_WIDTH = 116;
    // The chip game, whose invitations lead to its table.
    static constexpr int REDOREV_GAME_ID = 2000;
    static constexpr const char* ROOM_SCENE = "app.module.redorevroom.RedorevRoomScene";

    // The invitation record with its defaults for what it leaves out.
    struct Invitation {
        std::string name;
        long long tid = 0;
        int gameid = 0;
        std::string msg;
        std::string icon;
        int lid = 1;
        int gender = 1;
        long long level = 0;

        static Invitation from(const Json& data);
    };

    SpeakerInvitePop(int kind, const Json& data);
    ~SpeakerInvitePop() override;

    // The invitation accepted: reported, then the invited level looked up in the stored room list.
    void goToRoom();
    // Enters the invited table when the player can afford the level's minimum take (or none is
    // known); otherwise the lobby's quick start of the chip game takes over.
    void enterRedorevRoom(const Json& min_take);
    // The go button's light, frame after frame for ever.
    void playLightAnim();

    int getKind() const { return kind_; }
    const Invitation& getData() const { return data_; }
    const engine::Scale9SpritePtr& getBackGround() const { return backGround_; }
    const HeaderNodePtr& getHeaderImage() const { return headerImage; }
    const UIButtonPtr& getGoBtn() const { return goBtn; }
    const engine::SpritePtr& getLight() const { return light_; }

private:
    void loadAvatar();

    int kind_;
    Invitation data_;
    double lastClickTime = 0;
    engine::Scale9SpritePtr backGround_;
    HeaderNodePtr headerImage;
    UIButtonPtr goBtn;
    engine::SpritePtr light_;
    AvatarLoader avatar_;
    // Seen by the timer and the picture load, which may outlive the toast.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

using SpeakerInvitePopPtr = std::shared_ptr<SpeakerInvitePop>;

}  // namespace rdv
