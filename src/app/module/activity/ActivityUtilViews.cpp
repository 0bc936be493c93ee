// The views of the activity page types: the tier page (3), the lottery results (6), the recharge
// tiers (8) and the gold-win ranking (9).
#include <algorithm>

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/MoneyUtil.h"
#include "app/common/NameUtil.h"
#include "app/common/Res.h"
#include "app/manager/PlayerManager.h"
#include "app/module/activity/ActivityPage.h"
#include "app/module/activity/ActivityUtil.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/UIButton.h"
#include "app/pokerUI/UIListView.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/http/ImageLoader.h"
#include "core/util/CoreHelpers.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace rdv {

namespace {

const engine::Color3B RED = {208, 42, 82};
const engine::Color3B PALE_YELLOW = {251, 249, 201};
const engine::Color3B YELLOW = {255, 248, 109};
const engine::Color3B CREAM = {252, 250, 210};
const engine::Color3B GOLD = {242, 218, 60};
const engine::Color3B GREEN = {106, 255, 33};
const engine::Color3B FALL_RED = {255, 33, 33};
const engine::Color3B WHITE = {255, 255, 255};

// Adds a label to `parent` and returns it, so callers can still rename or raise it. With `left`
// set, `at` is the middle of the text's left edge, so a longer text grows to the right; otherwise
// the text is centred on `at`.
std::shared_ptr<engine::Label> text(engine::Node& parent, const std::string& s, float size, engine::Color3B color,
                                    engine::Vec2 at, const char* name, bool left = false) {
    auto label = engine::Label::create(s, "", size);
    label->setAnchorPoint({left ? 0.f : 0.5f, 0.5f});
    label->setColor(color);
    label->setPosition(at);
    label->setName(name);
    parent.addChild(label);
    return label;
}

// Adds a sprite to `parent` under `name`; later updates find it again by that name. `z` orders it
// among the parent's children, and a negative one puts it behind those at 0.
engine::SpritePtr picture(engine::Node& parent, const std::string& path, engine::Vec2 at, const char* name,
                          int z = 0) {
    auto sprite = engine::Sprite::create(path);
    sprite->setPosition(at);
    sprite->setName(name);
    parent.addChild(sprite, z);
    return sprite;
}

std::string imgUrl() {
    const auto& player = qz().PlayerManager;
    return player ? player->getImgUrl() : "";
}

// Fits a name to a width of 120 at text size 20, the size its labels are drawn in. Without the
// native bridge the name is shown uncut.
std::string fixedWidth(const std::string& name) {
    return qz().Native ? qz().Native->getFixedWidthText("", 20, name, 120) : name;
}

std::string gold(const Json& amount) { return MoneyUtil::splitMoney(MoneyUtil::formatGold(amount, true)); }

// The arrow and the number of a change of rank at x (arrow) and x + 8 (number).
void addChange(engine::Node& row, long long changes, float x, float y, bool keepSign) {
    // An unchanged rank draws neither arrow nor number, so "changeArrow" and "changes" exist only
    // for a rise or a fall.
    if (changes == 0) return;
    picture(row, changes > 0 ? ActivityUtil::ARROW_UP : ActivityUtil::ARROW_DOWN, {x, y}, "changeArrow");
    text(row, ActivityUtil::changeText(changes, keepSign), 20, changes > 0 ? GREEN : FALL_RED, {x + 8, y},
         "changes", true);
}

}  // namespace

size_t ActivityUtil::getDetailActivityIndex() {
    const auto& player = qz().PlayerManager;
    if (!player) return 1;
    const Json& list = player->getActivityInfo();
    if (!list.is_array()) return 1;
    for (size_t i = 0; i < list.size(); ++i)
        if (ActivityPage::typeOf(list[i]) == 6) return i;
    // Positions count from 0, so this fallback is the second entry, while a type-6 entry at the
    // head of the list gives 0.
    return 1;
}

// Without a loader set the request is dropped and `onPicture` never runs, so setPictureLoader has
// to come before the views are built.
void ActivityUtil::loadPicture(const std::string& url, const char* cacheType,
                               std::function<void(const engine::SpritePtr&)> onPicture) const {
    if (loader_) loader_(url, cacheType, std::move(onPicture));
}

void ActivityUtil::startLightRotate(const engine::NodePtr& light) {
    light->setVisible(true);
    // Clears a turn already running; two of them on one light would add up and spin it at double
    // speed.
    light->stopAllActions();
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(16, -360)));
}

void ActivityUtil::updateView3(const engine::NodePtr& container, const Json& details) {
    const Json inner = jsonMember(details, "details");
    // The server's offset is added to the counter's base place: a shift of {10, -5} puts it at
    // {184, 80}.
    const engine::Vec2 shift = ActivityPage::offset(jsonMember(inner, "completeArea"));
    text(*container, field<std::string>(inner, "complete", "0"), 24, RED, {174 + shift.x, 85 + shift.y},
         "tierCounter");
    const Json desc = jsonMember(inner, "desc");
    // The three frames and their tags are drawn whatever the server sends. With two tiers in
    // `desc`, the third frame stays bare.
    for (size_t i = 0; i < 3; ++i) {
        auto frame = picture(*container, TIER_FRAME, TIER_AT[i], "", 0);
        // updateLightGou finds the frames by these numbered names, so the number must stay the
        // tier's position in `desc`.
        frame->setName("tierFrame" + std::to_string(i));
        const auto size = frame->getContentSize();
        auto tag = picture(*frame, TIER_TAG, TAG_AT, "tierTag", 2);
        if (!desc.is_array() || i >= desc.size()) continue;
        const Json& tier = desc[i];
        const auto tagSize = tag->getContentSize();
        auto aim = text(*tag, field<std::string>(tier, "aim"), 24, RED, {tagSize.width / 2, tagSize.height / 2 + 7},
                        "tierAim");
        text(*frame, field<std::string>(tier, "reward"), 16, PALE_YELLOW, {size.width / 2, 33}, "tierReward")
            ->setLocalZOrder(2);
        if (const std::string img = field<std::string>(tier, "img"); !img.empty()) {
            // The picture may come after the page has been emptied. The weak pointer lets the
            // frame go in the meantime, and the callback then does nothing.
            std::weak_ptr<engine::Node> weak = frame;
            loadPicture(imgUrl() + img, ImageLoader::CACHE_TYPE_GIFT, [weak](const engine::SpritePtr& prize) {
                auto f = weak.lock();
                if (!f) return;
                prize->setName("tierPrize");
                prize->setPosition(f->getContentSize().width / 2, f->getContentSize().height / 2);
                // Depth 2 puts the prize above the light at 1 and beneath the claimed cover at 10
                // and tick at 11.
                f->addChild(prize, 2);
            });
        }
    }
    // The marks come last because they are hung on the frames made above.
    updateLightGou(container, desc);
}

// Compares each tier's `can` with the marks its frame already carries and changes only what
// differs, so it can run again on a built page. When a tier goes from 1 to 2, its light is removed
// and the cover and tick are added; any other value leaves the frame with no marks.
void ActivityUtil::updateLightGou(const engine::NodePtr& container, const Json& desc) {
    if (!desc.is_array()) return;
    for (size_t i = 0; i < 3 && i < desc.size(); ++i) {
        auto frame = container->getChildByName("tierFrame" + std::to_string(i));
        if (!frame) continue;
        const int can = field<int>(desc[i], "can");
        const auto size = frame->getContentSize();
        const engine::Vec2 centre = {size.width / 2, size.height / 2};
        auto cover = frame->getChildByName("tierCover");
        auto tick = frame->getChildByName("tierTick");
        // The cover stands for the pair: cover and tick are added together and removed together,
        // so testing the cover is enough.
        if (can == 2 && !cover) {
            picture(*frame, TIER_COVER, centre + engine::Vec2{0, 5}, "tierCover", 10);
            picture(*frame, TIER_TICK, centre, "tierTick", 11);
        } else if (can != 2 && cover) {
            cover->removeFromParent();
            if (tick) tick->removeFromParent();
        }
        auto light = frame->getChildByName("tierLight");
        if (can == 1 && !light) {
            startLightRotate(picture(*frame, TIER_LIGHT, centre, "tierLight", 1));
        } else if (can != 1 && light) {
            light->removeFromParent();
        }
    }
}

// Builds a page that is only read, so the claim and the activity id go unused. Each winner becomes
// one list row, whose pictures arrive later and are attached through weak pointers.
void ActivityUtil::updateView6(const engine::NodePtr& container, const Json& details, const Claim&, int) {
    const std::pair<const char*, float> heads[] = {
        {"NUMBER", -212}, {"REWARD", -85}, {"WIN_THE_PRIZE", 123}, {"LUCKY_CODE", 345}};
    // The text key doubles as the heading's node name.
    for (const auto& [key, x] : heads) text(*container, PopupKit::text("ACTIVITY", key), 24, WHITE, {x, 111}, key);
    const Json inner = jsonMember(details, "details");
    const Json results = jsonMember(inner, "results");
    // The headings are already in place by now, so an empty result shows them with no list
    // beneath.
    if (!results.is_array() || results.empty()) return;
    const Json rewards = jsonMember(inner, "reward");
    const std::string bar = field<std::string>(inner, "barImg");
    auto list = UIListView::create(734, 337);
    list->setName("resultsList");
    list->setPosition(104, -91.5f);
    container->addChild(list);
    const int facebook = qz().Const ? qz().Const->FACEBOOK_LOGIN : 1;
    for (size_t i = 0; i < results.size(); ++i) {
        const Json& winner = results[i];
        auto row = engine::Node::create();
        row->setName("resultRow" + std::to_string(i));
        // The row's origin is the middle of its 734 by 91 cell, so the places below count from
        // there: the number at -312 is 367 - 312 = 55 from the cell's left edge.
        row->setPosition(734 / 2.f, 91 / 2.f);
        std::weak_ptr<engine::Node> weak = row;
        // `this` is used only while the loop runs. The inner callback, which may run much later,
        // holds just the weak row and copied values.
        auto place = [this, weak](const std::string& url, engine::Vec2 at, const char* name, int z) {
            loadPicture(url, ImageLoader::CACHE_TYPE_USER_HEAD_IMG, [weak, at, name, z](const engine::SpritePtr& p) {
                auto r = weak.lock();
                if (!r) return;
                p->setName(name);
                p->setPosition(at);
                r->addChild(p, z);
            });
        };
        // Rows 0, 2, 4 and so on get the stripe, at depth -1 so that it lies behind the row's
        // texts and pictures.
        if (i % 2 == 0 && !bar.empty()) place(imgUrl() + bar, {1, 0}, "stripe", -1);
        // The rewards are an object keyed by the ranking as text, so ranking 2 looks up "2". A
        // ranking without an entry gives an empty `img` and the row has no prize picture. The
        // number drawn in the row is its place in the list, not this ranking.
        const std::string rank = std::to_string(field<long long>(winner, "ranking"));
        if (const std::string img = field<std::string>(rewards.is_object() && rewards.contains(rank) ? rewards[rank] : Json(), "img"); !img.empty())
            place(imgUrl() + img, {-187, 0}, "prize", 0);
        text(*row, std::to_string(i + 1), 24, WHITE, {-312, 0}, "number");
        // The default picture for the gender is shown first and stays if the winner's own never
        // comes.
        auto head = HeaderNode::create(engine::Sprite::create(HeaderNode::defaultPicturePath(field<int>(winner, "gender"))),
                                       std::string(ResTable::Common_header_bg_small), 76, 76);
        head->setName("avatar");
        head->setPosition(-45, 0);
        row->addChild(head);
        // The text "NULL" counts as no icon, just like an empty one.
        if (const std::string icon = field<std::string>(winner, "icon"); !icon.empty() && icon != "NULL") {
            // For a winner whose `lid` is the Facebook login, the icon is already a whole address;
            // for others it is a name to put behind the picture address.
            const std::string url = field<int>(winner, "lid") == facebook ? icon : imgUrl() + icon;
            std::weak_ptr<HeaderNode> weakHead = head;
            loadPicture(url, ImageLoader::CACHE_TYPE_USER_HEAD_IMG, [weakHead](const engine::SpritePtr& p) {
                if (auto h = weakHead.lock()) h->setTexture(p);
            });
        }
        // When the splitter returns no value the label is left empty. The "UID:" prefix is part of
        // the text being cut.
        auto cut = [](const std::string& s) { return NameUtil::getNewSplitName(s, 12, 28).value_or(""); };
        text(*row, cut(field<std::string>(winner, "name")), 20, WHITE, {3, 15}, "name", true);
        text(*row, cut("UID:" + field<std::string>(winner, "uid")), 20, WHITE, {3, -15}, "uid", true);
        list->addNode(row, 734, 91);
    }
}

// Locks the button and swaps its caption for a label of its own. The button's own text is emptied
// first, or the two captions would overlap. A node that is not a UIButton is left as it is.
void ActivityUtil::setTierClaimed(const engine::NodePtr& node) {
    auto button = std::dynamic_pointer_cast<UIButton>(node);
    if (!button) return;
    CoreHelpers::setImgGray(button, true);
    button->setButtonEnabled(false);
    button->setTouchEnabled(false);
    button->setButtonLabelString("");
    auto done = engine::Label::create(PopupKit::text("ACTIVITY", "STATUS4"), "", 24);
    done->setAnchorPoint({0.5f, 0.5f});
    done->setName("claimedText");
    done->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(done, 5);
}

void ActivityUtil::updateView8(const engine::NodePtr& container, const Json& details, const Claim& claim,
                               int activityId) {
    text(*container, PopupKit::text("ACTIVITY", "RECHARGE"), 24, YELLOW, {-130, 56}, "headRecharge");
    text(*container, PopupKit::text("ACTIVITY", "BONUS"), 24, YELLOW, {114, 56}, "headBonus");
    text(*container, PopupKit::text("ACTIVITY", "STATUS"), 24, YELLOW, {344, 56}, "headStatus");
    text(*container, PopupKit::text("ACTIVITY", "TYPE_8_TIP"), 18, CREAM, {-242, -143}, "tip", true);
    if (const std::string title = field<std::string>(details, "ruleTitle"); !title.empty())
        text(*container, title, 18, CREAM, {114, 120}, "ruleTitle");
    const Json tiers = jsonMember(details, "details");
    if (!tiers.is_array()) return;
    // The page has room for two tiers; further entries are ignored.
    for (size_t i = 0; i < 2 && i < tiers.size(); ++i) {
        const Json& tier = tiers[i];
        const std::string n = std::to_string(i);
        const float y = i == 0 ? -9.f : -73.f;
        // The name is set afterwards because it carries the row number, giving "aimDesc0" and
        // "aimDesc1".
        text(*container, field<std::string>(tier, "aimDesc"), 24, YELLOW, {-130, i == 0 ? -11.f : -73.f}, "")
            ->setName("aimDesc" + n);
        text(*container, field<std::string>(tier, "desc"), 24, YELLOW, {114, y}, "")->setName("bonus" + n);
        const Json reward = jsonMember(tier, "reward");
        // Null, the number 0 and the text "0" all mean there is nothing to claim. Such a tier
        // shows its progress text where a claimable one, with 5 or "5" for example, has its
        // button.
        const bool nothing = reward.is_null() || (reward.is_number() && reward.get<double>() == 0) || reward == "0";
        if (nothing) {
            text(*container, field<std::string>(tier, "processDesc"), 24, YELLOW, {344, y}, "")->setName("process" + n);
            continue;
        }
        const std::string aim = field<std::string>(tier, "aim");
        UIButtonOptions o;
        o.normal = TIER_BUTTON;
        o.text = PopupKit::text("ACTIVITY", "STATUS1");
        o.textSize = 24;
        o.textColor = YELLOW;
        // The claim, the id and the aim are copied into the callback, because the tap comes long
        // after this method and its loop have ended.
        o.callback = [claim, activityId, aim](UIButton& button) {
            // Greyed at once against a second claim; a refused claim builds the row again.
            auto self = std::static_pointer_cast<engine::Node>(button.shared_from_this());
            setTierClaimed(self);
            // The aim tells the server which tier of the activity is claimed, as both rows share
            // one activity id.
            if (claim) claim(activityId, Json{{"aim", aim}});
        };
        auto button = UIButton::create(std::move(o));
        button->setName("tierClaim" + n);
        button->setPosition(344, y);
        container->addChild(button);
    }
}

// A change of -3 gives "-3" with the sign kept and "3" without it. A rise of 5 gives "5" either
// way, with no plus.
std::string ActivityUtil::changeText(long long changes, bool keepSign) {
    return std::to_string(keepSign ? changes : (changes < 0 ? -changes : changes));
}

// Tries three sources in turn. A `ranking` of 12 gives the heading and "12"; without a positive
// one, a `lastRanking` of 50 gives "50+", the end of the ranking that the player is still behind;
// with neither, the heading stands alone.
std::string ActivityUtil::ownRankText(const Json& details) {
    const std::string head = PopupKit::text("RANK", "RANK_TEXT");
    const Json myself = jsonMember(details, "myself");
    if (const long long rank = field<long long>(myself, "ranking"); rank > 0) return head + std::to_string(rank);
    const Json last = jsonMember(details, "lastRanking");
    // A text is taken as it is, because dump() would put quotes around it; a number goes through
    // dump().
    if (!last.is_null() && last != "") return head + (last.is_string() ? last.get<std::string>() : last.dump()) + "+";
    return head;
}

// Builds the player's own line, the two buttons and then the ranking list. The rows come last, so
// a reply without them still leaves the line and the buttons working.
void ActivityUtil::updateView9(const engine::NodePtr& container, const Json& details, const Action& action,
                               const Claim& claim, int activityId) {
    const Json myself = jsonMember(details, "myself");
    text(*container, ownRankText(details), 20, WHITE, {-144, 73}, "ownRank");
    if (hasField(myself, "name")) text(*container, fixedWidth(field<std::string>(myself, "name")), 20, WHITE, {75, 73}, "ownName");
    picture(*container, std::string(ResTable::Common_gold), {273, 73}, "ownGoldIcon");
    if (hasField(myself, "winGold")) text(*container, gold(myself["winGold"]), 20, GOLD, {288, 73}, "ownGold", true);
    // The own line drops the minus of a fall and leaves the direction to the arrow and the colour;
    // the rows below keep it.
    addChange(*container, field<long long>(myself, "changes"), 362, 73, false);

    UIButtonOptions receive;
    receive.normal = RECEIVE_BTN;
    receive.disable = RECEIVE_OFF;
    receive.callback = [claim, activityId](UIButton& button) {
        // Switched off before the claim goes out, so that a second tap cannot send another while
        // the first is under way.
        button.setButtonEnabled(false);
        if (claim) claim(activityId, "");
    };
    auto receiveBtn = UIButton::create(std::move(receive));
    receiveBtn->setName("receiveBtn");
    receiveBtn->setPosition(-24, -240);
    // Claimable at 2, as on every other page and as the go button claims.
    receiveBtn->setButtonEnabled(field<int>(details, "reward") == 2);
    container->addChild(receiveBtn);
    UIButtonOptions go;
    go.normal = GO_BTN;
    // Runs the page action handed in, which is separate from the direct claim of the receive
    // button.
    go.callback = [action](UIButton&) {
        if (action) action();
    };
    auto goBtn = UIButton::create(std::move(go));
    goBtn->setName("goBtn");
    goBtn->setPosition(230, -240);
    container->addChild(goBtn);

    const Json rows = jsonMember(details, "result");
    auto list = UIListView::create(672, 238);
    list->setName("rankingList");
    list->setPosition(103, -72);
    container->addChild(list);
    // The list is already on the page, so without rows it simply stays empty.
    if (!rows.is_array()) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& entry = rows[i];
        auto row = engine::Node::create();
        row->setName("rankRow" + std::to_string(i));
        // Half of the 800 by 66 cell, so the row's children are placed from its middle.
        row->setPosition(400, 33);
        // The bar goes by position, not by ranking: it lies behind the fifth row whoever is in it.
        if (i == 4) picture(*row, RANK_BAR, {0, 0}, "highlight", -1);
        const long long rank = field<long long>(entry, "ranking");
        // Rankings 1 to 3 have a medal picture each; any other value, 0 included, is written as a
        // number.
        if (rank >= 1 && rank <= 3) picture(*row, medal(static_cast<int>(rank)), {-312, 0}, "medal");
        else text(*row, std::to_string(rank), 20, WHITE, {-312, 0}, "rank");
        const std::string fallback = HeaderNode::defaultPicturePath(field<int>(entry, "gender"));
        auto head = engine::Sprite::create(fallback);
        // Brings a picture to 48 by 48 by scaling each axis on its own, so one that is not square
        // is stretched: 96 by 64 gets the scales 0.5 and 0.75. A picture without a size is left
        // alone, as dividing by 0 would give no usable scale.
        auto fit = [](const engine::SpritePtr& s) {
            const auto size = s->getContentSize();
            if (size.width > 0 && size.height > 0) s->setScale(48 / size.width, 48 / size.height);
        };
        fit(head);
        head->setName("avatar");
        head->setPosition(-152, 0);
        row->addChild(head);
        if (const std::string icon = field<std::string>(entry, "icon"); !icon.empty()) {
            const std::string url = field<int>(entry, "lid") == 2 ? imgUrl() + icon : icon;
            std::weak_ptr<engine::Node> weakRow = row;
            loadPicture(url, ImageLoader::CACHE_TYPE_USER_HEAD_IMG, [weakRow, fit](const engine::SpritePtr& p) {
                auto r = weakRow.lock();
                if (!r) return;
                // The default picture goes only once the real one has come, so the row never
                // stands without an avatar. The new one takes over its name, size and place.
                if (auto old = r->getChildByName("avatar")) old->removeFromParent();
                fit(p);
                p->setName("avatar");
                p->setPosition(-152, 0);
                r->addChild(p);
            });
        }
        text(*row, fixedWidth(field<std::string>(entry, "name")), 20, WHITE, {-110, 0}, "name", true);
        picture(*row, std::string(ResTable::Common_gold), {107, 0}, "goldIcon");
        // The amount is passed on as Json, not forced into one number type here; a missing one is
        // shown as 0.
        text(*row, gold(field<Json>(entry, "winGold", 0)), 20, GOLD, {123, 0}, "gold", true);
        addChange(*row, field<long long>(entry, "changes"), 195, 0, true);
        // 33 below the middle is the lower edge of the 66 high row, so the line parts it from the
        // next.
        picture(*row, RANK_LINE, {0, -33}, "divider");
        list->addNode(row, 800, 66);
    }
}

}  // namespace rdv
