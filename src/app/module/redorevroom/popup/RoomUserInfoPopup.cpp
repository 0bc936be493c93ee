/*
 * Shows a player's card in two stages: the constructor lays out the labels, pictures and prop
 * buttons with empty values, and the profile reply fills them in later. The request starts from
 * onShowed, its reply goes to responceUserinfo, and that may start an avatar download which ends
 * in friendIconCallBack. Props don't depend on the profile, as they need just the uid given at
 * construction and the current fee. The download is cancelled when the card is cleared or
 * destroyed, because its callback works on the card itself.
 */
#include "app/module/redorevroom/popup/RoomUserInfoPopup.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/common/Const.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/popup/PopupKit.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

constexpr float TEXT_SIZE = 24;
constexpr float FEE_SIZE = 18;
constexpr float AVATAR_X = -200;
constexpr float AVATAR_Y = 85;
constexpr float ICON_X = -60;
constexpr float VALUE_X = -30;
constexpr float CAPTION_X = -80;
constexpr float CAPTION_GAP = 12;
constexpr float PROP_Y = -105;
constexpr float FEE_Y = -185;
constexpr float ADD_FRIEND_X = 220;

// The hook may be unset, and the id is then 0. The same id goes into the request and picks the
// statistics out of the reply.
int currentGameId() { return MoneyUtil::currentGameId ? MoneyUtil::currentGameId() : 0; }

}  // namespace

RoomUserInfoPopup::RoomUserInfoPopup(long long uid) : Panel({WIDTH, HEIGHT}, std::string(BG)), m_fid(uid) {
    setName("RoomUserInfoPopup");
    const bool gold = MoneyUtil::isGoldGame();

    avatar_ = HeaderNode::create(engine::Sprite::create(DEFAULT_BACKGROUND), std::nullopt, AVATAR_SIZE, AVATAR_SIZE);
    avatar_->setName("avatar");
    avatar_->setPosition(AVATAR_X, AVATAR_Y);
    addChild(avatar_);
    // Added after the avatar and at the same centre, so the ring is drawn over the picture's edge.
    auto ring = engine::Sprite::create(RING);
    ring->setName("ring");
    ring->setScale(RING_SCALE);
    ring->setPosition(AVATAR_X, AVATAR_Y);
    addChild(ring);
    auto id = addLabel("uid", "ID:" + std::to_string(uid), {AVATAR_X, AVATAR_Y - 108}, TEXT_SIZE);
    id->setAnchorPoint({0.5f, 0.5f});

    genderIcon_ = engine::Sprite::create(MALE_ICON);
    genderIcon_->setName("genderIcon");
    genderIcon_->setPosition(ICON_X, 150);
    addChild(genderIcon_);
    nickName_ = addLabel("nickName", "", {VALUE_X, 150}, TEXT_SIZE);
    currencyIcon_ = engine::Sprite::create(gold ? GOLD_ICON : COIN_ICON);
    currencyIcon_->setName("currencyIcon");
    currencyIcon_->setPosition(ICON_X, 100);
    addChild(currencyIcon_);
    money_ = addLabel("money", "", {VALUE_X, 100}, TEXT_SIZE);
    // Each value follows its caption on the same line.
    auto caption = [this](const std::string& name, const char* key, float y) {
        auto label = addLabel(name + "Caption", PopupKit::text("INFO", key), {CAPTION_X, y}, TEXT_SIZE);
        return addLabel(name, "", {CAPTION_X + label->getContentSize().width + CAPTION_GAP, y}, TEXT_SIZE);
    };
    mostWin_ = caption("mostWin", "MOST_WIN_COIN", 50);
    gameCount_ = caption("gameCount", "GAME_COUNT", 0);

    for (std::size_t i = 0; i < PROPS.size(); ++i) {
        // The middle prop, index 2, sits at x 0; the five run from -250 to 250 in steps of 125.
        const float x = (static_cast<float>(i) - 2) * PROP_SPACING;
        auto plate = engine::Sprite::create(ITEM_BG);
        plate->setPosition(x, PROP_Y);
        addChild(plate);
        UIButtonOptions o;
        o.normal = PROPS[i].picture;
        // The button sends the prop's id, not its place in the row: the third button sends 5 and
        // the fourth 4.
        o.callback = [this, propId = PROPS[i].id](UIButton&) { proItemClick(propId); };
        proBtn_[i] = UIButton::create(std::move(o));
        proBtn_[i]->setName("proBtn" + std::to_string(i));
        proBtn_[i]->setPosition(x, PROP_Y);
        addChild(proBtn_[i]);
    }
    // This text is fixed when the card is made, while proItemClick reads the fee again at the
    // moment of the throw.
    fee_ = addLabel("feeText", feeText(gold, propFee(gold)), {0, FEE_Y}, FEE_SIZE);
    fee_->setAnchorPoint({0.5f, 0.5f});

    UIButtonOptions add;
    add.normal = std::string(ResTable::Common_btn_yellow_small_2);
    add.text = PopupKit::text("FRIEND", "ADD_FRIEND");
    add.fitMargin = 10;
    add.callback = [this](UIButton&) { onAddFriendBtnClicked(); };
    addFriendBtn_ = UIButton::create(std::move(add));
    addFriendBtn_->setName("addFriendBtn");
    addFriendBtn_->setPosition(ADD_FRIEND_X, AVATAR_Y);
    addFriendBtn_->setVisible(false);
    addChild(addFriendBtn_);
}

void RoomUserInfoPopup::onAddFriendBtnClicked() {
    // The reply can arrive after the card has gone, so the callback holds it weakly. A card that
    // still exists but has no parent is already off the screen and is not hidden a second time.
    std::weak_ptr<engine::Node> self = shared_from_this();
    friends_->onAddFriendBtnClicked(m_fid, currentGameId(), [self] {
        if (auto node = self.lock(); node && node->getParent()) std::static_pointer_cast<RoomUserInfoPopup>(node)->hide();
    });
}

RoomUserInfoPopup::~RoomUserInfoPopup() { cancelAvatarDownload(); }

// The card must be owned by a shared_ptr, since onAddFriendBtnClicked calls shared_from_this.
std::shared_ptr<RoomUserInfoPopup> RoomUserInfoPopup::open(long long uid) {
    auto card = std::make_shared<RoomUserInfoPopup>(uid);
    card->show();
    return card;
}

std::shared_ptr<engine::Label> RoomUserInfoPopup::addLabel(const std::string& name, const std::string& text,
                                                           engine::Vec2 at, float size) {
    auto label = engine::Label::create(text, "", size);
    label->setName(name);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at);
    addChild(label);
    return label;
}

void RoomUserInfoPopup::onShowed() { requestFriendDetailByMid(m_fid); }

// The card can leave while its request is still waiting, so the busy spinner is taken down here.
// The kit may be absent, hence the test.
void RoomUserInfoPopup::onExit() {
    if (const auto& kit = qz().ui) kit->Loading->hide();
    Panel::onExit();
}

void RoomUserInfoPopup::onClearPopup() {
    stopAllActions();
    cancelAvatarDownload();
}

void RoomUserInfoPopup::cancelAvatarDownload() { avatarLoader_.cancel(); }

void RoomUserInfoPopup::requestFriendDetailByMid(long long uid) {
    // A refused request ends in the tip and never reaches the labels.
    busyRequest({.params = {{"cmd", "User-info"}, {"param", {{"other_uid", uid}, {"gameid", currentGameId()}}}},
                 .onReply = [this](const Json& reply) {
                     if (retOk(reply)) responceUserinfo(field<Json>(reply, "info"));
                     else PopupKit::showTip("COMMON", "REQUEST_DATA_FAIL");
                 }});
}

void RoomUserInfoPopup::responceUserinfo(const Json& info) {
    const bool gold = MoneyUtil::isGoldGame();
    nickName_->setString(field<std::string>(info, "name"));
    money_->setString(balanceText(info, gold));
    const int gender = field<int>(info, "gender");
    // Any value other than SEX_BOY, a missing gender included, shows the female icon.
    genderIcon_->setImage(gender == PlayerManager::SEX_BOY ? MALE_ICON : FEMALE_ICON);
    // Without statistics in the profile both labels stay blank, which differs from the "0" of a
    // player who has no record for this game.
    if (auto stats = statistics(info, currentGameId())) {
        gameCount_->setString(stats->handsPlayed);
        mostWin_->setString(stats->biggestWin);
    }

    const auto url = avatarUrl(info);
    if (!url) {
        // An earlier download could still finish and replace the default picture, so it is
        // withdrawn first.
        cancelAvatarDownload();
        avatar_->setTexture(engine::Sprite::create(AvatarLoader::fallbackPicture(gender)));
        return;
    }
    // A failed download leaves the blank avatar; the card withdraws its wait when it closes.
    avatarLoader_.load(url, [this](const engine::SpritePtr& picture) { friendIconCallBack(true, picture); });
}

void RoomUserInfoPopup::friendIconCallBack(bool ok, const engine::SpritePtr& picture) {
    if (ok && picture) avatar_->setTexture(picture);
}

// The throw names the sender as uid and the card's player as duid; on the player's own card the
// two are equal. The card closes at once without waiting for the server's answer.
void RoomUserInfoPopup::proItemClick(int propId) {
    const long long fee = propFee(MoneyUtil::isGoldGame());
    RoomSocket::send(SocketProtocol::CLI_SEND_PRO,
                     {{"uid", RoomSocket::ownUid()}, {"duid", m_fid}, {"id", propId}, {"money", fee}});
    hide();
}

// Without the constants the fee counts as 0.
long long RoomUserInfoPopup::propFee(bool gold) {
    const auto& c = qz().Const;
    if (!c) return 0;
    return gold ? c->GOLD_PRO_FEE : c->PRO_FEE;
}

// A gold fee goes through formatGold, so 50 hundredths read as half a coin; a chip fee is printed
// as a plain number without grouping. The closing words differ too.
std::string RoomUserInfoPopup::feeText(bool gold, long long fee) {
    const std::string amount = gold ? MoneyUtil::formatGold(fee, true) : std::to_string(fee);
    return PopupKit::text("USERINFO", "SEND_PRO_TIP_1") + amount +
           (gold ? PopupKit::text("COMMONs", "COINS_TEXT") : PopupKit::text("USERINFO", "SEND_PRO_TIP_2"));
}

// Gold is turned into coins before grouping: 123456 hundredths become 1234.56. A chip balance
// missing from the profile shows as 0.
std::string RoomUserInfoPopup::balanceText(const Json& info, bool gold) {
    if (gold) return MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(field<double>(info, "gold"), true));
    return MoneyUtil::splitMoneyForThree(field<Json>(info, "money", Json(0)));
}

std::optional<RoomUserInfoPopup::Statistics> RoomUserInfoPopup::statistics(const Json& info, int gameId) {
    // This test also guards the dereference below, which needs the field to exist.
    if (!hasField(info, "poker")) return std::nullopt;
    // An empty record comes as an empty list, which holds no game.
    const Json* entry = findField(*findField(info, "poker"), std::to_string(gameId));
    if (!entry) return Statistics{"0", "0"};
    // Hands played are wins plus losses, so 12 won and 30 lost show "42". A sum of zero or less
    // shows "0".
    const long long hands = field<long long>(*entry, "win") + field<long long>(*entry, "lose");
    return Statistics{hands > 0 ? std::to_string(hands) : "0",
                      MoneyUtil::splitMoneyForThree(field<Json>(*entry, "maxwin", Json(0)))};
}

std::optional<std::string> RoomUserInfoPopup::avatarUrl(const Json& info) {
    // The card also takes the text "null" for no icon; otherwise the address is the seat avatar's.
    const std::string icon = field<std::string>(info, "icon");
    // Without this test the word itself would be taken for an icon and passed on to build an
    // address.
    if (icon == "null") return std::nullopt;
    return AvatarLoader::address(icon, field<int>(info, "lid"), AvatarLoader::AddressRule::GUEST_ICON_IS_PATH);
}

}  // namespace rdv
