#include "app/popup/GetRewardPopup.h"

#include "app/Qz.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonNumber.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

GetRewardPopup::TargetHandler GetRewardPopup::targetHandler;

namespace {

constexpr float SLOT_SPACING = 170;

bool above0(const Json& amount) { return jsonNumber(amount).value_or(0) > 0; }

}  // namespace

GetRewardPopup::GetRewardPopup(const Json& money, const Json& points, const Json& gold, Callback callback, Json target,
                               const Json& vipMoney)
    : Panel({WIDTH, HEIGHT}, std::string(ResTable::get_reward_bg)),
      callback_(std::move(callback)),
      target_(std::move(target)) {
    setName("GetRewardPopup");
    struct Slot {
        const char* name;
        std::string_view icon;
        std::string amount;
    };
    std::vector<Slot> shown;
    if (above0(money)) shown.push_back({"money", ResTable::get_reward_coin, MoneyUtil::splitMoneyForThree(money)});
    if (above0(points)) shown.push_back({"points", ResTable::get_reward_points, MoneyUtil::splitMoneyForThree(points)});
    if (above0(gold)) shown.push_back({"gold", ResTable::get_reward_gold, MoneyUtil::formatGold(gold, true)});
    if (above0(vipMoney))
        shown.push_back({"vipMoney", ResTable::get_reward_coin, MoneyUtil::splitMoneyForThree(vipMoney)});
    // Side by side around the middle.
    size_t gaps = shown.empty() ? 0 : shown.size() - 1;
    float first = -SLOT_SPACING * static_cast<float>(gaps) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        addSlot(shown[i].name, std::string(shown[i].icon), shown[i].amount, first + SLOT_SPACING * static_cast<float>(i));

    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_btn_yellow_big_btn);
    o.text = PopupKit::text("COMMON", "OK");
    o.textSize = 30;
    o.callback = [this](UIButton&) {
        if (!target_.is_null() && targetHandler) targetHandler(target_);
        hide();
    };
    button_ = UIButton::create(std::move(o));
    button_->setName("rewardButton");
    button_->setPosition(0, -HEIGHT / 2 + 60);
    addChild(button_);
}

void GetRewardPopup::addSlot(const std::string& name, const std::string& icon, const std::string& amount, float x) {
    slots_.push_back(name);
    auto picture = engine::Sprite::create(icon);
    picture->setName(name);
    picture->setPosition(x, 30);
    addChild(picture);
    auto label = engine::Label::create(amount, "", 28);
    label->setName(name + "Amount");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({255, 230, 120, 255});
    label->setPosition(x, -45);
    addChild(label);
}

void GetRewardPopup::show() { showPanel_({.modal = false, .animated = false}); }

void GetRewardPopup::onShowPopUp() {
    // However long it stays unread, it goes by itself.
    schedulerPool().delayCall([this](SchedulerPool&) { hide(); }, SELF_CLOSE_TIME);
}

void GetRewardPopup::hide() { hidePanel_(); }

void GetRewardPopup::onEnter() {
    Panel::onEnter();
    schedulerPool().delayCall(
        [](SchedulerPool&) {
            if (qz().SoundManager) qz().SoundManager->playSound(AudioTable::REWARD);
        },
        SOUND_DELAY);
}

void GetRewardPopup::onExit() {
    Panel::onExit();
    if (callbackDone_ || !callback_) return;
    callbackDone_ = true;
    auto callback = callback_;
    callback();
}

}  // namespace rdv
