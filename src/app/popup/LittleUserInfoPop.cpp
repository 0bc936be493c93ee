/*
 * Builds a player card from one profile record and runs its friend actions. The constructor lays
 * out the whole card at once, reading every value from the stored record with a fallback for most
 * missing fields, while small static rules decide the friend button, the gold row and the level
 * text. After that, the avatar picture and the friend calls change the card from callbacks. The
 * add and remove handlers read the player's uid from the same record, and a successful removal is
 * also announced as an event.
 */
#include "app/popup/LittleUserInfoPop.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/MoneyUtil.h"
#include "app/common/NameUtil.h"
#include "app/common/Res.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/UserHeader.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

constexpr float TEXT_SIZE = 24;
constexpr float NAME_SIZE = 28;
constexpr int NAME_WIDTH = 12;
// Positions count from the card's centre, so with WIDTH 648 x runs from -324 to 324, and a larger
// y is higher up.
constexpr float AVATAR_X = -200;
constexpr float AVATAR_Y = 70;
constexpr float INFO_X = -70;
constexpr float ICON_X = -90;
constexpr float STRIP_Y = -150;
constexpr float STRIP_HEIGHT = 90;

// The game id comes through a hook that may be unset. The 0 returned then fails the test in
// showsGold, so no gold row appears.
int currentGameId() { return MoneyUtil::currentGameId ? MoneyUtil::currentGameId() : 0; }

}  // namespace

// A record without "friend" gets no button, because the relation is unknown. 0 offers Add; 1
// offers Remove unless "fbFriend" is 1, so {friend: 1, fbFriend: 1} gives None, as does any other
// relation value.
LittleUserInfoPop::FriendButton LittleUserInfoPop::friendButtonOf(const Json& info) {
    const auto relation = fieldIf<int>(info, "friend");
    if (!relation) return FriendButton::None;
    if (*relation == 0) return FriendButton::Add;
    if (*relation == 1 && field<int>(info, "fbFriend") != 1) return FriendButton::Remove;
    return FriendButton::None;
}

// The bound is exclusive: id 10000 shows no gold, 10001 does if the switch reads as the number 1.
// A switch that gives no number counts as off.
bool LittleUserInfoPop::showsGold(int gameId, const Json& isGoldShow) {
    return gameId > 10000 && jsonNumber(isGoldShow).value_or(0) == 1;
}

LittleUserInfoPop::Level LittleUserInfoPop::levelOf(long long experience) {
    const ExpLevel level = expLevelOf(experience);
    return {"LV." + std::to_string(level.level), level.progress};
}

// Both arguments are moved into members, so the body must read info_ and type_, not the emptied
// parameters.
LittleUserInfoPop::LittleUserInfoPop(Json info, Json type)
    : Panel({WIDTH, HEIGHT}, std::string(BG)), info_(std::move(info)), type_(std::move(type)) {
    setName("LittleUserInfoPop");
    const int gender = field<int>(info_, "gender");

    // The avatar in its frame; type 1 makes it the way to the full-size picture.
    avatar_ = HeaderNode::create(engine::Sprite::create(AvatarLoader::fallbackPicture(gender)), std::nullopt,
                                 AVATAR_SIZE, AVATAR_SIZE);
    avatar_->setName("avatar");
    avatar_->setPosition(AVATAR_X, AVATAR_Y);
    addChild(avatar_);
    auto frame = engine::Sprite::create(AVATAR_FRAME);
    frame->setPosition(AVATAR_X, AVATAR_Y);
    addChild(frame);
    // The default null type gives no number and counts as 0, which leaves avatarBtn_ null and the
    // avatar without a tap.
    if (jsonNumber(type_).value_or(0) == 1) {
        avatarBtn_ = PanelFrame::addTapArea(*this, "avatarBtn", {AVATAR_SIZE, AVATAR_SIZE}, {AVATAR_X, AVATAR_Y},
                                            [this] { std::make_shared<UserHeader>(info_)->show(); });
    }
    // Must follow the creation of avatar_, since the load callback sets its texture. Until a
    // picture arrives, the fallback chosen by gender stays visible.
    loadAvatar();

    auto genderIcon = engine::Sprite::create(gender == PlayerManager::SEX_BOY ? MALE_ICON : FEMALE_ICON);
    genderIcon->setName("genderIcon");
    genderIcon->setPosition(ICON_X, 160);
    addChild(genderIcon);
    // The name split can return nothing; the label is then empty rather than absent.
    const std::string name = NameUtil::getNewSplitName(field<std::string>(info_, "name"), NAME_WIDTH,
                                                       static_cast<int>(NAME_SIZE))
                                 .value_or("");
    addLabel("name", name, {INFO_X, 160}, NAME_SIZE);
    addLabel("uid", "ID:" + field<std::string>(info_, "uid", "0"), {INFO_X, 120}, TEXT_SIZE);

    // Chips, the gold of a gold game, points: one row each.
    float y = 80;
    // Each call places a row and moves y down by 40 for the next. With gold the rows sit at 80, 40
    // and 0; without it the points move up to 40 and leave no gap. The lambda holds y by
    // reference, so it must not outlive the constructor.
    auto balanceRow = [this, &y](const std::string& name, std::string_view icon, const std::string& text) {
        auto sprite = engine::Sprite::create(std::string(icon));
        sprite->setPosition(ICON_X, y);
        addChild(sprite);
        auto label = addLabel(name, text, {INFO_X, y}, TEXT_SIZE);
        y -= 40;
        return label;
    };
    balanceRow("money", ResTable::Common_coin, MoneyUtil::splitMoney(field<Json>(info_, "money", Json(0))));
    // When the row is left out, gold_ stays null, and so does what goldLabel() returns.
    if (showsGold(currentGameId(), qz().Const->isGoldShow)) {
        gold_ = balanceRow("gold", ResTable::Common_gold,
                           MoneyUtil::splitMoney(MoneyUtil::formatGold(field<Json>(info_, "gold", Json(0)), true)));
    }
    balanceRow("point", ResTable::Common_points, field<std::string>(info_, "point", "0"));

    const Level level = levelOf(field<long long>(info_, "exp"));
    level_ = addLabel("level", level.text, {AVATAR_X, AVATAR_Y - 112}, TEXT_SIZE);
    // addLabel anchors text at its left edge, so the anchor is reset to centre the level under the
    // avatar.
    level_->setAnchorPoint({0.5f, 0.5f});
    levelBar_ = ProgressBar::create(LEVEL_BG, LEVEL_FILL, {LEVEL_BAR_WIDTH, 20, LEVEL_BAR_WIDTH - 6, 14});
    levelBar_->setName("levelBar");
    levelBar_->setPosition(AVATAR_X, AVATAR_Y - 142);
    levelBar_->setValue(level.progress);
    addChild(levelBar_);

    const FriendButton button = friendButtonOf(info_);
    // Both buttons share one spot, which works because friendButtonOf returns a single choice. The
    // button not chosen keeps a null pointer.
    auto friendButton = [this](const char* name, const char* picture, const char* key, std::function<void()> onTap) {
        UIButtonOptions o;
        o.normal = picture;
        o.text = PopupKit::text("FRIEND", key);
        o.textSize = TEXT_SIZE;
        o.fitMargin = 10;
        o.callback = [onTap = std::move(onTap)](UIButton&) { onTap(); };
        auto b = UIButton::create(std::move(o));
        b->setName(name);
        b->setPosition(200, 100);
        addChild(b);
        return b;
    };
    if (button == FriendButton::Add)
        addBtn_ = friendButton("addFriendBtn", ADD_BTN, "ADD_FRIEND", [this] { onmyAddFriendBtnClicked(); });
    if (button == FriendButton::Remove)
        removeBtn_ = friendButton("removeFriendBtn", REMOVE_BTN, "REMOVE_FRIEND_BTNTEXT", [this] { onRemoveFriendBtnClicked(); });

    // The strip of four numbers at the foot.
    auto strip = engine::Sprite::create(STRIP_BG);
    strip->setPosition(0, STRIP_Y);
    addChild(strip);
    struct Cell {
        const char* name;
        std::string caption, value;
    };
    const Cell cells[] = {
        {"gameNum", PopupKit::text("USERINFO", "PLAY"),
         field<std::string>(info_, "gameNum", "0") + PopupKit::text("USERINFO", "GAME")},
        {"playNum", PopupKit::text("USERINFO", "TOTAL_COUNTS"), field<std::string>(info_, "playNum", "0")},
        {"maxwin", PopupKit::text("USERINFO", "MOST_WIN"), MoneyUtil::splitMoney(field<Json>(info_, "maxwin", Json(0)))},
        {"maxmoney", PopupKit::text("USERINFO", "MOST_TOTAL"),
         MoneyUtil::splitMoney(field<Json>(info_, "maxmoney", Json(0)))},
    };
    // Leaves 20 free at each side: (648 - 40) / 4 = 152 per cell, which puts the centres at x =
    // -228, -76, 76 and 228.
    const float cellWidth = (WIDTH - 40) / 4;
    for (int i = 0; i < 4; ++i) {
        const float x = -WIDTH / 2 + 20 + cellWidth * (static_cast<float>(i) + 0.5f);
        // The suffix keeps node names distinct: "gameNumCaption" is the heading above, "gameNum"
        // the value below.
        auto caption = addLabel(std::string(cells[i].name) + "Caption", cells[i].caption, {x, STRIP_Y + STRIP_HEIGHT / 4}, 20);
        caption->setAnchorPoint({0.5f, 0.5f});
        auto value = addLabel(cells[i].name, cells[i].value, {x, STRIP_Y - STRIP_HEIGHT / 4}, TEXT_SIZE);
        value->setAnchorPoint({0.5f, 0.5f});
    }
}

// Without a parent the label is added to the card itself. The left-middle anchor makes `at` the
// start of the text, so callers wanting centred text change the anchor afterwards.
std::shared_ptr<engine::Label> LittleUserInfoPop::addLabel(const std::string& name, const std::string& text,
                                                           engine::Vec2 at, float size, engine::Node* parent) {
    auto label = engine::Label::create(text, "", size);
    label->setName(name);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at);
    (parent ? parent : this)->addChild(label);
    return label;
}

void LittleUserInfoPop::loadAvatar() {
    const auto url = AvatarLoader::address(field<std::string>(info_, "icon"), field<int>(info_, "lid"),
                                           AvatarLoader::AddressRule::FACEBOOK_ICON_IS_ADDRESS);
    // The loader is the card's own and withdraws its wait when the card goes.
    avatarLoader_.load(url, [this](const engine::SpritePtr& picture) { avatar_->setTexture(picture); });
}

void LittleUserInfoPop::onmyAddFriendBtnClicked() {
    // The reply may come when the card is gone, so the callback holds a weak pointer and does
    // nothing if the lock fails. A strong one would keep the card alive until the reply.
    std::weak_ptr<engine::Node> self = shared_from_this();
    friends_->onAddFriendBtnClicked(field<Json>(info_, "uid"), 0, [self] {
        if (auto node = self.lock()) {
            if (const auto& b = std::static_pointer_cast<LittleUserInfoPop>(node)->addBtn_) b->setVisible(false);
        }
    });
}

void LittleUserInfoPop::onRemoveFriendBtnClicked() {
    // Hiding before the request prevents a second tap from sending the removal again while the
    // first is pending.
    if (removeBtn_) removeBtn_->setVisible(false);
    // This callback captures nothing of the card; it only shows a tip and pushes an event. A
    // failed reply returns early, so listeners hear of a deletion only after a successful one.
    friends_->updateFriendStatus(field<Json>(info_, "uid"), FriendUtil::REMOVE, [](const Json& reply) {
        if (!retOk(reply)) {
            PopupKit::showTip("FRIEND", "REMOVE_FRIEND_FAIL");
            return;
        }
        PopupKit::showTip("FRIEND", "REMOVE_FRIEND_SUCCESS");
        PushCenter::pushEvent(qz().eventNames.EVT_DELETE_FRIEND, Json::object());
    });
}

}  // namespace rdv
