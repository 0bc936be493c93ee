#pragma once
// The lobby's player block (avatar, name, chips, and the "+" that opens the shop) and its bottom
// bar (settings, safe box, messages, feedback, shop), with the red dots of the message and
// feedback buttons, the shop decoration's swing and the bar's slide-in. It keeps no game data: what
// it shows comes from the player record and Const, and each button opens a popup. Every button
// ignores taps while a popup is open.
//
// The bar's layer holds its children in a fixed order, which the slide-in goes by: the backdrop,
// the logo, messages, safe box, feedback, settings, the shop.
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/PlayerAvatar.h"
#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

struct HallContext;

class BottomManager {
public:
    static constexpr const char* Hall_top_bg = "resource/hall/top_bg.png";
    static constexpr const char* Hall_header_playerBg = "resource/hall/head_icon_bg.png";
    static constexpr const char* Hall_money_bg = "resource/hall/money_bg.png";
    static constexpr const char* Hall_money_chip = "resource/hall/money_chips.png";
    static constexpr const char* Hall_money_add = "resource/hall/money_add.png";
    static constexpr const char* Hall_bottom_setting = "resource/hall/bottom_setting.png";
    static constexpr const char* Hall_bottom_safebox = "resource/hall/bottom_safebox.png";
    static constexpr const char* Hall_bottom_message = "resource/hall/bottom_message.png";
    static constexpr const char* Hall_market_left = "resource/hall/market_left.png";
    static constexpr const char* Hall_bottom_bg = "resource/hall/bottom_bg.png";
    // The dots stand this far right of and above their button's centre.
    static constexpr float DOT_DX = 32;
    static constexpr float DOT_DY = 17;
    // The slide-in's durations by a child's position (from 1); 0.67 s beyond the list.
    static constexpr float SLIDE_TIMES[] = {0.32f, 0.35f, 0.38f, 0.42f, 0.46f, 0.51f, 0.56f, 0.61f};
    static constexpr float SLIDE_STEP = 0.02f;

    // Set by the controller's export.
    const HallContext* ctx = nullptr;

    // Builds the player block on the scene's top layer and the bar on its bottom layer; starts the
    // shop swing when Const's SHOP is already 1.
    void createNodes();
    // The name as the native side fits it into 120 pixels; nothing without a name.
    void updateName(const std::optional<std::string>& name);
    // The record's chips, whatever the argument.
    void updateGameCoin(const Json& ignored = nullptr);
    // A default picture at once; any other value downloads the record's icon into the avatar.
    void updateIcon(const std::optional<std::string>& url) {
        if (avatar_) avatar_->updateIcon(url);
    }
    void setHeaderTex(const engine::SpritePtr& sprite) {
        if (avatar_) avatar_->setHeaderTex(sprite);
    }
    // Kind 1 is the message dot; other kinds change nothing.
    void showNew(int kind);
    void hideNew(int kind);
    void isShowFeedbackNew(bool flag);
    // The settings button never shows a dot.
    void isShowSettingNew(bool) {}
    // State 1 (number or numeric text) shows the shop's right part and swings it; nothing else
    // stops a running swing.
    void marketConfig(const Json& state);
    // The bar's children but the backdrop move by y, shown only when y is 0.
    void resetPosition(float y);
    // They rise back into place one after another.
    void playItemInAnim();

    void onMallClicked();
    void onMessageBtnClicked();
    // From the button: the popup, then the feedback dot goes; from the launch target: the popup.
    void onFeedbackBtnClicked(bool fromButton = false);
    void onSettingBtnClicked();
    void dispose() {}

    const std::shared_ptr<engine::Label>& nameLabel() const { return name_; }
    const std::shared_ptr<engine::Label>& coinLabel() const { return m_gameCoinText; }
    const std::shared_ptr<HeaderNode>& headerImage() const { return headerImage_; }
    const engine::SpritePtr& messageNew() const { return messageNew_; }
    const engine::SpritePtr& feedbackNew() const { return feedbackNew_; }
    const UIButtonPtr& spriteRight() const { return spriteRight_; }
    float offset() const { return offset_; }

private:
    UIButtonPtr barButton(const std::string& name, const std::string& picture, engine::Vec2 at,
                          std::function<void()> onTap);
    engine::SpritePtr addDot(const UIButtonPtr& button);

    std::shared_ptr<HeaderNode> headerImage_;
    std::shared_ptr<engine::Label> name_;
    std::shared_ptr<engine::Label> m_gameCoinText;
    UIButtonPtr btnMessage, btnSafeBox, btnFeedback, btnSetting, btnMall;
    UIButtonPtr spriteRight_;
    engine::SpritePtr messageNew_, feedbackNew_, settingNew_;
    float offset_ = 0;
    std::unique_ptr<PlayerAvatar> avatar_;
};

}  // namespace rdv
