/*
 * Builds the six day cards from the sign-in data, sends the claim and carries out its reply. The
 * constructor only collects today's light and stars, and onShowPopUp sets them moving. A tap goes
 * through requestPHPRewardSign to onRewardCallBack, which has applyReply change the player, notes
 * in isShowReward_ whether it paid, and then hides the popup. onClearPopup reads that flag, so it
 * must be set before the hide.
 */
#include "app/popup/SignPopup.h"

#include <algorithm>

#include "app/Qz.h"
#include "app/anim/AnimManager.h"
#include "app/manager/PlayerManager.h"
#include "app/keys/EventNames.h"
#include "app/pokerUI/NumberImage.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/RewardReply.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float CARD_Y = 40;
constexpr float AMOUNT_Y = -62;

NumberImage::GlyphMap signDigits() {
    NumberImage::GlyphMap map;
    for (char c = '0'; c <= '9'; ++c) map[c] = SignPopup::dayPicture(SignPopup::DIGIT, c - '0');
    return map;
}

}  // namespace

// The number goes before the last ".png": "coin.png" with 3 gives "coin3.png". A bare name such as
// DAY_TITLE gets number and extension, ending in "daily_login_day3.png".
std::string SignPopup::dayPicture(std::string_view picture, int day) {
    std::string path(picture);
    const size_t dot = path.rfind(".png");
    if (dot == std::string::npos) return path + std::to_string(day) + ".png";
    return path.insert(dot, std::to_string(day));
}

// A count of 0 gives card 1 and 5 gives card 6; 6 would give 7, which the clamp holds at the last
// card.
int SignPopup::today(const Json& data) {
    const int num = field<int>(jsonMember(data, "reward_info"), "num");
    return std::clamp(num + 1, 1, DAYS);
}

std::string SignPopup::dayAmount(const Json& data, int day) {
    if (day == 3) return PopupKit::text("SIGN", "RANDOM1");
    if (day == 6) return PopupKit::text("SIGN", "RANDOM2");
    const Json config = jsonMember(data, "config");
    // Days start at 1 and the array at 0, so day 4 reads config[3]. A config that is no array, or
    // is too short for the day, leaves the amount blank instead of being read past its end.
    if (!config.is_array() || static_cast<size_t>(day) > config.size()) return "";
    const long long money = field<long long>(config[static_cast<size_t>(day - 1)], "money");
    return money > 0 ? std::to_string(money) : "";
}

SignPopup::SignPopup(Json data, Callback closeCallback)
    : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)), data_(std::move(data)), closeCallback_(std::move(closeCallback)) {
    setName("SignPopup");
    addClose(WIDTH / 2 - PanelFrame::CLOSE_SIZE / 2, HEIGHT / 2 - PanelFrame::CLOSE_SIZE / 2,
             {PanelFrame::CLOSE_SIZE, PanelFrame::CLOSE_SIZE}, PanelFrame::CLOSE);
    // Read from data_, as the parameter has already been moved from. The claimed marks follow this
    // raw count, the highlight the clamped card.
    const int num = field<int>(jsonMember(data_, "reward_info"), "num");
    const int todayCard = today(data_);
    for (int day = 1; day <= DAYS; ++day) addDay(day, todayCard, num);
    PanelFrame::addText(*this, "prompt", PopupKit::text("SIGN", "PROMT"), -150, 18);
    auto button = UIButton::createCaptioned(std::string(ResTable::Common_btn_yellow_big_btn),
                                            PopupKit::text("SIGN", "REWARD"), 40, [this] { requestPHPRewardSign(); });
    button->setName("signBtn");
    button->setPosition(0, -HEIGHT / 2 + 75);
    addChild(button);
}

void SignPopup::addDay(int day, int todayCard, int signedDays) {
    // Centres the row: (6 + 1) / 2 is 3.5, so day 1 stands at -2.5 * 176 = -440 and day 6 at 440.
    // With an integer 2 the division would give 3 and push the row 88 to the right.
    const float x = (static_cast<float>(day) - (DAYS + 1) / 2.f) * DAY_SPACING;
    const bool isToday = day == todayCard;
    auto card = engine::Node::create();
    card->setName("day" + std::to_string(day));
    card->setPosition(x, CARD_Y);
    addChild(card);
    auto bg = engine::Sprite::create(std::string(isToday ? ResTable::daily_login_today : ResTable::daily_login_daybg));
    bg->setName(isToday ? "todayBg" : "dayBg");
    card->addChild(bg);
    auto title = engine::Sprite::create(dayPicture(DAY_TITLE, day));
    title->setName("dayTitle");
    title->setPosition(0, 70);
    card->addChild(title);
    if (isToday) {
        auto light = engine::Sprite::create(std::string(ResTable::daily_login_rotate_light));
        light->setName("todayLight");
        light->setScale(0.55f);
        light->setPosition(0, 5);
        card->addChild(light);
        todayLight_ = light;
    }
    auto coin = engine::Sprite::create(dayPicture(ResTable::daily_login_coin, day));
    coin->setName("coin");
    coin->setPosition(0, 5);
    card->addChild(coin);

    const std::string amount = dayAmount(data_, day);
    // These two days carry words, which the digit pictures cannot draw, so they need a text label.
    if (day == 3 || day == 6) {
        auto text = engine::Label::create(amount, "", 25, {110, 42}, engine::TextHAlignment::CENTER,
                                          engine::TextVAlignment::CENTER);
        text->setName("dayAmount");
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(0, AMOUNT_Y);
        card->addChild(text);
    } else if (!amount.empty()) {
        auto digits = NumberImage::create(signDigits());
        digits->setNumber(amount);
        digits->setName("dayAmount");
        digits->setAnchorPoint({0.5f, 0.5f});
        // The area is 120 wide (104 inside the card): a long amount is drawn smaller.
        const float w = digits->getContentSize().width;
        // An amount 130 wide is scaled by 0.8 to fit 104; a narrower one keeps its size.
        if (w > 104) digits->setScale(104 / w);
        digits->setPosition(0, AMOUNT_Y);
        card->addChild(digits);
    }

    // Claimed days (day 6 never is: the run stays on it).
    if (day <= signedDays && day < DAYS) {
        // With a count of 2, days 1 and 2 are covered and day 3 is lit; with 6, days 1 to 5 are
        // covered and day 6 is lit.
        auto cover = engine::Sprite::create(CLAIMED_COVER);
        cover->setName("claimedCover");
        card->addChild(cover);
        auto mark = engine::Sprite::create(std::string(ResTable::daily_login_receive));
        mark->setName("claimedMark");
        card->addChild(mark);
    }
    if (isToday) {
        struct Twinkle {
            engine::Vec2 at;
            float in, out, pause;
        };
        // The cycles last 4.1, 3.8, 5.2 and 3.4 seconds, so the stars drift out of step.
        for (const Twinkle& t : {Twinkle{{-48, 55}, 1.3f, 1.3f, 1.5f}, Twinkle{{48, 40}, 1, 1, 1.8f},
                                 Twinkle{{-45, -25}, 1.6f, 1.6f, 2}, Twinkle{{48, -30}, 1.2f, 1.2f, 1}}) {
            auto star = engine::Sprite::create(std::string(ResTable::common_star));
            star->setName("todayStar");
            star->setScale(0.5f);
            star->setPosition(t.at);
            star->setOpacity(0);
            card->addChild(star);
            twinkles_.push_back({star, t.in, t.out, t.pause});
        }
    }
    // The card fades as one piece with the popup.
    poker().setAllCascadeOpacityEnabled(card);
}

void SignPopup::onShowPopUp() {
    // Today's light turns and its stars twinkle while the popup is on screen.
    if (todayLight_) {
        // Stopping first keeps a repeated call from stacking a second rotation on the running one.
        todayLight_->stopAllActions();
        todayLight_->runAction(engine::RepeatForever::create(engine::RotateBy::create(16, -360)));
    }
    for (const auto& t : twinkles_) {
        t.star->stopAllActions();
        t.star->setOpacity(0);
        t.star->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeIn::create(t.in), engine::FadeOut::create(t.out), engine::DelayTime::create(t.pause)})));
    }
}

void SignPopup::show() { showPanel_({.at = {engine::Director::getInstance()->getWinSize().width / 2, 356}}); }

void SignPopup::requestPHPRewardSign() {
    // No spinner; the reply is applied even after the popup closed.
    timeout_->onRequestStart();
    auto timeout = timeout_;
    // The reply handler holds the popup weakly, so a pending request does not keep it alive; the
    // failure handler shares the timeout notice, which may outlive the popup. shared_from_this
    // needs a popup already owned by a shared_ptr, so the constructor must not call this.
    std::weak_ptr<SignPopup> weak = std::static_pointer_cast<SignPopup>(shared_from_this());
    PopupKit::request(
        timeout.get(), {{"cmd", "Sign-reward"}, {"param", Json::object()}},
        [weak](const Json& reply) {
            // A popup that is gone no longer closes, but the reward still reaches the player.
            if (auto self = weak.lock()) self->onRewardCallBack(reply);
            else applyReply(reply);
        },
        [timeout](int code) {
            if (timeout->onFailure(code)) PopupKit::showTip("HTTP", "TIMEOUT");
        });
}

// Static, so it can run with no popup left. A reply without "ret" counts as unpaid: an empty
// optional equals neither 1 nor 0, so no tip is shown and the result is false.
bool SignPopup::applyReply(const Json& data) {
    const auto ret = fieldIf<int>(data, "ret");
    if (ret == 1) PopupKit::showTip("SIGN", "GET");
    if (ret != 0) return false;
    const auto a = RewardReply::applySign(jsonMember(data, "info"));
    qz().PlayerManager->setSign(1);
    qz().AnimManager->playMoneyAnimation(
        a.money, a.points, 0, [] { PushCenter::pushEvent(EVENT_NAMES.EVT_SYS_NOTICE); }, nullptr, a.vipMoney);
    return true;
}

void SignPopup::onRewardCallBack(const Json& data) {
    // The flag is raised here and never lowered, so an unpaid reply to a second tap does not undo
    // it.
    if (applyReply(data)) isShowReward_ = true;
    if (poker().checkNodeExist(std::static_pointer_cast<engine::Node>(shared_from_this()))) hide();
}

void SignPopup::onClearPopup() {
    if (isShowReward_) return;
    // Runs a copy, which stays valid even if the callback leads to this popup being destroyed.
    if (auto callback = closeCallback_) callback();
}

}  // namespace rdv
