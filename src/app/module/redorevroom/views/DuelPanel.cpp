/*
 * Plays the side-show duel as two mirrored halves, the own one on the left. `play` builds both
 * through `vsPanel`, which also gives the cards their own timed actions, then runs the slide and
 * the removal on each half and the badge on the loser's. Nothing here ticks or waits: all timing
 * lies in action sequences that start together, so the step constants must agree with one another.
 * Avatars arrive separately through the loaders and are put into their node whenever they are
 * ready. `ctx` and its animation node must be set before `play`.
 */
#include "app/module/redorevroom/views/DuelPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/PokerCard.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace rdv {

namespace {

using engine::Vec2;

constexpr float VS_START = 480;
constexpr float VS_OVERSHOOT = 250;
constexpr float VS_REST = 264;
constexpr float VS_LIFT = 20;
constexpr float VS_CARD_STACK = 36;
constexpr float VS_CARD_GAP = 56;
constexpr float VS_AVATAR_X = 182;
constexpr float VS_AVATAR_SIZE = 126;

// A user-info record as a packet carries it: an object, or its text.
Json userInfoOf(const Json& user) {
    // A missing record, text that does not decode and any other type all end as an empty object,
    // so the callers can read fields from the result without checking it.
    if (!user.contains("userinfo")) return Json::object();
    const Json& info = user["userinfo"];
    if (info.is_object()) return info;
    if (info.is_string()) {
        Json decoded = json::decode(info.get<std::string>());
        if (decoded.is_object()) return decoded;
    }
    return Json::object();
}

}  // namespace

void DuelPanel::updateVsHeader(const engine::NodePtr& node, const engine::SpritePtr& tex) {
    if (!node) return;
    // The picture may be set more than once, so the earlier one is taken out first.
    node->removeAllChildren();
    auto header = HeaderNode::create(tex, std::string(RedorevRes::vs_circle), VS_AVATAR_SIZE, VS_AVATAR_SIZE);
    header->setName("vsHeader");
    node->addChild(header);
}

void DuelPanel::loadVsHeader(AvatarLoader& loader, const engine::NodePtr& avatar, const Json& userinfo) {
    const int gender = field<int>(userinfo, "gender", 0);
    // The panel may be gone by the time the picture arrives.
    std::weak_ptr<engine::Node> weak = avatar;
    auto fallback = [this, weak, gender] {
        if (auto node = weak.lock()) updateVsHeader(node, engine::Sprite::create(AvatarLoader::fallbackPicture(gender)));
    };
    const auto url = AvatarLoader::address(field<std::string>(userinfo, "icon"), field<int>(userinfo, "lid", 0),
                                           AvatarLoader::AddressRule::GUEST_ICON_IS_PATH);
    const bool started = loader.load(
        url,
        [this, weak](const engine::SpritePtr& picture) {
            if (auto node = weak.lock()) updateVsHeader(node, picture);
        },
        fallback);
    // When no load was started the fallback has to be drawn from here, or the avatar would stay
    // empty.
    if (!started) fallback();
}

engine::NodePtr DuelPanel::vsPanel(const Json& user, bool own) {
    const float side = own ? -1.f : 1.f;  // towards the panel's outer edge
    auto panel = engine::Sprite::create(own ? RedorevRes::vs_bg_blue : RedorevRes::vs_bg_red);
    panel->setName(own ? "vsPanelMe" : "vsPanelOppo");
    // Lets the opacity set on the half reach its children, so that they fade in with it in `play`.
    panel->setCascadeOpacityEnabled(true);
    const engine::Size size = panel->getContentSize();
    // Child positions count from the half's lower left corner, so everything below is an offset
    // from this point.
    const Vec2 centre{size.width / 2, size.height / 2};

    auto letter = engine::Sprite::create(own ? RedorevRes::vs_v : RedorevRes::vs_s);
    // The letters sit at the inner edges, against `side`. With the halves resting at -264 and 264
    // they stand at -36 and 42, close to the middle.
    letter->setPosition(centre + Vec2{own ? 228.f : -222.f, 0});
    panel->addChild(letter);

    const Json info = userInfoOf(user);
    auto avatar = engine::Node::create();
    avatar->setName("vsAvatar");
    avatar->setCascadeOpacityEnabled(true);
    avatar->setPosition(centre + Vec2{side * VS_AVATAR_X, 6});
    panel->addChild(avatar);
    loadVsHeader(avatars_[own ? 0 : 1], avatar, info);

    auto name = engine::Label::create(field<std::string>(info, "nickName"), "", 30);
    name->setName("vsName");
    name->setPosition(centre + Vec2{side * VS_AVATAR_X, -78});
    panel->addChild(name);

    const Json cards = user.contains("cards") && user["cards"].is_array() ? user["cards"] : Json::array();
    // All or nothing: with any other number of cards the three stay face down and get no flip
    // step.
    const bool known = cards.size() == 3;
    // Own fan: stack, +20, +76; the opponent's mirrors it.
    const std::array<float, 3> fan{-VS_CARD_STACK, -VS_CARD_STACK + VS_CARD_GAP, -VS_CARD_STACK + 2 * VS_CARD_GAP};
    for (std::size_t i = 0; i < 3; ++i) {
        auto card = PokerCard::create();
        card->setName("vsCard" + std::to_string(i));
        if (known) card->setCard(cards[i].get<int>());
        card->setPosition(centre + Vec2{side * VS_CARD_STACK, 0});
        panel->addChild(card);
        // Cards run left to right in both halves. The own ones go to -36, 20 and 76, the
        // opponent's to -76, -20 and 36, so the own first card and the opponent's last stay where
        // the stack was.
        const float x = own ? fan[i] : -fan[2 - i];
        // The fan waits for the half to stop moving: 0.24 + 0.16 + 0.2 = 0.6 s. With 0.2 s of
        // fanning the flip begins at 0.8 s, and changing any of these times moves it.
        std::vector<engine::FiniteActionPtr> steps{engine::DelayTime::create(SLIDE_TIME + SETTLE_TIME + SHIFT_TIME),
                                                   engine::MoveTo::create(FAN_TIME, centre + Vec2{x, 0})};
        if (known) {
            // The card owns the action and the action owns this function, so a strong pointer
            // would make the card hold itself.
            std::weak_ptr<PokerCard> weak = card;
            steps.push_back(engine::CallFunc::create([weak] {
                if (auto c = weak.lock()) c->flip(FLIP_TIME);
            }));
        }
        card->runAction(engine::Sequence::create(steps));
    }

    auto lose = engine::Sprite::create(RedorevRes::vs_lose);
    lose->setName("vsLose");
    lose->setPosition(centre + Vec2{side * VS_AVATAR_X, 100});
    // Built into both halves but hidden; `play` finds it by name and reveals it on one of them at
    // most.
    lose->setOpacity(0);
    lose->setVisible(false);
    panel->addChild(lose);
    return panel;
}

void DuelPanel::play(const Json& mUser, const Json& oppoUser, long long winUid) {
    const auto myUid = fieldIf<long long>(mUser, "uid");
    const auto oppoUid = fieldIf<long long>(oppoUser, "uid");
    for (bool own : {true, false}) {
        auto panel = vsPanel(own ? mUser : oppoUser, own);
        const float side = own ? -1.f : 1.f;
        panel->setOpacity(0);
        // Each half starts 480 out, runs in to 250, slightly past its place, and settles back to
        // 264; then the own half rises by 20 and the other sinks by 20.
        panel->setPosition(side * VS_START, 0);
        ctx->layers.animNode->addChild(panel);
        panel->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::FadeIn::create(SLIDE_TIME),
                                    engine::MoveTo::create(SLIDE_TIME, Vec2{side * VS_OVERSHOOT, 0})}),
             engine::MoveTo::create(SETTLE_TIME, Vec2{side * VS_REST, 0}),
             engine::MoveBy::create(SHIFT_TIME, Vec2{0, own ? VS_LIFT : -VS_LIFT}),
             engine::DelayTime::create(END_AT - SLIDE_TIME - SETTLE_TIME - SHIFT_TIME),
             engine::RemoveSelf::create()}));
        // The loser wears the badge; a winner outside the duel leaves both bare.
        const bool loses = own ? (oppoUid && winUid == *oppoUid) : (myUid && winUid == *myUid);
        if (loses) {
            auto lose = panel->getChildByName("vsLose");
            // Shown at 1.6 s and fully visible at 1.8 s, the badge stays for 0.6 s until the half
            // removes itself at 2.4 s.
            lose->runAction(engine::Sequence::create(
                {engine::DelayTime::create(LOSE_AT), engine::Show::create(), engine::FadeIn::create(0.2f)}));
        }
    }
}

}  // namespace rdv
