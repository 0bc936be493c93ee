#pragma once
// The player card, opened by a tap on a seat with a player on it (the player's own seat too): the
// profile the backend holds of that player for the current game (avatar, id, gender, nickname,
// balance, biggest win, hands played) and five props to throw at him. A prop goes to the game
// server with its fee and closes the card; the server charges the fee and broadcasts the throw,
// and the room shows the answer and the flying prop. The card checks neither balance nor seat.
//
// The profile is asked for once the show animation has ended; the props work from the moment the
// card shows. A reply or a picture that comes after the card has closed changes nothing.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/module/friend/FriendUtil.h"
#include "app/pokerUI/AvatarLoader.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

class RoomUserInfoPopup : public Panel {
public:
    static constexpr float WIDTH = 652;
    static constexpr float HEIGHT = 434;
    static constexpr float AVATAR_SIZE = 155;
    static constexpr float RING_SCALE = 1.46f;
    static constexpr float PROP_SPACING = 125;
    static constexpr const char* BG = "resource/RoomUserInfoPopup/bg.png";
    static constexpr const char* RING = "resource/RoomUserInfoPopup/circle.png";
    static constexpr const char* MALE_ICON = "resource/RoomUserInfoPopup/male_icon.png";
    static constexpr const char* FEMALE_ICON = "resource/RoomUserInfoPopup/female_icon.png";
    static constexpr const char* ITEM_BG = "resource/RoomUserInfoPopup/item_bg.png";
    static constexpr const char* GOLD_ICON = "resource/common/gold.png";
    static constexpr const char* COIN_ICON = "resource/common/coin.png";

    // The props offered, left to right. Prop 3 is not offered.
    struct Prop {
        const char* picture;
        int id;
    };
    static constexpr std::array<Prop, 5> PROPS = {{{"resource/RoomUserInfoPopup/pro_2_1.png", 1},
                                                   {"resource/RoomUserInfoPopup/pro_2_2.png", 2},
                                                   {"resource/RoomUserInfoPopup/pro_2_4.png", 5},
                                                   {"resource/RoomUserInfoPopup/pro_2_3.png", 4},
                                                   {"resource/RoomUserInfoPopup/pro_2_5.png", 6}}};

    // The card of the player `uid`, with the fee text of the fee at this moment.
    explicit RoomUserInfoPopup(long long uid);
    ~RoomUserInfoPopup() override;
    // Makes and shows the card of the player on a tapped seat.
    static std::shared_ptr<RoomUserInfoPopup> open(long long uid);

    // Modal, centred, closed by a tap beside it, with the stack's show animation.
    void show() override { showPanel_(); }
    void hide() override { hidePanel_(); }
    // The show animation has ended: the profile is asked for.
    void onShowed() override;
    void onExit() override;
    void onClearPopup() override;

    // "User-info" of the player for the current game, behind the busy spinner. A refusal shows the
    // "request failed" tip; the card stays open with its empty labels.
    void requestFriendDetailByMid(long long uid);
    // Fills the card from the reply's info.
    void responceUserinfo(const Json& info);
    // The avatar's download ended; a failed one leaves the blank avatar.
    void friendIconCallBack(bool ok, const engine::SpritePtr& picture);
    // Throws the prop at the card's player for the fee of this moment and closes the card.
    void proItemClick(int propId);

    // ---- the rules the card follows ----
    // The fee of a prop now: hundredths of a coin at a gold table.
    static long long propFee(bool gold);
    static std::string feeText(bool gold, long long fee);
    // A gold balance in coins with two decimals, a chip balance as it comes; grouped by thousands.
    static std::string balanceText(const Json& info, bool gold);
    struct Statistics {
        std::string handsPlayed;
        std::string biggestWin;
        bool operator==(const Statistics&) const = default;
    };
    // What the two statistics labels show; nothing when the profile carries no statistics at all.
    static std::optional<Statistics> statistics(const Json& info, int gameId);
    // The avatar's address, or nothing when the profile has no icon (the default picture of its
    // gender then shows).
    static std::optional<std::string> avatarUrl(const Json& info);

    long long uid() const { return m_fid; }
    const std::shared_ptr<HeaderNode>& avatar() const { return avatar_; }
    const engine::SpritePtr& genderIcon() const { return genderIcon_; }
    const engine::SpritePtr& currencyIcon() const { return currencyIcon_; }
    const std::shared_ptr<engine::Label>& nickName() const { return nickName_; }
    const std::shared_ptr<engine::Label>& money() const { return money_; }
    const std::shared_ptr<engine::Label>& mostWin() const { return mostWin_; }
    const std::shared_ptr<engine::Label>& gameCount() const { return gameCount_; }
    const std::shared_ptr<engine::Label>& feeLabel() const { return fee_; }
    const std::array<UIButtonPtr, 5>& proBtn() const { return proBtn_; }
    // The add-friend button: made hidden, and nothing shows it.
    const UIButtonPtr& addFriendBtn() const { return addFriendBtn_; }
    // The friend request to the card's player from this game; the card closes after the reply.
    void onAddFriendBtnClicked();

private:
    std::shared_ptr<engine::Label> addLabel(const std::string& name, const std::string& text, engine::Vec2 at,
                                            float size);
    void cancelAvatarDownload();

    long long m_fid;
    std::shared_ptr<HeaderNode> avatar_;
    engine::SpritePtr genderIcon_, currencyIcon_;
    std::shared_ptr<engine::Label> nickName_, money_, mostWin_, gameCount_, fee_;
    std::array<UIButtonPtr, 5> proBtn_;
    AvatarLoader avatarLoader_;
    UIButtonPtr addFriendBtn_;
    std::unique_ptr<FriendUtil> friends_ = std::make_unique<FriendUtil>();
};

}  // namespace rdv
