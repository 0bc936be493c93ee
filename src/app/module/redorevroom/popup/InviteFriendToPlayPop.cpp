/*
 * Builds a popup of candidate cards with check marks and sends the ticked uids to the server in
 * one push request. Opening leads through onShowed to a request whose reply goes to updateList,
 * which rebuilds the rows, marks and avatar downloads together. m_radio is the shared state: a
 * card's callback holds its index there, the select-all mark is derived from it or written over
 * it, and selectedUids reads it back at submission. A push that succeeds closes the popup; a
 * failed one leaves it open with the selection untouched.
 */
#include "app/module/redorevroom/popup/InviteFriendToPlayPop.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/common/Const.h"
#include "app/module/umeng/UmengUtil.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/pokerUI/HeaderNode.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"

namespace rdv {

namespace {

constexpr float CLOSE_SIZE = 70;
constexpr float TITLE_SIZE = 30;
constexpr float NO_PEOPLE_SIZE = 32;
constexpr float INVITE_SIZE = 36;
constexpr float NAME_SIZE = 24;
constexpr float NAME_WIDTH = 132;
constexpr float NAME_HEIGHT = 24;
constexpr float LIST_Y = 8;
constexpr float INVITE_Y = -212;
constexpr float SELECT_ALL_X = -340, SELECT_ALL_Y = 196;
// A card's parts from its bottom-left corner.
constexpr float CARD_AVATAR_X = 46;
constexpr float CARD_TEXT_X = 94;
constexpr float CARD_NAME_Y = 66;
constexpr float CARD_GOLD_Y = 32;
// Counted from the card's right edge, since the card's width comes from its background picture.
constexpr float CARD_MARK_FROM_RIGHT = 36;
// The popup stands this much below the screen's centre.
constexpr float DROP = 4;

// Zero stands in while there is no app, so a request can still be built; the two helpers below
// follow the same rule.
int gameIdOrZero() { return hasApp() ? app().gameId : 0; }
int tidOrZero() { return hasApp() ? app().tid : 0; }
int levelOrZero() { return qz().Const ? qz().Const->level : 0; }

// Does nothing while no Umeng object is set, so the callers need no check of their own.
void report(std::string_view event) {
    if (qz().Umeng) qz().Umeng->report(event);
}

// A sprite shown in a square of `side`, whatever its own size.
void fitSquare(engine::Sprite& sprite, float side) {
    const engine::Size natural = sprite.getContentSize();
    // Each axis gets its own scale: a 100 by 50 picture with side 72 is scaled by 0.72 and 1.44
    // and so stretched to the square. A picture without a size is left alone, which avoids a
    // division by zero.
    if (natural.width > 0 && natural.height > 0) sprite.setScale(side / natural.width, side / natural.height);
}

}  // namespace

// Anything but an array gives an empty list. Of 60 candidates the first 50 are kept; a shorter
// list passes whole.
Json InviteFriendToPlayPop::listedCandidates(const Json& info) {
    Json out = Json::array();
    if (!info.is_array()) return out;
    for (const Json& candidate : info) {
        if (out.size() >= static_cast<size_t>(MAX_NUM)) break;
        out.push_back(candidate);
    }
    return out;
}

// A missing address becomes "", which defaultAvatar and loadAvatar both read as "nothing to
// download". Sharing this one test keeps the placeholder and the download in agreement.
std::string InviteFriendToPlayPop::avatarUrl(const Json& candidate) {
    return AvatarLoader::address(field<std::string>(candidate, "icon"), field<int>(candidate, "lid"),
                                 AvatarLoader::AddressRule::FACEBOOK_ICON_IS_ADDRESS)
        .value_or("");
}

std::string InviteFriendToPlayPop::defaultAvatar(const Json& candidate) {
    // With a picture of its own still on its way, a card shows the man's default meanwhile.
    if (!avatarUrl(candidate).empty()) return std::string(ResTable::Common_default_man);
    // A candidate without a gender counts as SEX_BOY.
    return AvatarLoader::fallbackPicture(field<int>(candidate, "gender", PlayerManager::SEX_BOY));
}

InviteFriendToPlayPop::InviteFriendToPlayPop() : Panel({WIDTH, HEIGHT}, "resource/popup/invitefriendtoplay/bg.png") {
    setName("InviteFriendToPlayPop");
    // Positions count from the panel's centre: 828 / 2 - 35 = 379 and 550 / 2 - 35 = 240 put the
    // button flush into the top right corner.
    addClose(WIDTH / 2 - CLOSE_SIZE / 2, HEIGHT / 2 - CLOSE_SIZE / 2, {CLOSE_SIZE, CLOSE_SIZE},
             "resource/popup/invitefriendtoplay/close.png");

    auto title = engine::Label::create(PopupKit::text("INVITEPLAY", "TITLE"), "", TITLE_SIZE);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(0, HEIGHT / 2 - 40);
    title->setName("title");
    addChild(title);

    UIButtonOptions all;
    all.normal = "resource/popup/invitefriendtoplay/check_bg.png";
    all.callback = [this](UIButton&) { onCheckBtnClicked(); };
    auto selectAll = UIButton::create(std::move(all));
    selectAll->setPosition(SELECT_ALL_X, SELECT_ALL_Y);
    selectAll->setName("selectAllBtn");
    addChild(selectAll);
    const engine::Size box = selectAll->getContentSize();
    m_checkBtn = engine::Sprite::create(CHECKBTN::off);
    // The mark is a child of the box, whose own space starts at its bottom-left corner, so half
    // the box's size is its middle.
    m_checkBtn->setPosition(box.width / 2, box.height / 2);
    m_checkBtn->setName("selectAllMark");
    selectAll->addChild(m_checkBtn);
    auto allLabel = engine::Label::create(PopupKit::text("COMMON", "SELECTALL"), "", NAME_SIZE);
    allLabel->setAnchorPoint({0, 0.5f});
    allLabel->setPosition(SELECT_ALL_X + box.width / 2 + 10, SELECT_ALL_Y);
    allLabel->setName("selectAllLabel");
    addChild(allLabel);

    list_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    list_->setPosition(0, LIST_Y);
    list_->setName("inviteList");
    addChild(list_);

    noPeople_ = engine::Label::create(PopupKit::text("INVITEPLAY", "NO_PEOPLE"), "", NO_PEOPLE_SIZE);
    noPeople_->setAnchorPoint({0.5f, 0.5f});
    noPeople_->setPosition(0, LIST_Y);
    noPeople_->setName("noPeople");
    // Hidden until a reply has come, because an empty list before that does not mean there is
    // nobody to invite.
    noPeople_->setVisible(false);
    addChild(noPeople_);

    inviteBtn_ = UIButton::createCaptioned("resource/popup/invitefriendtoplay/btn_invite.png",
                                           PopupKit::text("BANKRUPT", "INVITE_NOW"), INVITE_SIZE,
                                           [this] { onSubmitBtnClicked(); });
    inviteBtn_->setPosition(0, INVITE_Y);
    inviteBtn_->setName("inviteBtn");
    addChild(inviteBtn_);
}

InviteFriendToPlayPop::~InviteFriendToPlayPop() { cancelAvatars(); }

// Dropping the loaders is what withdraws their downloads, so the vector has to keep them for as
// long as a picture is awaited.
void InviteFriendToPlayPop::cancelAvatars() { avatarLoaders_.clear(); }

void InviteFriendToPlayPop::show() {
    report(UmengUtil::KUmengInvitePlayClicked);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanel_({.at = {win.width / 2, win.height / 2 - DROP}});
}

void InviteFriendToPlayPop::hide() { hidePanel_(); }

void InviteFriendToPlayPop::onShowed() { getInvitePlayers(); }

void InviteFriendToPlayPop::getInvitePlayers() {
    busyRequest({.params = {{"cmd", "Goldroom-getPushPeople"},
                            {"param", {{"gameid", gameIdOrZero()}, {"level", levelOrZero()}}}},
                 .onReply = [this](const Json& reply) {
                     // A failed reply leaves the list and the "no people" label as they were.
                     if (!retOk(reply)) return;
                     const Json info = field<Json>(reply, "info");
                     // An info that is no array is treated like an empty one: the label appears,
                     // and updateList gets an empty array, which clears the cards of an earlier
                     // reply.
                     const bool none = !info.is_array() || info.empty();
                     noPeople_->setVisible(none);
                     updateList(none ? Json::array() : info);
                 }});
}

void InviteFriendToPlayPop::updateList(const Json& list) {
    // Downloads are withdrawn before their cards go. The list and m_radio are then emptied
    // together, because card i and m_radio[i] must stand for the same player.
    cancelAvatars();
    list_->removeAllItems();
    m_radio.clear();
    const Json listed = listedCandidates(list);
    // At least 1, since a step of 0 would keep the loop below at its first row for ever. Five
    // candidates at 2 per row give the rows 0-1, 2-3 and 4.
    const int perRow = std::max(1, qz().Const->friendDisplay);
    for (size_t first = 0; first < listed.size(); first += static_cast<size_t>(perRow)) {
        auto row = engine::Node::create();
        row->setContentSize({LIST_WIDTH, ROW_HEIGHT});
        for (size_t i = first; i < std::min(listed.size(), first + static_cast<size_t>(perRow)); ++i) {
            auto card = makeCard(listed[i], i);
            // The offset from the row's middle in units of ENTRY_GAP. Two cards get -0.5 and 0.5,
            // so x is 360 - 199 = 161 and 360 + 199 = 559; a lone last card keeps the left place
            // at 161.
            const float slot = static_cast<float>(i - first) - 0.5f;
            card->setPosition(LIST_WIDTH / 2 + slot * ENTRY_GAP, ROW_HEIGHT / 2);
            row->addChild(card);
        }
        list_->addNode(row, LIST_WIDTH, ROW_HEIGHT);
    }
    // The new entries start unselected, so this also clears a select-all mark left from an earlier
    // list.
    updateAllCheckBtn();
}

// Besides returning the card it appends the card's Radio to m_radio. The index must equal
// m_radio.size() on entry, so cards are made in list order; otherwise a tap would flip another
// player's mark.
engine::NodePtr InviteFriendToPlayPop::makeCard(const Json& candidate, size_t index) {
    UIButtonOptions o;
    o.normal = "resource/popup/invitefriendtoplay/item_bg.png";
    o.isNeedAnim = 1;
    o.callback = [this, index](UIButton&) { onItemClicked(index); };
    auto card = UIButton::create(std::move(o));
    // Lets a touch on the card go on to the list beneath it.
    card->setSwallowTouches(false);
    card->setName("inviteCard" + std::to_string(index));
    const engine::Size size = card->getContentSize();

    auto avatar = engine::Sprite::create(defaultAvatar(candidate));
    fitSquare(*avatar, AVATAR_SIZE);
    avatar->setPosition(CARD_AVATAR_X, size.height / 2);
    avatar->setName("avatar");
    card->addChild(avatar);
    // Comes after the placeholder is on the card, because the downloaded picture finds it by name
    // and takes its place.
    loadAvatar(card, candidate);

    // The name on one line, cut at its box.
    auto stencil = engine::DrawNode::create();
    const engine::Color4F solid(1, 1, 1, 1);
    stencil->drawPolygon({{0, 0}, {NAME_WIDTH, 0}, {NAME_WIDTH, NAME_HEIGHT}, {0, NAME_HEIGHT}}, solid, 0, solid);
    auto clip = engine::ClippingNode::create(stencil);
    // The clip's origin is its bottom-left corner, at 66 - 12 = 54; with the label at 12 inside
    // it, the name's middle is back at CARD_NAME_Y.
    clip->setPosition(CARD_TEXT_X, CARD_NAME_Y - NAME_HEIGHT / 2);
    clip->setName("nameClip");
    auto name = engine::Label::create(field<std::string>(candidate, "name"), "", NAME_SIZE);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(0, NAME_HEIGHT / 2);
    name->setName("name");
    clip->addChild(name);
    card->addChild(clip);

    auto coin = engine::Sprite::create(std::string(ResTable::Common_gold_coin));
    fitSquare(*coin, 28);
    coin->setPosition(CARD_TEXT_X + 14, CARD_GOLD_Y);
    card->addChild(coin);
    auto gold = engine::Label::create(
        MoneyUtil::splitMoney(MoneyUtil::formatGold(field<Json>(candidate, "gold", 0), true)), "", 22);
    gold->setAnchorPoint({0, 0.5f});
    gold->setPosition(CARD_TEXT_X + 34, CARD_GOLD_Y);
    gold->setTextColor({255, 220, 90, 255});
    gold->setName("gold");
    card->addChild(gold);

    Radio radio;
    radio.mark = engine::Sprite::create(CHECKBTN::off);
    radio.mark->setPosition(size.width - CARD_MARK_FROM_RIGHT, size.height / 2);
    radio.mark->setName("mark");
    card->addChild(radio.mark);
    // The uid is kept as the Json value it arrived as, so a number stays a number and a text a
    // text up to the push. A missing uid is stored as 0.
    radio.data = json::encode(Json{{"uid", field<Json>(candidate, "uid", 0)}});
    m_radio.push_back(std::move(radio));
    return card;
}

void InviteFriendToPlayPop::loadAvatar(const engine::NodePtr& card, const Json& candidate) {
    const std::string url = avatarUrl(candidate);
    if (url.empty()) return;
    // The callback holds the card weakly: a strong reference would keep a removed card alive for
    // as long as its loader waits.
    std::weak_ptr<engine::Node> weakCard = card;
    avatarLoaders_.push_back(std::make_unique<AvatarLoader>());
    avatarLoaders_.back()->load(url, [weakCard](const engine::SpritePtr& picture) {
        auto card = weakCard.lock();
        if (!card) return;
        auto old = card->getChildByName("avatar");
        const engine::Vec2 at = old ? old->getPosition() : engine::Vec2{CARD_AVATAR_X, AVATAR_SIZE / 2};
        if (old) card->removeChild(old);
        fitSquare(*picture, AVATAR_SIZE);
        picture->setPosition(at);
        picture->setName("avatar");
        card->addChild(picture);
    });
}

void InviteFriendToPlayPop::setMark(const engine::SpritePtr& mark, bool on) {
    mark->setImage(on ? CHECKBTN::on : CHECKBTN::off);
}

void InviteFriendToPlayPop::onItemClicked(size_t i) {
    if (i >= m_radio.size()) return;
    Radio& radio = m_radio[i];
    // After the flip the select-all mark is worked out again: ticking the last open entry turns it
    // on, unticking one of a full set turns it off.
    radio.state = radio.state == SELECTED ? NOT_SELECTED : SELECTED;
    setMark(radio.mark, radio.state == SELECTED);
    updateAllCheckBtn();
}

void InviteFriendToPlayPop::updateAllCheckBtn() {
    // std::all_of is true for an empty range, so without the first test an empty list would show
    // as fully selected.
    const bool all = !m_radio.empty() &&
                     std::all_of(m_radio.begin(), m_radio.end(), [](const Radio& r) { return r.state == SELECTED; });
    isSelectAll = all;
    setMark(m_checkBtn, all);
}

// Flips the overall state first and then forces it on the entries. With 3 of 5 ticked isSelectAll
// is false, so one tap ticks all five and the next unticks them all.
void InviteFriendToPlayPop::onCheckBtnClicked() {
    isSelectAll = !isSelectAll;
    setMark(m_checkBtn, isSelectAll);
    for (Radio& radio : m_radio) {
        radio.state = isSelectAll ? SELECTED : NOT_SELECTED;
        setMark(radio.mark, isSelectAll);
    }
}

// Reads the uids back from the text stored by makeCard. With nothing ticked the result is an empty
// array, which onSubmitBtnClicked tests for.
Json InviteFriendToPlayPop::selectedUids() const {
    Json uids = Json::array();
    for (const Radio& radio : m_radio)
        if (radio.state == SELECTED) uids.push_back(field<Json>(json::decode(radio.data), "uid"));
    return uids;
}

void InviteFriendToPlayPop::onSubmitBtnClicked() {
    const Json uids = selectedUids();
    // Without a selection no request is made; the tip appears and the popup stays open for
    // ticking.
    if (uids.empty()) {
        PopupKit::showTip("INVITEPLAY", "NO_SELECT");
        return;
    }
    invitePush(uids);
}

void InviteFriendToPlayPop::invitePush(const Json& uids) {
    busyRequest(
        {.params = {{"cmd", "Goldroom-push"},
                    {"param",
                     {{"gameid", gameIdOrZero()}, {"tid", tidOrZero()}, {"level", levelOrZero()}, {"fids", uids}}}},
         .onReply = [this](const Json& reply) {
             if (!retOk(reply)) return;
             // Reported in the reply and not at the tap, so pushes the server refused are not
             // counted.
             report(UmengUtil::KUmengSendInvitePlay);
             PopupKit::showTip("INVITEPLAY", "SEND_SUCCESS");
             hide();
         }});
}

}  // namespace rdv
