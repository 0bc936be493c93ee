#include "app/module/redorevroom/views/SeatView.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Audio.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/pokerUI/PokerCard.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/util/LangUtil.h"
#include "engine/Actions.h"

namespace rdv {

namespace {

constexpr float FLIP_TIME = 0.25f;
constexpr float IMMEDIATE_FLIP_TIME = 0.01f;
constexpr float HEAD_SIZE = 110;


std::string moneyText(long long amount) {
    if (amount < 0) return "0";
    return MoneyUtil::splitMoneyForThree(MoneyUtil::isGoldGame() ? Json(MoneyUtil::formatGold(amount, true)) : Json(amount));
}

std::string text(const char* key) { return jsonText(poker().LangUtil->getText("REDOREV", key)).value_or(key); }

std::shared_ptr<engine::Label> label(int size) { return engine::Label::create("", "", static_cast<float>(size)); }

}  // namespace

SeatView::SeatView(const RoomContext& context, int index) : ctx(&context), index_(index), nowPos_(index) {
    setName("seatView" + std::to_string(index));
    setPosition(RoomViewPosition::SeatPosition[static_cast<std::size_t>(index)]);

    sitdown_ = engine::Sprite::create(RedorevRes::seat_bg);
    sitdown_->addChild(engine::Sprite::create(RedorevRes::seat_down_arrow));
    addChild(sitdown_);
    sitdown_->setVisible(false);

    header_ = engine::Node::create();
    header_->addChild(engine::Sprite::create(std::string(ResTable::Common_header_bg_small)), 1, "frame");
    addChild(header_);
    header_->setVisible(false);
    headMask_ = engine::Sprite::create(std::string(ResTable::Common_head_mask));
    header_->addChild(headMask_, 2);
    headMask_->setVisible(false);

    ring_ = engine::Node::create();
    addChild(ring_);
    ring_->setVisible(false);

    miniInfo_ = engine::Node::create();
    miniInfo_->setPosition({0, -84});
    nickName_ = label(20);
    miniInfo_->addChild(nickName_);
    money_label_ = label(20);
    money_label_->setPosition({0, -22});
    miniInfo_->addChild(money_label_);
    addChild(miniInfo_);
    miniInfo_->setVisible(false);

    for (auto& c : cards_) {
        c = PokerCard::create();
        c->setVisible(false);
        addChild(c);
    }

    betBg_ = engine::Sprite::create(RedorevRes::betBg);
    betNum_ = label(20);
    betNum_->setPosition({betBg_->getContentSize().width / 2, betBg_->getContentSize().height / 2});
    betBg_->addChild(betNum_);
    addChild(betBg_);
    betBg_->setVisible(false);

    typeImg_ = engine::Node::create();
    addChild(typeImg_, 3);
    typeImg_->setVisible(false);
}

bool SeatView::isOwnSeat() const { return uid_ >= 0 && uid_ == qz().PlayerManager->getUid(); }

bool SeatView::isOwnView() const {
    const int own = RoomInfo::getInstance().getMSeatId();
    return own >= 0 && own == index_;
}

int SeatView::getFixSeatId() const { return RedorevUtil::getFixSeatId(index_); }

void SeatView::setUState(int state) {
    uState_ = state;
    if (isOwnSeat()) RedorevConst::isMeInGames = state == RedorevConst::USER_PLAY;
}

void SeatView::updateSeatConfig() {
    const bool own = isOwnView();
    const int spot = std::clamp(getFixSeatId(), 0, 4);
    const float scale = own ? 1.0f : 0.68f;
    const float gap = own ? 32.0f : 22.0f;
    const float lift = own ? 6.0f : 4.0f;
    const engine::Vec2 middle = RoomViewPosition::CardPosition[static_cast<std::size_t>(own ? 2 : spot)];
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const float dx = (static_cast<float>(i) - 1) * gap;
        cards_[i]->setScale(scale);
        cards_[i]->setPosition({middle.x + dx, middle.y + (i == 1 ? lift : 0)});
        cards_[i]->setRotation(RoomViewPosition::ShowCardRotation[i]);
    }
    header_->setScale(own ? 1.25f : 1.0f);
    typeImg_->setPosition(own ? engine::Vec2{125, -70} : engine::Vec2{0, -63});
    ring_->setScale(own ? 1.2f : 1.0f);
    miniInfo_->setPosition({0, own ? -110.0f : -84.0f});
    miniInfo_->setScale(own ? 1.5f : 1.0f);
    betBg_->setPosition(RoomViewPosition::CoinPosition[static_cast<std::size_t>(spot)]);
    const bool empty = uid_ < 0;
    sitdown_->setVisible(empty && RoomInfo::getInstance().getMSeatId() < 0);
}

void SeatView::setNickName(const std::string& name) {
    // Eleven characters fit the name label.
    nickName_->setString(name.size() > 11 ? name.substr(0, 11) : name);
}

void SeatView::setHeaderConfig(const std::string& icon, int lid, int gender) {
    const int generation = ++loadIndex_;
    updateHeader(generation, std::string(gender == 1 ? ResTable::Common_default_man : ResTable::Common_default_woman));
    if (icon.empty() || icon == "NULL") return;
    (void)lid;  // the address is formed by the image cache's loader when one is wired in
}

void SeatView::updateHeader(int generation, const std::string& picture) {
    // A late picture of an earlier player of this seat never replaces the current one.
    if (generation != loadIndex_) return;
    headerPicture_ = picture;
    if (auto old = header_->getChildByName("picture")) old->removeFromParent();
    auto image = engine::Sprite::create(picture);
    // Every avatar shows 110 across, whatever the size of its picture.
    if (const float w = image->getContentSize().width; w > 0) image->setScale(HEAD_SIZE / w);
    header_->addChild(image, 0, "picture");
    if (uid_ > 0) {
        if (uState_ == RedorevConst::USER_PLAY) setHeadBright();
        else setHeadDark();
    }
}

void SeatView::setHeadBright() {
    headMask_->setVisible(false);
    if (foldTxt_) foldTxt_->setVisible(false);
}

void SeatView::setHeadDark() { headMask_->setVisible(true); }

void SeatView::updateMoney(long long money) {
    if (serverSeatId_ < 0) return;
    money_ = std::max(money, 0LL);
    money_label_->setString(moneyText(money));
    miniInfo_->setVisible(true);
}

const std::string& SeatView::getMoneyText() const { return money_label_->getString(); }

void SeatView::layCoins(long long amount, bool fly) {
    for (auto& coin : coins_) coin->removeFromParent();
    coins_ = RedorevUtil::getCoinTextures(amount);
    const int spot = std::clamp(getFixSeatId(), 0, 4);
    const engine::Vec2 base = RoomViewPosition::MoveCoinBegin[static_cast<std::size_t>(spot)];
    auto& layer = ctx->scene->nodes.batchNode;
    for (std::size_t k = 0; k < coins_.size(); ++k) {
        const engine::Vec2 place{base.x, base.y + 5.0f * static_cast<float>(k)};
        layer->addChild(coins_[k]);
        if (!fly) {
            coins_[k]->setPosition(place);
            continue;
        }
        coins_[k]->setPosition(RoomViewPosition::SeatPosition[static_cast<std::size_t>(spot)]);
        coins_[k]->runAction(engine::MoveTo::create(0.18f + 0.07f * static_cast<float>(k), place));
    }
    if (fly) qz().SoundManager->playSound(AudioTable::REDOREV_RAISE);
    setBet(amount);
}

void SeatView::posBet(long long amount) { layCoins(amount, false); }
void SeatView::moveBet(long long amount) { layCoins(amount, true); }

void SeatView::setBet(long long amount) {
    bet_ = coins_.empty() ? 0 : amount;
    betBg_->setVisible(bet_ > 0);
    if (bet_ <= 0) return;
    // The word is chosen now and stays when the player sees his cards later.
    const bool seen = RoomInfo::getInstance().isUserSeeCard(Json(uid_));
    betNum_->setString(text(seen ? "CHAAL" : "BLIND") + " (" + moneyText(bet_) + ")");
}

void SeatView::clearCoins() {
    coins_.clear();
    setBet(0);
}

void SeatView::dealCards(const Json&, int n, Callback done) {
    if (isShow_) return;
    showCardBack(n);
    if (done) done();
}

void SeatView::showCardBack(int n) {
    if (n < 1 || n > 3) return;
    auto& c = card(n);
    c->setVisible(true);
    c->showBack();
}

void SeatView::seeCardAnim(bool immediate) {
    const auto& model = RoomInfo::getInstance();
    const auto& own = model.getMCards();
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        isShow_ = true;
        if (i >= own.size()) continue;
        cards_[i]->setCard(own[i]);
        cards_[i]->setVisible(true);
        cards_[i]->flip(immediate ? IMMEDIATE_FLIP_TIME : FLIP_TIME);
    }
    showCardType(model.getMCardType());
}

void SeatView::showCard(const Json& result) {
    const Json cards = field<Json>(result, "cards");
    if (!cards.is_array() || isShow_) return;
    isShow_ = true;
    hideSeeCardSign();
    for (std::size_t k = 0; k < std::min<std::size_t>(cards.size(), 3); ++k) {
        cards_[k]->setCard(static_cast<int>(jsonNumber(cards[k]).value_or(0)));
        cards_[k]->setVisible(true);
        cards_[k]->flip(FLIP_TIME);
    }
    showCardType(field<int>(result, "cardType"));
}

void SeatView::shownCardToCardBack(const Json& result) {
    const Json cards = field<Json>(result, "cards");
    if (!cards.is_array() || !isShow_) return;
    isShow_ = false;
    showSeeCardSign();
    for (std::size_t k = 0; k < std::min<std::size_t>(cards.size(), 3); ++k) {
        cards_[k]->stopAllActions();
        cards_[k]->setCard(static_cast<int>(jsonNumber(cards[k]).value_or(0)));
        cards_[k]->setVisible(true);
        cards_[k]->showBack();
    }
    hideCardType();
}

void SeatView::showSeeCardSign() {
    if (!seeCardSign_) {
        seeCardSign_ = engine::Sprite::create("resource/redorevroom/seen_bg.png");
        seeCardSign_->addChild(engine::Label::create(text("SEEN"), "", 24));
        addChild(seeCardSign_, 4);
    }
    seeCardSign_->setPosition(RoomViewPosition::CardPosition[static_cast<std::size_t>(std::clamp(getFixSeatId(), 0, 4))]);
    seeCardSign_->setVisible(true);
}

void SeatView::hideSeeCardSign() {
    if (seeCardSign_) seeCardSign_->setVisible(false);
}

void SeatView::showCardType(int type) {
    const auto symbol = RedorevConst::cardTypeSymbol(type);
    if (!symbol) return;
    shownType_ = type;
    typeImg_->removeAllChildren();
    auto badge = engine::Sprite::create("#" + *RedorevConst::sanCardTypePath(type));
    badge->setAnchorPoint({0.5f, 0});
    typeImg_->addChild(badge);
    typeImg_->setVisible(true);
    if (!isOwnView()) miniInfo_->setVisible(false);
}

void SeatView::hideCardType() {
    shownType_ = 0;
    typeImg_->setVisible(false);
}

void SeatView::foldCard() {
    setHeadDark();
    if (!foldTxt_) {
        auto t = engine::Label::create(text("FOLDED"), "", 20);
        t->setColor({180, 179, 179});
        t->setRotation(-25);
        foldTxt_ = t;
        addChild(foldTxt_, 5);
    }
    foldTxt_->setVisible(true);
    hideCardType();
    hideSeeCardSign();
    for (auto& c : cards_) {
        c->hideDark();
        c->setVisible(false);
    }
}

void SeatView::clearTable() {
    for (auto& c : cards_) {
        c->hideDark();
        c->setVisible(false);
    }
    hideCardType();
    betBg_->setVisible(false);
    if (foldTxt_) foldTxt_->setVisible(false);
    hideSeeCardSign();
}

void SeatView::startCountDown(float seconds, Callback done) {
    stopCountDown();
    countDownDone_ = std::move(done);
    countingDown_ = true;
    ring_->setVisible(true);
    ring_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([this] { stopCountDown(); })}));
}

void SeatView::stopCountDown() {
    ring_->stopAllActions();
    ring_->setVisible(false);
    countingDown_ = false;
    if (auto done = std::exchange(countDownDone_, nullptr)) done();
}

void SeatView::userTurnsAnim() {}

void SeatView::playGameResultAnim(long long) {}

void SeatView::standUp() {
    // The state goes first, while the view still holds the player, so that leaving the seat also
    // ends the player's part in the hand.
    setUState(RedorevConst::USER_STAND);
    uid_ = -1;
    serverSeatId_ = RedorevConst::NoPlayerSeatId;
    money_ = 0;
    clearTable();
    isShow_ = false;
    hideHeader();
    miniInfo_->setVisible(false);
    nickName_->setString("");
    updateSeatConfig();
}

}  // namespace rdv
