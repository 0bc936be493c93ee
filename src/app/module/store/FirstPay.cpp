/*
 * Shows one offer and orders it. The constructor builds the fixed parts with an empty amount;
 * onShowed then requests the offer, and updateText stores it in offer_ and adds the labels that
 * depend on it. onBuy reads the same offer_, so a tap orders just what the last good reply
 * described. onClearPopup gives back the sprite sheet and reports the closing to the opener.
 */
#include "app/module/store/FirstPay.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/Res.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace rdv {

FirstPay::FirstPay(Callback closeCallback)
    : Panel({WIDTH, HEIGHT}, std::string(ResTable::FirstPay_bg)), closeCallback_(std::move(closeCallback)) {
    setName("FirstPay");
    addClose(WIDTH / 2 - PanelFrame::CLOSE_SIZE / 2, HEIGHT / 2 - PanelFrame::CLOSE_SIZE / 2,
             {PanelFrame::CLOSE_SIZE, PanelFrame::CLOSE_SIZE}, PanelFrame::CLOSE);
    auto& frames = engine::Director::getInstance()->getSpriteFrameCache();
    // Loaded only when absent. onClearPopup removes the sheet and its texture, so the next opening
    // loads them again.
    if (!frames.isSpriteFramesWithFileLoaded(SHEET)) frames.addSpriteFramesWithFile(SHEET, SHEET_TEXTURE);

    auto picture = engine::Sprite::create(OFFER_PICTURE);
    picture->setName("offerPicture");
    picture->setPosition(0, 60);
    addChild(picture);
    // Without a particle system the popup still works, just without the effect.
    if (auto particles = engine::ParticleSystem::create(PARTICLES)) {
        particles->setPosition(0, 60);
        addChild(particles);
    }
    amount_ = engine::Label::create("", "", 34);
    amount_->setName("amount");
    amount_->setAnchorPoint({0.5f, 0.5f});
    amount_->setPosition(0, -100);
    addChild(amount_);

    UIButtonOptions o;
    o.normal = BUY;
    o.callback = [this](UIButton&) { onBuy(); };
    buy_ = UIButton::create(std::move(o));
    buy_->setName("payBtn");
    buy_->setPosition(0, -HEIGHT / 2 + 70);
    addChild(buy_);
}

void FirstPay::onShowPopUp() {
    listen(qz().eventNames.HIDE_FIRSTPAY_POPUP_AND_BUTTON, [this](const Json&) { hide(); });
}

void FirstPay::onShowed() { updateInfo(); }

void FirstPay::onClearPopup() {
    auto* director = engine::Director::getInstance();
    if (director) {
        director->getSpriteFrameCache().removeSpriteFramesFromFile(SHEET);
        director->getTextureCache().removeTextureForKey(SHEET_TEXTURE);
    }
    // The member is emptied before the call, so a callback that leads back here finds nothing left
    // to run.
    if (auto callback = std::exchange(closeCallback_, nullptr)) callback();
}

void FirstPay::updateInfo() {
    busyRequest({.params = {{"cmd", "Pay-firstPay"}, {"param", Json::object()}},
                 .onReply = [this](const Json& reply) { updateText(reply); }});
}

// A price of "4.99" in USD gives "$4.99". Other currencies put the code right behind the grouped
// number, with no blank. A missing or null price gives an empty text.
std::string FirstPay::priceText(const Json& offer) {
    const Json* price = findField(offer, "price");
    if (!price || price->is_null()) return "";
    const std::string currency = field<std::string>(offer, "currency");
    if (currency == "USD") return "$" + jsonText(*price).value_or("");
    return MoneyUtil::splitMoneyForThree(*price) + currency;
}

std::string FirstPay::amountText(const Json& amount) {
    return MoneyUtil::splitMoneyForThree(amount) + " " + PopupKit::text("MALL", "MALL_GAMECOIN_COINLABEL");
}

void FirstPay::updateText(const Json& reply) {
    const Json info = jsonMember(reply, "info");
    // A refused or malformed reply changes nothing: offer_ keeps its former state, so the buy
    // button stays idle if no offer had come before.
    if (!retOk(reply) || !info.is_object()) return;
    offer_ = info;
    qz().Const->FISTPAY_GOOD_ID = jsonText(jsonMember(info, "id")).value_or("");
    if (hasField(info, "price")) {
        if (price_) price_->removeFromParent();
        price_ = engine::Label::create(priceText(info), "", 36);
        price_->setName("price");
        price_->setAnchorPoint({0.5f, 0.5f});
        const auto size = buy_->getContentSize();
        // The label is a child of the button, so its centre is given in the button's own
        // coordinates.
        price_->setPosition(size.width / 2, size.height / 2);
        buy_->addChild(price_);
    }
    amount_->setString(amountText(hasField(info, "money") ? info["money"] : Json(0)));
    if (hasField(info, "delLine")) {
        if (delLine_) delLine_->removeFromParent();
        delLine_ = engine::Label::create(amountText(info["delLine"]), "", 28);
        delLine_->setName("delLine");
        delLine_->setAnchorPoint({0.5f, 0.5f});
        delLine_->setPosition(0, -145);
        addChild(delLine_);
        // The line is as wide as the text: a label 200 wide gets a line from -100 to 100, at the
        // label's own height.
        const float half = delLine_->getContentSize().width / 2;
        auto line = engine::DrawNode::create();
        line->drawLine({-half, -145}, {half, -145}, {1, 1, 1, 1});
        addChild(line);
    }
}

void FirstPay::onBuy() {
    if (!offer_) return;
    mall_.createOrder(*offer_);
}

}  // namespace rdv
