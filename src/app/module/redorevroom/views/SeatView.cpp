/*
 * Draws one seat of the table: the constructor builds the lasting nodes, and the rarer ones are
 * made on first use and kept. The caller sets the player and the state, then updateSeatConfig
 * picks sizes and offsets by whether the own seat number points here. Chips lie on a layer of the
 * room context, in table coordinates, while the bet box and the cards are children of the view.
 * isShow_ stands for cards lying face up and gates both dealing and turning them. standUp undoes a
 * player's stay in an order its steps depend on.
 */
#include "app/module/redorevroom/views/SeatView.h"

#include <algorithm>
#include <utility>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SoundManager.h"
#include "app/common/Audio.h"
#include "app/common/MoneyUtil.h"
#include "app/common/NameUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/PokerCard.h"
#include "app/pokerUI/SeatCircleProgress.h"
#include "app/pokerUI/UIButton.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/util/LangUtil.h"
#include "engine/Actions.h"

namespace rdv {

namespace {

constexpr float FLIP_TIME = 0.25f;
// An immediate reveal goes through the same flip as a slow one, only too short to be noticed.
constexpr float IMMEDIATE_FLIP_TIME = 0.01f;
constexpr float HEAD_SIZE = 110;
constexpr float GIFT_BUTTON_SIZE = 70;
constexpr float PRESS_TIME = 0.1f;
// The turn ring stands above the avatar, the lights behind it.
constexpr int LIGHT_Z = -1;
constexpr int RING_Z = 2;
// The view's other parts are added at -1 to 5, so the buttons lie over the cards, the badge and
// the fold text, and only the winner effect is drawn above them.
constexpr int TOUCH_Z = 6;
constexpr int WINNER_Z = 7;
// The second light rests at this opacity; userTurnsAnim fades it to 0 and then puts it back.
constexpr uint8_t LIGHT2_OPACITY = 127;
// The bet label starts this far right of the pile's chips, and the box ends this far after it.
constexpr float BET_TEXT_GAP = 4;
constexpr float BET_TEXT_PAD = 14;


// Balances and bets both get their text here. A negative amount ends as "0" before any formatting;
// a gold game's amount goes through formatGold first, any other reaches splitMoneyForThree as the
// plain number.
std::string moneyText(long long amount) {
    if (amount < 0) return "0";
    return MoneyUtil::splitMoneyForThree(MoneyUtil::isGoldGame() ? Json(MoneyUtil::formatGold(amount, true)) : Json(amount));
}

// A key for which no text is found shows as the key itself.
std::string text(const char* key) { return jsonText(poker().LangUtil->getText("REDOREV", key)).value_or(key); }

std::shared_ptr<engine::Label> label(int size) { return engine::Label::create("", "", static_cast<float>(size)); }

constexpr const char* MINI_INFO_BG = "resource/redorevroom/mini_info_bg.png";
constexpr const char* OWN_MONEY_BG = "resource/redorevroom/mMiniInfo.png";
constexpr float MONEY_ICON_GAP = 4;
// The mini panel's two rows: the name, and under it the balance.
constexpr float MINI_MONEY_Y = -22;
// The own box's icon stands this far inside its left end.
constexpr float OWN_ICON_INSET = 8;
constexpr float MINI_INFO_Y = -84;
constexpr float OWN_MONEY_Y = -110;

// The currency is looked up when the sprite is created, so a sprite keeps its icon afterwards. The
// mini panel takes the small one, the own box the large one.
std::string currencyIcon(bool small) {
    if (MoneyUtil::isGoldGame()) return small ? "resource/redorevroom/coin_s.png" : "resource/redorevroom/coin.png";
    return small ? "resource/redorevroom/coin_chip_s.png" : "resource/redorevroom/coin_chip.png";
}

}  // namespace

// The index reads SeatPosition unchecked, so it has to be 0 to 5. The nodes made here are there
// from the start and the other methods use them without a null test; the own money box, the seen
// sign, the fold text and the emitters come later and are tested first.
SeatView::SeatView(const RoomContext& context, int index, Reports reports)
    : ctx(&context), index_(index), reports_(std::move(reports)), nowPos_(index) {
    setName("seatView" + std::to_string(index));
    setPosition(RoomViewPosition::SeatPosition[static_cast<std::size_t>(index)]);

    sitdown_ = engine::Sprite::create(RedorevRes::seat_bg);
    sitdown_->addChild(engine::Sprite::create(RedorevRes::seat_down_arrow));
    addChild(sitdown_);
    sitdown_->setVisible(false);

    headCircleLight1_ = engine::Sprite::create(RedorevRes::head_circle_light1);
    headCircleLight2_ = engine::Sprite::create(RedorevRes::head_circle_light2);
    headCircleLight2_->setOpacity(LIGHT2_OPACITY);
    for (const auto& light : {headCircleLight1_, headCircleLight2_}) {
        light->setVisible(false);
        addChild(light, LIGHT_Z);
    }

    // A seat that never had a picture shows a blank one.
    header_ = engine::Node::create();
    headerImage_ = HeaderNode::create(engine::Sprite::create(std::string(ResTable::Common_Blank)), std::nullopt, HEAD_SIZE, HEAD_SIZE);
    header_->addChild(headerImage_, 0);
    headFrame_ = engine::Sprite::create(std::string(ResTable::Common_header_bg_small));
    header_->addChild(headFrame_, 1);
    headMask_ = engine::Sprite::create(std::string(ResTable::Common_head_mask));
    header_->addChild(headMask_, 2);
    headMask_->setVisible(false);
    addChild(header_);
    header_->setVisible(false);

    circleProgress_ = SeatCircleProgress::create();
    addChild(circleProgress_, RING_Z);

    // The touch area lets touches through to what lies below it and, like every table button,
    // ignores them while a popup is open. The avatar, not the area, shows the press.
    UIButtonOptions touch;
    touch.normal = std::string(ResTable::Common_Blank);
    touch.isNeedAnim = 1;
    touch.popModel = true;
    touch.precallback = [this] { pressAvatar(true); };
    touch.releaseCallback = [this] { pressAvatar(false); };
    touch.callback = [this](UIButton&) {
        pressAvatar(false);
        dealSeatClick();
    };
    seatBtn_ = UIButton::create(std::move(touch));
    seatBtn_->setScale9Enabled(true);
    seatBtn_->setContentSize({HEAD_SIZE, HEAD_SIZE});
    seatBtn_->setSwallowTouches(false);
    seatBtn_->setName("seatBtn" + std::to_string(index));
    addChild(seatBtn_, TOUCH_Z);

    UIButtonOptions gift;
    gift.normal = std::string(ResTable::Common_Blank);
    gift.popModel = true;
    // The uid is read at the tap, not when the button is made, so the report names whoever sits
    // here then; an empty seat's -1 reports nothing.
    gift.callback = [this](UIButton&) {
        if (uid_ > 0 && reports_.giftTapped) reports_.giftTapped(uid_);
    };
    giftBtn_ = UIButton::create(std::move(gift));
    giftBtn_->setScale9Enabled(true);
    giftBtn_->setContentSize({GIFT_BUTTON_SIZE, GIFT_BUTTON_SIZE});
    // The centre is (55 + 35, -55 + 35) = (90, -20): the button touches the right edge of the
    // avatar's 110 square, and both end at the same lower edge, -55.
    giftBtn_->setPosition({HEAD_SIZE / 2 + GIFT_BUTTON_SIZE / 2, -HEAD_SIZE / 2 + GIFT_BUTTON_SIZE / 2});
    giftBtn_->setName("giftBtn" + std::to_string(index));
    giftBtn_->setVisible(false);
    addChild(giftBtn_, TOUCH_Z);

    miniInfo_ = engine::Node::create();
    miniInfo_->setPosition({0, MINI_INFO_Y});
    auto miniBg = engine::Sprite::create(MINI_INFO_BG);
    miniBg->setName("miniInfoBg");
    // Half of -22 is -11, midway between the name at 0 and the balance row.
    miniBg->setPosition({0, MINI_MONEY_Y / 2});
    miniInfo_->addChild(miniBg, -1);
    nickName_ = label(20);
    miniInfo_->addChild(nickName_);
    smoneyIcon_ = engine::Sprite::create(currencyIcon(true));
    miniInfo_->addChild(smoneyIcon_);
    money_label_ = label(20);
    miniInfo_->addChild(money_label_);
    addChild(miniInfo_);
    miniInfo_->setVisible(false);

    for (auto& c : cards_) {
        c = PokerCard::create();
        c->setVisible(false);
        addChild(c);
    }

    betBg_ = engine::Scale9Sprite::create(RedorevRes::betBg);
    betNum_ = label(20);
    // Anchored at its left end, so a longer text grows to the right, away from the chips.
    betNum_->setAnchorPoint({0, 0.5f});
    betBg_->addChild(betNum_);
    addChild(betBg_);
    betBg_->setVisible(false);

    typeImg_ = engine::Node::create();
    addChild(typeImg_, 3);
    typeImg_->setVisible(false);
}

SeatView::~SeatView() = default;

// Compares the player, while isOwnView compares the seat number; the two are set separately and
// need not agree while seats are changing. The uid -1 of an empty view is ruled out first, so it
// matches nobody.
bool SeatView::isOwnSeat() const { return uid_ >= 0 && uid_ == qz().PlayerManager->getUid(); }

bool SeatView::isOwnView() const {
    const int own = RoomInfo::getInstance().getMSeatId();
    return own >= 0 && own == index_;
}

int SeatView::getFixSeatId() const { return RedorevUtil::getFixSeatId(index_); }

// isMeInGames follows only when uid_ is already the own player's, so a new player's uid has to be
// set before his state.
void SeatView::setUState(int state) {
    uState_ = state;
    if (isOwnSeat()) RedorevConst::isMeInGames = state == RedorevConst::USER_PLAY;
}

// Reads uid_, the own seat number and the spot mapping afresh, so it has to run again after a
// change in any of them. It only hides the balance panel that doesn't fit the view; updateMoney
// and hideCardType bring up the right one.
void SeatView::updateSeatConfig() {
    const bool own = isOwnView();
    // The spot tables read here have five entries; a spot outside them takes the nearest one.
    const int spot = std::clamp(getFixSeatId(), 0, 4);
    const float scale = own ? 1.0f : 0.68f;
    const float gap = own ? 32.0f : 22.0f;
    const float lift = own ? 6.0f : 4.0f;
    const engine::Vec2 middle = RoomViewPosition::CardPosition[static_cast<std::size_t>(own ? 2 : spot)];
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        // The offsets are -gap, 0 and gap round the middle card. Another player's seat on spot 0
        // has its middle at -120, so its cards stand at x -142, -120 and -98, the middle one 4
        // higher. The own cards stand at 108, 140 and 172, the middle one 6 higher.
        const float dx = (static_cast<float>(i) - 1) * gap;
        cards_[i]->setScale(scale);
        cards_[i]->setPosition({middle.x + dx, middle.y + (i == 1 ? lift : 0)});
        cards_[i]->setRotation(RoomViewPosition::ShowCardRotation[i]);
    }
    // These scales are kept in fields because updateHeader, pressAvatar and userTurnsAnim need
    // them again long after the layout.
    headScale_ = own ? 1.25f : 1.0f;
    headMaskScale_ = own ? 1.29f : 1.08f;
    headCircleLightScale_ = own ? 1.25f : 1.0f;
    headerImage_->setScale(headScale_);
    headFrame_->setScale(1.05f * headScale_);
    headMask_->setScale(headMaskScale_);
    headCircleLight1_->setScale(0.8f * headCircleLightScale_);
    headCircleLight2_->setScale(0.92f * headCircleLightScale_);
    seatBtn_->setScale(headScale_);
    typeImg_->setPosition(own ? engine::Vec2{125, -70} : engine::Vec2{0, -63});
    circleProgress_->setScale(own ? 1.2f : 1.0f);
    if (own) {
        miniInfo_->setVisible(false);
    } else if (mCoinBg_) {
        mCoinBg_->setVisible(false);
    }
    layBetBox();
    const bool empty = uid_ < 0;
    const bool userStanding = RoomInfo::getInstance().getMSeatId() < 0;
    sitdown_->setVisible(empty && userStanding);
    // An empty seat takes no tap while the user sits elsewhere.
    seatBtn_->setVisible(!empty || userStanding);
}

void SeatView::dealSeatClick() {
    if (!seated_ && RoomInfo::getInstance().getMSeatId() == -1) {
        if (reports_.sitDownTapped) reports_.sitDownTapped(index_);
        return;
    }
    // An empty seat tapped while the user sits elsewhere gets here with uid -1 and reports
    // nothing.
    if (uid_ > 0 && reports_.playerTapped) reports_.playerTapped(uid_);
}

// The running scale is stopped first, or after a quick tap the press and the release would pull
// the picture to different sizes. The release goes back to headScale_ and not to 1, because the
// own avatar is drawn at 1.25.
void SeatView::pressAvatar(bool pressed) {
    headerImage_->stopAllActions();
    headerImage_->runAction(engine::ScaleTo::create(PRESS_TIME, pressed ? UIButton::PRESS_SCALE * headScale_ : headScale_));
}

void SeatView::setNickName(const std::string& name) {
    nickName_->setString(NameUtil::getNewSplitName(name, 11, 34, qz().Native.get()).value_or(""));
}

// Each call takes a new number, and the default picture and the loaded one both carry it to
// updateHeader. Without a gender the old picture stays until the load delivers one.
void SeatView::setHeaderConfig(const std::string& icon, int lid, std::optional<int> gender) {
    const int generation = ++loadIndex_;
    if (gender) updateHeader(generation, engine::Sprite::create(AvatarLoader::fallbackPicture(*gender)));
    // A failed download keeps the picture the seat shows; the load of an earlier occupant is
    // withdrawn by this one.
    avatar_.load(AvatarLoader::address(icon, lid, AvatarLoader::AddressRule::GUEST_ICON_IS_PATH),
                 [this, generation](const engine::SpritePtr& picture) { updateHeader(generation, picture); });
}

// If the picture of load 4 arrives after load 5 has begun, 4 differs from loadIndex_ and the
// picture is dropped. The avatar node is replaced as a whole, so the new one has to be given the
// current scale again.
void SeatView::updateHeader(int generation, const engine::SpritePtr& picture) {
    // A late picture of an earlier player of this seat never replaces the current one.
    if (generation != loadIndex_ || !picture) return;
    headerPicture_ = picture->getImageName();
    header_->removeChild(headerImage_.get());
    headerImage_ = HeaderNode::create(picture, std::nullopt, HEAD_SIZE, HEAD_SIZE);
    headerImage_->setScale(headScale_);
    header_->addChild(headerImage_, 0);
    headMask_->setScale(headMaskScale_);
    headFrame_->setScale(1.05f * headScale_);
    headCircleLight2_->setScale(0.92f * headCircleLightScale_);
    headCircleLight1_->setScale(0.8f * headCircleLightScale_);
    // A player in play is shown bright, in any other state dark; on an empty seat the mask is left
    // as it is.
    if (uid_ > 0) {
        if (uState_ == RedorevConst::USER_PLAY) setHeadBright();
        else setHeadDark();
    }
}

// Takes the fold text away too, so that a player back in play doesn't keep it. setHeadDark has no
// such counterpart: foldCard shows the text itself.
void SeatView::setHeadBright() {
    headMask_->setVisible(false);
    if (foldTxt_) foldTxt_->setVisible(false);
}

void SeatView::setHeadDark() { headMask_->setVisible(true); }

// Does nothing before takeSeat. The small label is written first, because the row is laid out by
// its width and the own box copies its text. money_ is cut at 0, so -1 is stored as 0.
void SeatView::updateMoney(long long money) {
    if (!seated_) return;
    money_ = std::max(money, 0LL);
    money_label_->setString(moneyText(money));
    layMoneyRow();
    if (mCoinBg_) mMoney_->setString(money_label_->getString());
    showMoneyPanel();
}

// With an icon 20 wide and a text 76 wide the row is 20 + 4 + 76 = 100 and starts at -50, which
// puts the icon's centre at -40 and the text's at 12. It measures the label, so it has to run
// after each change of the text.
void SeatView::layMoneyRow() {
    // Icon and amount side by side, centred on the panel.
    const float iconW = smoneyIcon_->getContentSize().width;
    const float textW = money_label_->getContentSize().width;
    const float left = -(iconW + MONEY_ICON_GAP + textW) / 2;
    smoneyIcon_->setPosition({left + iconW / 2, MINI_MONEY_Y});
    money_label_->setPosition({left + iconW + MONEY_ICON_GAP + textW / 2, MINI_MONEY_Y});
}

// The own box is built on the first call on the own view, with the text the small label holds
// then; after that updateMoney keeps the two in step.
void SeatView::showMoneyPanel() {
    if (!isOwnView()) {
        miniInfo_->setVisible(true);
        return;
    }
    if (!mCoinBg_) {
        auto box = engine::Sprite::create(OWN_MONEY_BG);
        box->setName("mCoinBg");
        box->setPosition({0, OWN_MONEY_Y});
        const engine::Size size = box->getContentSize();
        mCoinIcon_ = engine::Sprite::create(currencyIcon(false));
        mCoinIcon_->setPosition({OWN_ICON_INSET + mCoinIcon_->getContentSize().width / 2, size.height / 2});
        box->addChild(mCoinIcon_);
        mMoney_ = label(30);
        mMoney_->setName("mMoney");
        mMoney_->setAnchorPoint({0, 0.5f});
        mMoney_->setPosition({OWN_ICON_INSET + mCoinIcon_->getContentSize().width + MONEY_ICON_GAP, size.height / 2});
        mMoney_->setString(money_label_->getString());
        box->addChild(mMoney_);
        mCoinBg_ = box;
        addChild(mCoinBg_);
    }
    miniInfo_->setVisible(false);
    mCoinBg_->setVisible(true);
}

const std::string& SeatView::getMoneyText() const { return money_label_->getString(); }

// The old pictures leave the layer before coins_ is overwritten, since the view can't reach them
// afterwards. Places are in table coordinates: on spot 0 the pile starts at (182, 75), and the
// third chip lies 2 * 5 higher, at (182, 85).
void SeatView::layCoins(long long amount, bool fly) {
    for (auto& coin : coins_) coin->removeFromParent();
    coins_ = RedorevUtil::getCoinTextures(amount);
    const int spot = std::clamp(getFixSeatId(), 0, 4);
    const engine::Vec2 base = RoomViewPosition::MoveCoinBegin[static_cast<std::size_t>(spot)];
    auto& layer = ctx->layers.batchNode;
    for (std::size_t k = 0; k < coins_.size(); ++k) {
        const engine::Vec2 place{base.x, base.y + 5.0f * static_cast<float>(k)};
        layer->addChild(coins_[k]);
        if (!fly) {
            coins_[k]->setPosition(place);
            continue;
        }
        coins_[k]->setPosition(RoomViewPosition::SeatPosition[static_cast<std::size_t>(spot)]);
        // Higher chips fly longer, so they land in order from the bottom: after 0.18 s, 0.25 s,
        // 0.32 s and so on.
        coins_[k]->runAction(engine::MoveTo::create(0.18f + 0.07f * static_cast<float>(k), place));
    }
    if (fly) qz().SoundManager->playSound(AudioTable::REDOREV_RAISE);
    // Comes after the pile is in place, because setBet takes the bet as 0 while coins_ is empty
    // and the box's layout measures the first chip.
    setBet(amount);
}

void SeatView::posBet(long long amount) { layCoins(amount, false); }
void SeatView::moveBet(long long amount) { layCoins(amount, true); }

// A hidden box keeps its old text. uid_ has to be the bettor's by now, since it decides the word
// in front of the amount.
void SeatView::setBet(long long amount) {
    bet_ = coins_.empty() ? 0 : amount;
    betBg_->setVisible(bet_ > 0);
    if (bet_ <= 0) return;
    // The word is chosen now and stays when the player sees his cards later.
    const bool seen = RoomInfo::getInstance().isUserSeeCard(Json(uid_));
    betNum_->setString(text(seen ? "CHAAL" : "BLIND") + " (" + moneyText(bet_) + ")");
    layBetBox();
}

void SeatView::layBetBox() {
    // The pile stands on the box's left end (MoveCoinBegin lies half the picture's width left of
    // the box's place), so the text starts right of the chips and the box grows to the right to
    // hold it.
    const int spot = std::clamp(getFixSeatId(), 0, 4);
    const engine::Vec2 at = RoomViewPosition::CoinPosition[static_cast<std::size_t>(spot)];
    const engine::Size picture = betBg_->getOriginalSize();
    const float half = picture.width / 2;
    const float chipHalf = coins_.empty() ? 0 : coins_.front()->getContentSize().width * coins_.front()->getScaleX() / 2;
    const float textStart = chipHalf + BET_TEXT_GAP;
    // With a picture 120 wide, a chip 40 wide and a text 100 wide, the text starts at 20 + 4 = 24
    // and the box needs 24 + 100 + 14 = 138. Its centre moves to at.x - 60 + 69, so the left end
    // stays at at.x - 60 under the chips. A short text leaves the box at the picture's width.
    const float width = std::max(picture.width, textStart + betNum_->getContentSize().width + BET_TEXT_PAD);
    betBg_->setContentSize({width, picture.height});
    betBg_->setPosition({at.x - half + width / 2, at.y});
    betNum_->setPosition({textStart, picture.height / 2});
}

void SeatView::clearCoins() {
    coins_.clear();
    setBet(0);
}

// Face-up cards end the call before done is run; a folded seat gets no card but still runs it.
void SeatView::dealCards(const Json&, int n, Callback done) {
    if (isShow_) return;
    // A seat that folded while the deal was still on its way shows no cards.
    if (uState_ != RedorevConst::USER_FOLD) showCardBack(n);
    if (done) done();
}

// card() subtracts 1 and indexes without a check, so numbers outside 1 to 3 are turned away here.
void SeatView::showCardBack(int n) {
    if (n < 1 || n > 3) return;
    auto& c = card(n);
    c->setVisible(true);
    c->showBack();
}

// The values come from RoomInfo, so they have to be stored there before the call. A card the model
// has no value for is left as it stands.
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

// Only the first result counts: a seat already face up, such as the own one after seeCardAnim,
// ignores it, badge included.
void SeatView::showCard(const Json& result) {
    const Json cards = field<Json>(result, "cards");
    if (!cards.is_array() || isShow_) return;
    isShow_ = true;
    hideSeeCardSign();
    // The seat has three cards, so further entries are ignored; an entry that is no number becomes
    // card 0.
    for (std::size_t k = 0; k < std::min<std::size_t>(cards.size(), 3); ++k) {
        cards_[k]->setCard(static_cast<int>(jsonNumber(cards[k]).value_or(0)));
        cards_[k]->setVisible(true);
        cards_[k]->flip(FLIP_TIME);
    }
    showCardType(field<int>(result, "cardType"));
}

// The reverse of showCard and guarded the other way round, so it acts only on a seat whose cards
// are up. Clearing isShow_ lets a later deal or result act again.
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
        auto sign = engine::Sprite::create("resource/redorevroom/seen_bg.png");
        auto word = engine::Label::create(text("SEEN"), "", 24);
        word->setPosition({sign->getContentSize().width / 2, sign->getContentSize().height / 2});
        sign->addChild(word);
        seeCardSign_ = sign;
        addChild(seeCardSign_, 4);
    }
    // Placed on every call, not just when the sign is made, since the seat's spot may have changed
    // in between.
    seeCardSign_->setPosition(RoomViewPosition::CardPosition[static_cast<std::size_t>(std::clamp(getFixSeatId(), 0, 4))]);
    seeCardSign_->setVisible(true);
}

void SeatView::hideSeeCardSign() {
    if (seeCardSign_) seeCardSign_->setVisible(false);
}

// A type without a symbol leaves the badge as it was. On another player's seat the badge takes the
// place of the mini panel, which hideCardType brings back.
void SeatView::showCardType(int type) {
    const auto symbol = RedorevConst::cardTypeSymbol(type);
    if (!symbol) return;
    shownType_ = type;
    typeImg_->removeAllChildren();
    auto badge = engine::Sprite::create("#" + *RedorevConst::sanCardTypePath(type));
    // The badge stands with its foot on typeImg_'s place, so badges of different heights share a
    // lower edge.
    badge->setAnchorPoint({0.5f, 0});
    typeImg_->addChild(badge);
    typeImg_->setVisible(true);
    if (!isOwnView()) miniInfo_->setVisible(false);
}

void SeatView::hideCardType() {
    shownType_ = 0;
    typeImg_->setVisible(false);
    // An empty seat gets no panel back; standUp counts on this when it drops the uid before
    // clearTable.
    if (uid_ > 0) showMoneyPanel();
}

// Changes only what is seen: uState_, isShow_, the bet and the chips keep their values. The
// balance panel returns through hideCardType, as the badge may have replaced it.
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

// The bet box is hidden, but bet_, coins_ and isShow_ stay as they are, so a caller starting a new
// hand has to reset those separately.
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
    if (done) circleProgress_->setFinishCallback(std::move(done));
    // The ring is reused for each turn, so a warning set while this was the own view has to be
    // taken off again; otherwise it would sound on another player's turn.
    if (isOwnView()) circleProgress_->setShakeCallback([this] { shakeCard(); });
    else circleProgress_->setShakeCallback(nullptr);
    circleProgress_->startCountDown(seconds);
}

void SeatView::stopCountDown() { circleProgress_->stopCountDown(); }

bool SeatView::isCountingDown() const { return circleProgress_->isCounting(); }

void SeatView::shakeCard() {
    if (!needShake_) return;
    needShake_ = false;
    shakeHandle_ = qz().SoundManager->playSound(AudioTable::REDOREV_COUNTDOWN);
    if (reports_.lateWarning) reports_.lateWarning();
}

void SeatView::stopShakeCard() {
    needShake_ = true;
    // A sound that was still loading gave no handle and plays to its end.
    qz().SoundManager->stopSound(std::exchange(shakeHandle_, std::nullopt));
}

// The first light grows for 0.2 s, holds for 0.1 s and shrinks for 0.4 s to its resting scale. The
// second appears at 0.2 s and spreads while fading until 0.9 s. Both are stopped first, so a new
// pulse doesn't run on top of an old one.
void SeatView::userTurnsAnim() {
    const float light = headCircleLightScale_;
    headCircleLight1_->stopAllActions();
    headCircleLight1_->runAction(engine::Sequence::create(
        {engine::Show::create(), engine::ScaleTo::create(0.2f, light), engine::DelayTime::create(0.1f),
         engine::ScaleTo::create(0.4f, 0.8f * light), engine::Hide::create()}));
    headCircleLight2_->stopAllActions();
    headCircleLight2_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::Show::create(),
         engine::Spawn::create({engine::ScaleTo::create(0.7f, 0.94f * light), engine::FadeTo::create(0.7f, 0)}),
         engine::Hide::create(), engine::CallFunc::create([this, light] {
             // The fade ends at opacity 0, so without this reset the next pulse of this light
             // would not be seen.
             headCircleLight2_->setScale(0.92f * light);
             headCircleLight2_->setOpacity(LIGHT2_OPACITY);
         })}));
}

void SeatView::showWinnerAnim() {
    // All five emitters are made together, so the first one tells whether they exist.
    if (!emitters_[0]) {
        const char* const files[] = {RedorevRes::PokDeng_star, RedorevRes::PokDeng_star, RedorevRes::PokDeng_star,
                                     RedorevRes::PokDeng_winner_partical, RedorevRes::PokDeng_result_light};
        for (std::size_t i = 0; i < emitters_.size(); ++i) {
            emitters_[i] = engine::ParticleSystem::create(files[i]);
            emitters_[i]->setName("winnerEmitter" + std::to_string(i + 1));
            emitters_[i]->setPosition(i == 4 ? engine::Vec2{0, -40} : engine::Vec2{});
            emitters_[i]->stopSystem();
            emitters_[i]->setVisible(false);
            addChild(emitters_[i], WINNER_Z);
        }
    }
    const bool own = isOwnView();
    // The turning circle is left out on another player's seat whose cards lie face up. Two half
    // turns of 1 s each make one full turn, after which it removes itself.
    if (own || !isShow_) {
        auto circle = engine::Sprite::create(RedorevRes::room_circle2);
        circle->setName("winnerCircle");
        circle->setScale(own ? 1.2f : 1.0f);
        addChild(circle, WINNER_Z);
        circle->runAction(engine::Sequence::create({engine::RotateBy::create(1, 180), engine::RotateBy::create(1, 180),
                                                    engine::RemoveSelf::create()}));
    }
    auto start = [](const engine::ParticleSystemPtr& emitter) {
        emitter->resetSystem();
        emitter->setVisible(true);
    };
    start(emitters_[0]);
    start(emitters_[3]);
    // The later stars come only while their effect is still there.
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
        // Held weakly because the timer is the room's and may fire after the view is gone. The
        // second star starts after 0.5 s, the third after 1 s.
        std::weak_ptr<engine::ParticleSystem> star = emitters_[i];
        ctx->timers->delayCall(
            [star, start](SchedulerPool&) {
                if (auto emitter = star.lock()) start(emitter);
            },
            0.5f * static_cast<float>(i));
    }
    auto background = engine::Sprite::create(RedorevRes::PokDeng_winner_bg);
    background->setName("winnerBg");
    auto banner = engine::Sprite::create(RedorevRes::PokDeng_winner);
    banner->setName("winnerBanner");
    addChild(background, WINNER_Z);
    addChild(banner, WINNER_Z);
    std::weak_ptr<engine::Node> weakBanner = banner;
    // The steps add up to 0.4 + 0.6 + 0.6 + 0.4 = 2 s, as long as the circle's turn. The banner
    // runs no action of its own: the background removes it and then itself.
    background->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.4f, 1.04f), engine::ScaleTo::create(0.6f, 0.96f), engine::ScaleTo::create(0.6f, 1.04f),
         engine::ScaleTo::create(0.4f, 1), engine::CallFunc::create([weakBanner] {
             if (auto b = weakBanner.lock()) b->removeFromParent();
         }),
         engine::RemoveSelf::create()}));
    start(emitters_[4]);
}

// The effects are hidden but not stopped. Before the first winner effect the entries are null and
// are passed over.
void SeatView::hideAllEmitters() {
    for (const auto& emitter : emitters_)
        if (emitter) emitter->setVisible(false);
}

void SeatView::playGameResultAnim(long long winMoney) {
    if (isOwnView() && winMoney > 0 && reports_.ownWin) reports_.ownWin();
}

// The order matters. updateMoney works only while seated_ is true, and it brings up a balance
// panel, so both panels are hidden after it. uid_ is dropped before clearTable, or hideCardType
// would show a panel again. updateSeatConfig needs uid_ already at -1 to treat the seat as empty
// and offer the sit-down marker.
void SeatView::standUp() {
    // The state goes first, while the view still holds the player, so that leaving the seat also
    // ends the player's part in the hand.
    setUState(RedorevConst::USER_STAND);
    updateMoney(-1);
    miniInfo_->setVisible(false);
    if (mCoinBg_) mCoinBg_->setVisible(false);
    headMask_->setVisible(false);
    hideHeader();
    uid_ = -1;
    money_ = 0;
    nickName_->setString("");
    // The pile's pictures stay for the seat manager, which re-lays or clears the chip layer.
    bet_ = 0;
    isShow_ = false;
    clearTable();
    seated_ = false;
    updateSeatConfig();
    // Leaving the seat ends its turn: the ring hides and its last finish callback runs.
    stopShakeCard();
    stopCountDown();
}

}  // namespace rdv
