/*
 * Shows the player's current bonus offer and claims it. Once shown, the panel asks for the offer
 * state; the reply comes back as an UPDATE_CONFIG event, from which updateConfig builds the
 * content. A tap on an open offer sends the claim, whose reply returns as UPDATE_GIVEMONEY and
 * leads to the coin animation, the balance update or the task page, and then to closing. The task
 * address stored by updateConfig is what updateGiveMoney opens later.
 */
#include "app/module/redorevroom/popup/FreeChipsPopup.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/anim/AnimManager.h"
#include "app/manager/PlayerManager.h"
#include "app/common/MoneyUtil.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/socket/SocketBase.h"
#include "core/util/JsonField.h"
#include "core/util/LangUtil.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/OpenUrl.h"

namespace rdv {

namespace {

constexpr float CLOSE_SIZE = 70;
constexpr float TITLE_SIZE = 36;
constexpr float TIP_SIZE = 18;
constexpr float AMOUNT_SIZE = 48;
constexpr float FINISHED_SIZE = 30;
constexpr float BUTTON_TEXT_SIZE = 32;
// The tip's bottom line; a tip of two lines grows upwards.
constexpr float TIP_BOTTOM = -FreeChipsPopup::HEIGHT / 2 + 22;
constexpr float PICTURE_Y = 60;
constexpr float AMOUNT_Y = -18;
constexpr float BUTTON_Y = -92;
// An offer state that is absent reads as neither open nor waiting: done.
constexpr int NO_STATE = -1;

// The common look of the claim and OK buttons: they differ in picture, caption and action, and
// share the grey picture for the disabled state.
UIButtonPtr captionButton(const std::string& picture, const std::string& caption, std::function<void()> onTap) {
    UIButtonOptions o;
    o.normal = picture;
    o.disable = "resource/popup/dialog/big_gray.png";
    o.text = caption;
    o.textSize = BUTTON_TEXT_SIZE;
    o.callback = [onTap = std::move(onTap)](UIButton&) { onTap(); };
    auto button = UIButton::create(std::move(o));
    button->setPosition(0, BUTTON_Y);
    return button;
}

}  // namespace

// The first bonus takes precedence: while money1 is open or waiting, money2 isn't looked at, even
// if it is open. With money1 in another state and money2 equal to OPEN the result is Claim2; with
// both in other states it is Finished.
FreeChipsPopup::Offer FreeChipsPopup::offerOf(const Json& info) {
    const int first = field<int>(info, "money1", NO_STATE);
    if (first == OPEN) return Offer::Claim1;
    if (first == NOT_YET) return Offer::Wait1;
    const int second = field<int>(info, "money2", NO_STATE);
    if (second == OPEN) return Offer::Claim2;
    if (second == NOT_YET) return Offer::Wait2;
    return Offer::Finished;
}

// An address can also arrive as the text "null", which counts as no address, just like an empty
// one.
bool FreeChipsPopup::isTaskAddress(const std::string& url) { return !url.empty() && url != "null"; }

// Dresses the claim's new balance as a money refresh packet, so it can take the same route as one
// from the server. Only the money comes from the reply; uid and gold are the player's current
// ones. Without a readable money field there is no message.
std::optional<Json> FreeChipsPopup::balanceMessage(const Json& info) {
    const auto money = fieldIf<long long>(info, "money");
    if (!money) return std::nullopt;
    return Json{{"cmd", SocketProtocol::SVR_REFRESH_MONEY_UID},
                {"uid", qz().PlayerManager->getUid()},
                {"money", *money},
                {"gold", qz().PlayerManager->getGold()},
                {"safebox", 0}};
}

FreeChipsPopup::FreeChipsPopup() : Panel({WIDTH, HEIGHT}, "resource/popup/dialog/bg.png") {
    setName("FreeChipsPopup");
    // Half the button's size in from each edge puts it flush in the top-right corner.
    addClose(WIDTH / 2 - CLOSE_SIZE / 2, HEIGHT / 2 - CLOSE_SIZE / 2, {CLOSE_SIZE, CLOSE_SIZE},
             "resource/popup/dialog/close.png");
    auto title = engine::Label::create(PopupKit::text("COMMON", "DAILY_BONUS"), "", TITLE_SIZE);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(0, HEIGHT / 2 - 40);
    title->setName("title");
    addChild(title);
    // Holds what depends on the reply, so that updateConfig can clear it while the title and the
    // close button stay.
    content_ = engine::Node::create();
    content_->setName("content");
    addChild(content_);
}

void FreeChipsPopup::show() { showPanel_({.modal = false}); }

void FreeChipsPopup::hide() { hidePanel_(); }

void FreeChipsPopup::onShowPopUp() {
    // The replies are delivered as events, so these listeners must be in place before a request is
    // answered.
    listen(UPDATE_CONFIG, [this](const Json& reply) { updateConfig(reply); });
    listen(UPDATE_GIVEMONEY, [this](const Json& reply) { updateGiveMoney(reply); });
}

void FreeChipsPopup::onShowed() { getConfig(); }

void FreeChipsPopup::getConfig() {
    // The reply handler captures nothing of the panel and only posts the event, so a late reply
    // doesn't reach into a panel that has gone.
    ownRequest({{"cmd", "Grade-testMoneyInfo"}, {"param", Json::object()}},
               [](const Json& reply) { PushCenter::pushEvent(UPDATE_CONFIG, reply); });
}

void FreeChipsPopup::getGiveMoney(const std::string& flag) {
    // Without a running app the claim is sent with game id 0.
    const int gameId = hasApp() ? app().gameId : 0;
    ownRequest({{"cmd", "Grade-giveMoney"}, {"param", {{"type", flag}, {"gameid", gameId}}}},
               [flag](const Json& reply) {
                   // The flag is added to a copy, because the reply is const and doesn't say which
                   // bonus was claimed. A reply that isn't an object is replaced by an empty one,
                   // since a key can't be set on a list or a text.
                   Json claimed = reply.is_object() ? reply : Json::object();
                   claimed["flag"] = flag;
                   PushCenter::pushEvent(UPDATE_GIVEMONEY, claimed);
               });
}

void FreeChipsPopup::updateConfig(const Json& reply) {
    // A failed reply returns before the clearing, so whatever was shown stays. A successful one
    // without an info object leaves the content empty.
    if (!retOk(reply)) return;
    content_->removeAllChildren();
    const Json* info = findField(reply, "info");
    if (!info || !info->is_object()) return;

    engine::LabelPtr tip;
    if (hasField(*info, "baseChip")) {
        tip = engine::Label::create(LangUtil::fill(PopupKit::text("COMMON", "FREECHIP_TIP"),
                                                   MoneyUtil::splitMoneyForThree((*info)["baseChip"])),
                                    "", TIP_SIZE, {WIDTH - 40, 0}, engine::TextHAlignment::CENTER);
        tip->setAnchorPoint({0.5f, 0});
        tip->setPosition(0, TIP_BOTTOM);
        tip->setName("baseChipTip");
        content_->addChild(tip);
    }
    // Kept in the panel because the address is needed again after the claim, whose reply isn't
    // asked for it.
    agreementUrl_ = field<std::string>(*info, "downloadUrl");
    const bool task = isTaskAddress(agreementUrl_);

    switch (offerOf(*info)) {
        case Offer::Claim1:
        case Offer::Wait1:
            // Claim and wait states share one layout; the last but one argument decides whether
            // the button can be tapped.
            addOffer(field<Json>(*info, "gMoney1", 0), "money1", PopupKit::text("COMMON", "CONFIRM"),
                     offerOf(*info) == Offer::Claim1, GREEN_BUTTON);
            return;
        case Offer::Claim2:
        case Offer::Wait2:
            // The second bonus is captioned as a task when there is an address to open, otherwise
            // as a plain collect.
            addOffer(field<Json>(*info, "gMoney2", 0), "money2", PopupKit::text("COMMON", task ? "DO_TASK" : "COLLECT"),
                     offerOf(*info) == Offer::Claim2, YELLOW_BUTTON);
            return;
        case Offer::Finished: {
            // The tip was already added above, before the state was known, so it is hidden here.
            if (tip) tip->setVisible(false);
            auto done = engine::Label::create(PopupKit::text("COMMON", "FINISH_GET"), "", FINISHED_SIZE,
                                              {WIDTH - 100, 0}, engine::TextHAlignment::CENTER);
            done->setAnchorPoint({0.5f, 0.5f});
            done->setPosition(0, 30);
            done->setName("finished");
            content_->addChild(done);
            auto ok = captionButton(RED_BUTTON, PopupKit::text("COMMON", "OK"), [this] { hide(); });
            ok->setName("okBtn");
            content_->addChild(ok);
            return;
        }
    }
}

void FreeChipsPopup::addOffer(const Json& amount, const std::string& flag, const std::string& caption, bool open,
                              const std::string& picture) {
    auto chips = engine::Sprite::create("resource/popup/dialog/free_chips.png");
    chips->setPosition(0, PICTURE_Y);
    chips->setName("chips");
    content_->addChild(chips);
    auto label = engine::Label::create("X" + MoneyUtil::splitMoneyForThree(amount), "", AMOUNT_SIZE);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, AMOUNT_Y);
    label->setTextColor({255, 220, 90, 255});
    label->setName("amount");
    content_->addChild(label);
    auto claim = captionButton(picture, caption, [this, flag] { getGiveMoney(flag); });
    claim->setName("claimBtn");
    // A waiting offer still shows its amount, but its button turns grey and doesn't send the
    // claim.
    if (!open) claim->setButtonEnabled(false);
    content_->addChild(claim);
}

void FreeChipsPopup::updateGiveMoney(const Json& reply) {
    // A refused claim leaves the panel open with its button, so the player can try again.
    if (!retOk(reply)) return;
    const std::string flag = field<std::string>(reply, "flag");
    const Json* info = findField(reply, "info");
    if (info && info->is_object()) {
        const auto add = field<long long>(*info, "add");
        // The coin animation belongs to the first bonus and needs a positive amount; an absent
        // manager just skips it.
        if (flag == "money1" && add > 0 && qz().AnimManager) qz().AnimManager->playMoneyAnimation(add, 0, 0);
        // The balance is posted for either bonus, whether or not an animation played.
        if (auto balance = balanceMessage(*info)) PushCenter::pushEvent(SocketBase::EVT_PACKET_RECEIVED, *balance);
    }
    // The task page opens only after the second bonus has been granted, not on the tap itself.
    if (flag == "money2" && isTaskAddress(agreementUrl_)) engine::openURL(agreementUrl_);
    hide();
}

}  // namespace rdv
