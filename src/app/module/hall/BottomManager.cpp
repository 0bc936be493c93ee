/*
 * Builds the lobby's player block and bottom bar and keeps them up to date. createNodes fills two
 * layers of the shared context and keeps the nodes that change later; the update and dot methods
 * act on those nodes and do nothing before they exist. resetPosition and playItemInAnim work as a
 * pair through offset_: the first shifts the bar and stores by how much, the second moves it back
 * by that amount.
 */
#include "app/module/hall/BottomManager.h"

#include <algorithm>

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/module/hall/HallContext.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/SafeBoxPopup.h"
#include "app/popup/FeedbackPopup.h"
#include "app/popup/MessagePopup.h"
#include "app/popup/SettingPopup.h"
#include "app/popup/UserInfoPopup.h"
#include "core/GlobalSettings.h"
#include "core/util/JsonNumber.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float BAR_Y = 52;
constexpr float SHOP_RAISE = 30;
constexpr float ROUND_FIRST_X = 320;
constexpr float ROUND_STEP = 120;
constexpr float ROUND_GAP = 8;
constexpr float SWING_DEGREES = 10;
constexpr float SWING_TIME = 2.5f;

// Makes a new popup for each call. The pointer made here is gone once the statement ends, so the
// popup stays alive only through what show() sets up.
template <class P>
void openPopup() {
    std::make_shared<P>()->show();
}

}  // namespace

UIButtonPtr BottomManager::barButton(const std::string& name, const std::string& picture, engine::Vec2 at,
                                     std::function<void()> onTap) {
    auto button = UIButton::createPicture(picture, std::move(onTap));
    button->setSwallowTouches(false);
    button->setName(name);
    button->setPosition(at);
    return button;
}

// The dot is a child of its button, so it moves and hides with it, and its place is in the
// button's own coordinates: on a button of 60 by 60 it stands at (62, 47).
engine::SpritePtr BottomManager::addDot(const UIButtonPtr& button) {
    auto dot = engine::Sprite::create(std::string(ResTable::Common_new));
    dot->setName("new");
    const engine::Size size = button->getContentSize();
    dot->setPosition(size.width / 2 + DOT_DX, size.height / 2 + DOT_DY);
    dot->setVisible(false);
    button->addChild(dot);
    return dot;
}

// Expects topNode to be set whenever bottomNode is. Each call adds a full set of nodes, so it is
// meant to run once per scene.
void BottomManager::createNodes() {
    if (!ctx || !ctx->layers.bottomNode) return;
    const auto& layers = ctx->layers;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // The player block, top left.
    auto& top = *layers.topNode;
    auto backdrop = engine::Sprite::create(Hall_top_bg);
    backdrop->setName("topBg");
    backdrop->setAnchorPoint({0, 1});
    backdrop->setPosition(0, win.height);
    top.addChild(backdrop);
    const engine::Vec2 avatarAt(62, win.height - 58);
    headerImage_ = HeaderNode::create(engine::Sprite::create(std::string(ResTable::Common_default_man)),
                                      std::string(Hall_header_playerBg), 92, 92);
    headerImage_->setPosition(avatarAt);
    top.addChild(headerImage_);
    // Wraps the header node just made; updateIcon and setHeaderTex do nothing until this exists.
    avatar_ = std::make_unique<PlayerAvatar>(headerImage_);
    auto avatarButton = barButton("headerBtn", std::string(ResTable::Common_Blank), avatarAt,
                                  [] { openPopup<UserInfoPopup>(); });
    // Stretches the blank picture over the avatar's 92 by 92, so that a tap anywhere on it opens
    // the profile.
    avatarButton->setScale9Enabled(true);
    avatarButton->setContentSize({92, 92});
    top.addChild(avatarButton);

    name_ = engine::Label::create("", "", 24);
    name_->setName("name");
    name_->setAnchorPoint({0, 0.5f});
    name_->setPosition(122, win.height - 36);
    top.addChild(name_);

    auto moneyBox = engine::Scale9Sprite::create(Hall_money_bg);
    moneyBox->setName("moneyBg");
    moneyBox->setContentSize({200, 34});
    moneyBox->setPosition(222, win.height - 78);
    top.addChild(moneyBox);
    auto chip = engine::Sprite::create(Hall_money_chip);
    chip->setPosition(128, win.height - 78);
    top.addChild(chip);
    m_gameCoinText = engine::Label::create("0", "", 24);
    m_gameCoinText->setName("gameCoin");
    m_gameCoinText->setAnchorPoint({0, 0.5f});
    m_gameCoinText->setPosition(148, win.height - 78);
    top.addChild(m_gameCoinText);
    top.addChild(barButton("moneyAddBtn", Hall_money_add, {316, win.height - 78}, [] { openPopup<MallPopup>(); }));

    // The bar, in the order the slide-in goes by; on screen: logo, settings, safe box, messages,
    // feedback, shop.
    auto& bar = *layers.bottomNode;
    auto barBg = engine::Scale9Sprite::create(Hall_bottom_bg);
    barBg->setName("bottomBg");
    barBg->setContentSize({win.width, 104});
    barBg->setPosition(win.width / 2, 52);
    bar.addChild(barBg);
    auto logo = engine::Sprite::create(settings::PLATFORM == "ios" ? "resource/hall/hall_logo.png"
                                                                    : "resource/hall/hall_logo_2.png");
    logo->setName("logo");
    logo->setPosition(120, BAR_Y);
    bar.addChild(logo);
    // The four round buttons stand 120 apart from x 320; where the screen is narrow they close up
    // so that the last one ends before the shop button.
    const float shopX = win.width - 150;
    const float shopLeft = shopX - engine::Sprite::create(Hall_market_left)->getContentSize().width / 2;
    const float roundHalf = engine::Sprite::create(Hall_bottom_setting)->getContentSize().width / 2;
    // Three steps lie between the first and the last round button. For example, on a screen 960
    // wide with a shop picture of 260 and round ones of 80, shopLeft is 680 and the step (680 - 8
    // - 40 - 320) / 3 = 104; the last button then stands at 632 and ends at 672, 8 before the
    // shop. On a wide screen the result exceeds 120 and ROUND_STEP wins.
    const float step = std::min(ROUND_STEP, (shopLeft - ROUND_GAP - roundHalf - ROUND_FIRST_X) / 3);
    auto roundX = [step](int k) { return ROUND_FIRST_X + step * static_cast<float>(k); };
    // The index given to roundX sets where a button stands, the order of the addChild calls when
    // it slides in; the two differ on purpose.
    btnMessage = barButton("btnMessage", Hall_bottom_message, {roundX(2), BAR_Y}, [this] { onMessageBtnClicked(); });
    bar.addChild(btnMessage);
    btnSafeBox = barButton("btnSafeBox", Hall_bottom_safebox, {roundX(1), BAR_Y}, [] { openPopup<SafeBoxPopup>(); });
    bar.addChild(btnSafeBox);
    btnFeedback = barButton("btnFeedback", std::string(ResTable::Hall_bottom_feedback), {roundX(3), BAR_Y},
                            [this] { onFeedbackBtnClicked(true); });
    bar.addChild(btnFeedback);
    btnSetting = barButton("btnSetting", Hall_bottom_setting, {roundX(0), BAR_Y}, [this] { onSettingBtnClicked(); });
    bar.addChild(btnSetting);
    btnMall = barButton("btnMall", Hall_market_left, {shopX, BAR_Y + SHOP_RAISE}, [this] { onMallClicked(); });
    bar.addChild(btnMall);
    // The swinging part is a badge at the shop button's right end. The raised shop button stands
    // under the game list's tiles, so both stay low enough that even the badge's swing keeps clear
    // of the tiles' lower edge.
    const engine::Size mall = btnMall->getContentSize();
    // Placed in the shop button's coordinates, half its height in from the right end: (200, 60) on
    // a button of 260 by 120. As it is no direct child of the bar, resetPosition and
    // playItemInAnim move it only along with the shop button.
    spriteRight_ = barButton("spriteRight", std::string(ResTable::Hall_market_right),
                             {mall.width - mall.height / 2, mall.height / 2}, [this] { onMallClicked(); });
    spriteRight_->setVisible(false);
    btnMall->addChild(spriteRight_);

    messageNew_ = addDot(btnMessage);
    feedbackNew_ = addDot(btnFeedback);
    settingNew_ = addDot(btnSetting);

    // Has to come after spriteRight_ is made, since marketConfig returns without it.
    if (qz().Const->SHOP == 1) marketConfig(1);
}

void BottomManager::updateName(const std::optional<std::string>& name) {
    if (!name || !name_) return;
    name_->setString(qz().Native->getFixedWidthText("", 28, *name, 120));
}

void BottomManager::updateGameCoin(const Json&) {
    if (m_gameCoinText) m_gameCoinText->setString(MoneyUtil::splitMoneyForThree(qz().PlayerManager->getMoney()));
}

void BottomManager::showNew(int kind) {
    if (kind == 1 && messageNew_) messageNew_->setVisible(true);
}

void BottomManager::hideNew(int kind) {
    if (kind == 1 && messageNew_) messageNew_->setVisible(false);
}

void BottomManager::isShowFeedbackNew(bool flag) {
    if (feedbackNew_) feedbackNew_->setVisible(flag);
}

void BottomManager::marketConfig(const Json& state) {
    // A state that gives no number compares as different from 1.0 and so also ends here.
    if (jsonNumber(state) != 1.0 || !spriteRight_) return;
    spriteRight_->setVisible(true);
    // A repeated state 1 must not stack a second swing on the running one.
    if (spriteRight_->getNumberOfRunningActions() > 0) return;
    // Both turns go to absolute angles, so the swing does not drift; a full round from one side to
    // the other and back takes 5 s.
    spriteRight_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(SWING_TIME, SWING_DEGREES), engine::RotateTo::create(SWING_TIME, -SWING_DEGREES)})));
}

// The shift adds to the current positions, while offset_ keeps only the latest y. Each shift
// therefore needs its playItemInAnim before the next one. A call with 0 moves nothing, shows the
// children and clears offset_.
void BottomManager::resetPosition(float y) {
    if (!ctx || !ctx->layers.bottomNode) return;
    offset_ = y;
    const auto& children = ctx->layers.bottomNode->getChildren();
    for (size_t k = 1; k < children.size(); ++k) {
        children[k]->setPositionY(children[k]->getPositionY() + y);
        children[k]->setVisible(y == 0);
    }
}

void BottomManager::playItemInAnim() {
    if (!ctx || !ctx->layers.bottomNode) return;
    const auto& children = ctx->layers.bottomNode->getChildren();
    constexpr size_t timeCount = sizeof(SLIDE_TIMES) / sizeof(SLIDE_TIMES[0]);
    // Positions counted from 1: the backdrop is 1 and stays.
    for (size_t k = 2; k <= children.size(); ++k) {
        const auto& child = children[k - 1];
        // Ends an earlier slide of this child. The badge's swing goes on, as it runs on the badge
        // and not on the shop button.
        child->stopAllActions();
        child->setVisible(true);
        // The list is counted from 1 too: position k takes its (k - 1)th entry.
        const float time = k - 2 < timeCount ? SLIDE_TIMES[k - 2] : 0.67f;
        // The logo (k = 2) starts at once and takes 0.32 s; the shop (k = 7) waits 0.1 s and takes
        // 0.51 s. After a reset by -150 each child rises by 150, slightly past its place and back.
        child->runAction(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(k - 2) * SLIDE_STEP),
             engine::EaseBackOut::create(engine::MoveBy::create(time, {0, -offset_}))}));
    }
}

void BottomManager::onMallClicked() { openPopup<MallPopup>(); }

void BottomManager::onMessageBtnClicked() { openPopup<MessagePopup>(); }

void BottomManager::onFeedbackBtnClicked(bool fromButton) {
    openPopup<FeedbackPopup>();
    // The launch target's call leaves faqPoint and the dot as they were.
    if (!fromButton) return;
    qz().Const->faqPoint = 0;
    isShowFeedbackNew(false);
}

void BottomManager::onSettingBtnClicked() { openPopup<SettingPopup>(); }

}  // namespace rdv
