/*
 * Builds the reward panel in its constructor, sets it moving when it enters the stage and tells
 * the caller when it leaves. The constructor seeds the random generator, lays out lights, rays,
 * boxes and the button, and leaves the rays hidden. onEnter then starts the light show, which
 * finds the lights by node name and pairs the rays with their angles by index, so the building
 * order matters there. The button runs the target's follow-up first and hides the panel after it.
 * Exchanges started from here share one notice that is not tied to any panel.
 */
#include "app/popup/GetRewardPopup.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/SoundManager.h"
#include "app/module/umeng/UmengUtil.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/keys/EventNames.h"
#include "app/module/activity/PointshopExchange.h"
#include "app/popup/AddressPopup.h"
#include "app/popup/ConfirmPhoneCardPopup.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

namespace {

// Offsets from the panel's centre, so a negative y lies below the middle.
constexpr float BOX_Y = 10;
constexpr float BOX_SPACING = 200;
constexpr float BUTTON_Y = -170;
constexpr float PI = 3.14159265358979f;

// A null, a missing amount or a text that is no number counts as 0, and a negative amount does not
// count either.
bool counts(const Json& amount) { return jsonNumber(amount).value_or(0) > 0; }

// One of the values, by the process's random generator.
float pick(std::initializer_list<float> values) {
    // The list must hold at least one value, since the remainder by its size would otherwise
    // divide by zero. With four values the index runs from 0 to 3.
    const int i = std::rand() % static_cast<int>(values.size());
    return *(values.begin() + i);
}

float randomScaleY() { return pick({0.4f, 0.5f, 0.6f, 0.7f}); }

// The exchanges of the panel outlive it (their replies come after it closed), so their time-out
// notice does too.
const std::shared_ptr<TimeoutNotice>& exchangeNotice() {
    // Made on the first call and kept until the process ends, so one notice serves the exchanges
    // of all reward panels.
    static const auto notice = std::make_shared<TimeoutNotice>();
    return notice;
}

// Without a running director the design size 1280 x 720 stands in, so the panel can still be laid
// out.
engine::Size screenSize() {
    if (auto* d = engine::Director::peekInstance()) return d->getWinSize();
    return {1280, 720};
}

}  // namespace

GetRewardPopup::GetRewardPopup(const Json& money, const Json& points, const Json& gold, Callback callback, Json target,
                               const Json& /*vipMoney*/)
    : Panel({WIDTH, HEIGHT}, std::nullopt, true), callback_(std::move(callback)), target_(std::move(target)) {
    setName("GetRewardPopup");
    // The seed must be set before the rays are made below, because their heights already draw from
    // the generator. srand works for the whole process, so other users of std::rand continue from
    // this seed too. A text without leading digits gives seed 0.
    seed_ = static_cast<unsigned>(std::strtoul(MyApp::seedText(poker().getTime(), 7).c_str(), nullptr, 10));
    std::srand(seed_);

    // The lights behind the boxes; the rays and circles start from the centre when it enters.
    lights_ = engine::Node::create();
    lights_->setName("lights");
    addChild(lights_);
    auto bottom = engine::Sprite::create(std::string(ResTable::get_reward_light_bottom));
    bottom->setName("lightBottom");
    lights_->addChild(bottom);
    auto mid = engine::Sprite::create(std::string(ResTable::get_reward_light_mid));
    mid->setName("lightMid");
    lights_->addChild(mid);
    auto top = engine::Sprite::create(std::string(ResTable::get_reward_light_top));
    top->setName("lightTop");
    top->setPosition(0, 120);
    lights_->addChild(top);

    // The rays fly off the screen's edges: they are drawn inside the screen only.
    const engine::Size screen = screenSize();
    // The stencil lends only its shape to the clipping, so it is drawn fully transparent.
    auto stencil = engine::DrawNode::create();
    const engine::Color4F clear(0, 0, 0, 0);
    const float hw = screen.width / 2, hh = screen.height / 2;
    stencil->drawPolygon({{0, 0}, {screen.width, 0}, {screen.width, screen.height}, {0, screen.height}}, clear, 0, clear);
    auto rayClip = engine::ClippingNode::create(stencil);
    rayClip->setName("rays");
    rayClip->setContentSize(screen);
    // Anchored at its middle, the clip area lies centred on the panel. Its children count from its
    // lower left corner, so the root at half the screen, (640, 360) on 1280 x 720, brings the
    // rays' zero point back to the centre. rayEnd's coordinates are meant from that point.
    rayClip->setAnchorPoint({0.5f, 0.5f});
    addChild(rayClip);
    auto rayRoot = engine::Node::create();
    rayRoot->setPosition(hw, hh);
    rayClip->addChild(rayRoot);
    for (float angle : RAY_ANGLES) {
        auto ray = engine::Sprite::create(std::string(ResTable::get_reward_light));
        ray->setName("ray");
        // The anchor at the foot makes a ray turn and stretch around the end that sits in the
        // centre, so it points outwards.
        ray->setAnchorPoint({0.5f, 0});
        ray->setRotation(angle);
        ray->setVisible(false);
        ray->setScaleY(randomScaleY());
        rayRoot->addChild(ray);
        // The order must stay that of RAY_ANGLES, because startLightShow takes the angle for each
        // ray by the same index.
        rays_.push_back(ray);
    }

    struct Circle {
        std::string_view picture;
        uint8_t opacity;
        float scale;
    };
    // These are the starting looks. startLightShow gives its growth steps to the circles in the
    // order they are added here, so the second circle goes from scale 0.7 and opacity 70 to 2.2
    // and 10.
    for (const Circle& c : {Circle{ResTable::get_reward_light_circle1, 28, 1.25f},
                            Circle{ResTable::get_reward_light_circle2, 70, 0.7f},
                            Circle{ResTable::get_reward_light_circle2, 150, 0.5f}}) {
        auto circle = engine::Sprite::create(std::string(c.picture));
        circle->setName("lightCircle");
        circle->setOpacity(c.opacity);
        circle->setScale(c.scale);
        lights_->addChild(circle);
    }

    // Three stars above the boxes, fully transparent.
    const engine::Vec2 starAt[3] = {{-230, 110}, {210, 130}, {40, 150}};
    for (const auto& at : starAt) {
        auto star = engine::Sprite::create(std::string(ResTable::get_reward_star));
        star->setName("star");
        star->setPosition(at);
        star->setOpacity(0);
        addChild(star);
        stars_.push_back(star);
    }

    // The boxes: chips, points and gold that count, in that order.
    std::vector<std::pair<std::string, Json>> shown;
    if (counts(money)) shown.emplace_back("money", money);
    if (counts(points)) shown.emplace_back("points", points);
    if (counts(gold)) shown.emplace_back("gold", gold);
    // With nothing to show, one box without kind is still made. It also keeps shown.size() - 1
    // below from wrapping around at zero.
    if (shown.empty()) shown.emplace_back("", nullptr);
    // The boxes stand on one backdrop, so that their texts read over any screen beneath.
    auto backdrop = engine::Scale9Sprite::create(std::string(ResTable::get_reward_mixbg));
    backdrop->setName("boxesBg");
    // Three boxes give a width of 200 * 3 + 40 = 640 and a height of 124 + 110 = 234, which leaves
    // room for the amounts under the boxes.
    backdrop->setContentSize({BOX_SPACING * static_cast<float>(shown.size()) + 40, BOX_SIZE + 110});
    backdrop->setPosition(0, BOX_Y - 20);
    addChild(backdrop);
    // Centres the row: three boxes stand at -200, 0 and 200, two at -100 and 100, and a single one
    // at 0.
    const float first = -BOX_SPACING * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        const float x = first + BOX_SPACING * static_cast<float>(i);
        addBox(shown[i].first, shown[i].second, shown.size() == 1, x);
        // A plus stands halfway between a box and its left neighbour, so the first box has none.
        if (i == 0) continue;
        auto plus = engine::Sprite::create(std::string(ResTable::get_reward_plus));
        plus->setName("plus");
        plus->setPosition(x - BOX_SPACING / 2, BOX_Y);
        addChild(plus);
    }

    const std::string picture(ResTable::Common_btn_yellow_big_btn);
    button_ = UIButton::createCaptioned(picture, buttonLabel(target_), 30, [this] {
        // The panel may go with the follow-up (a room entered): hold it to the end of the tap.
        auto self = shared_from_this();
        followTarget(target_);
        // The follow-up may already have taken the panel off, so it is hidden only if it still
        // exists.
        if (poker().checkNodeExist(self)) hide();
    });
    button_->setName("rewardButton");
    button_->setPosition(0, BUTTON_Y);
    addChild(button_);
}

// The kind without a name gives an empty text, not "+0". Chips and points lose any fraction by the
// cast, so 12.9 reads "+12".
std::string GetRewardPopup::amountText(const std::string& kind, const Json& amount, bool alone) {
    if (kind.empty()) return "";
    if (kind == "gold") {
        const std::string text = MoneyUtil::formatGold(amount, true);
        return "+" + (alone ? MoneyUtil::splitMoneyForThree(text) : text);
    }
    return "+" + std::to_string(static_cast<long long>(jsonNumber(amount).value_or(0)));
}

// A null target, which is the constructor's default, gives the plain OK label. Every `to` other
// than "poinshopAddress" reads as going to play, the phone-card one included.
std::string GetRewardPopup::buttonLabel(const Json& target) {
    if (!target.is_object() || !hasField(target, "to")) return PopupKit::text("POPUPFRAME", "OK_LABEL");
    if (field<std::string>(target, "to") == "poinshopAddress") return PopupKit::text("ACTIVITY", "WRITE_ADDRESS");
    return PopupKit::text("COMMON", "GO_PLAY");
}

void GetRewardPopup::addBox(const std::string& kind, const Json& amount, bool alone, float x) {
    boxes_.push_back(kind);
    // The unnamed kind needs a word for its nodes, which become "emptyBox" and "emptyAmount". It
    // gets no icon, and its label stays blank.
    const std::string name = kind.empty() ? "empty" : kind;
    auto box = engine::Scale9Sprite::create(BOX_FRAME);
    box->setContentSize({BOX_SIZE, BOX_SIZE});
    box->setName(name + "Box");
    box->setPosition(x, BOX_Y);
    addChild(box);
    if (!kind.empty()) {
        const std::string_view picture = kind == "money"    ? ResTable::get_reward_coin
                                         : kind == "points" ? ResTable::get_reward_points
                                                            : ResTable::get_reward_gold;
        auto icon = engine::Sprite::create(std::string(picture));
        icon->setName(kind);
        icon->setScale(0.8f);
        icon->setPosition(x, BOX_Y + 8);
        addChild(icon);
    }
    auto label = engine::Label::create(amountText(kind, amount, alone), "", 28);
    label->setName(name + "Amount");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({255, 230, 120, 255});
    label->setPosition(x, BOX_Y - BOX_SIZE / 2 - 24);
    addChild(label);
}

// Aims a full screen height up or down and derives x from the angle; if x then passes the screen
// width, the width is the limit and y follows. On 1280 x 720 an angle of 35 ends near (504, 720).
// An angle of 101 would reach x = 3704, so it becomes (1280, -249). Both lie beyond the edge,
// which is only half a screen from the centre. The division is reached only with a large x, so t
// is not zero there.
engine::Vec2 GetRewardPopup::rayEnd(float angle, engine::Size screen) {
    const bool up = (angle >= 0 && angle <= 90) || (angle >= 270 && angle <= 360);
    const float t = std::tan(angle * PI / 180);
    float y = up ? screen.height : -screen.height;
    float x = y * t;
    if (std::fabs(x) > screen.width) {
        x = std::copysign(screen.width, x);
        y = x / t;
    }
    return {x, y};
}

// A target that is no object, or whose `to` is none of the three handled here, does nothing, and
// the button then merely closes the panel.
void GetRewardPopup::followTarget(const Json& target) {
    if (!target.is_object()) return;
    const std::string to = field<std::string>(target, "to");
    if (to == "room") {
        // The report goes out even when the target has no `gameid`, while the event that enters
        // the room needs one.
        if (const auto& umeng = qz().Umeng) umeng->report("KUmengGetGoldToRoom");
        // The game id goes unchanged: 12000 is the gold game the lobby enters.
        if (auto id = fieldIf<double>(target, "gameid"))
            PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, {{"roomId", static_cast<long long>(*id)}});
    } else if (to == "poinshopMsisdn") {
        // Only the first entry of the list is passed on. A missing or empty list gives 0, as a
        // missing `pointshopId` does.
        const Json telco = jsonMember(target, "telco");
        std::make_shared<ConfirmPhoneCardPopup>(
            hasField(target, "pointshopId") ? jsonMember(target, "pointshopId") : Json(0),
            telco.is_array() && !telco.empty() ? telco[0] : Json(0), field<std::string>(target, "goodName"), "",
            ConfirmPhoneCardPopup::FROM_REWARD, field<std::string>(target, "method"))
            ->show();
    } else if (to == "poinshopAddress") {
        // The callback keeps its own copy of the target. The one passed in belongs to the reward
        // panel, which is hidden right after this call, long before the player confirms an
        // address.
        std::make_shared<AddressPopup>(AddressPopup::INPUTTYPE,
                                       [target](const Json& address) { PointshopExchange::sendAddress(exchangeNotice(), target, address); })
            ->show();
    }
}

int GetRewardPopup::exChangeGift(const Json& goodsId, const Json& fieldParam, const std::string& method) {
    return PointshopExchange::send(exchangeNotice(),
                                   {.goodsId = goodsId,
                                    .field = fieldParam,
                                    .method = method,
                                    .sender = PointshopExchange::Sender::RewardGift,
                                    .onSuccess = [](const Json&) { PopupKit::showTip("FEEDBACK", "SUBMITSUCCESS"); }});
}

void GetRewardPopup::show() { showPanel_({.modal = false, .animated = false}); }

void GetRewardPopup::onShowPopUp() {
    // However long it stays unread, it goes by itself.
    schedulerPool().delayCall([this](SchedulerPool&) { hide(); }, SELF_CLOSE_TIME);
}

void GetRewardPopup::hide() { hidePanel_(); }

void GetRewardPopup::onEnter() {
    Panel::onEnter();
    startLightShow();
    // The sound manager is looked up when the delay ends, not when it starts, and without one the
    // panel stays silent.
    schedulerPool().delayCall(
        [](SchedulerPool&) {
            if (qz().SoundManager) qz().SoundManager->playSound(AudioTable::REWARD);
        },
        SOUND_DELAY);
}

// The lights are recognised by the names the constructor gave them, so a renamed one would simply
// stand still. The bottom light turns once in 25 s and the middle one the other way in 35 s, while
// the top one does not move.
void GetRewardPopup::startLightShow() {
    auto& parts = lights_->getChildren();
    for (const auto& light : parts) {
        if (light->getName() == "lightBottom")
            light->runAction(engine::RepeatForever::create(engine::RotateBy::create(25, -360)));
        else if (light->getName() == "lightMid")
            light->runAction(engine::RepeatForever::create(engine::RotateBy::create(35, 360)));
    }
    struct Grow {
        float scale, opacity, time;
    };
    const Grow grows[3] = {{2.5f, 28, 0.7f}, {2.2f, 10, 1}, {1.6f, 10, 1.5f}};
    int circle = 0;
    for (const auto& light : parts) {
        // The limit keeps the index within the three steps, even if more circles were added.
        if (light->getName() != "lightCircle" || circle >= 3) continue;
        const Grow& g = grows[circle++];
        // Growing and fading run together, and the circle is hidden once both are done, because
        // its last opacity is still above zero.
        light->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::ScaleTo::create(g.time, g.scale),
                                    engine::FadeTo::create(g.time, static_cast<uint8_t>(g.opacity))}),
             engine::Hide::create()}));
    }
    for (size_t i = 0; i < rays_.size(); ++i) flyRay(rays_[i], RAY_ANGLES[i]);
}

// Random waits and flight times keep the rays from leaving as one block. The slowest takes 0.3 +
// 0.7 = 1 s.
void GetRewardPopup::flyRay(const engine::SpritePtr& ray, float angle) {
    const float wait = pick({0, 0.1f, 0.2f, 0.3f});
    const float time = pick({0.4f, 0.5f, 0.6f, 0.7f});
    const engine::Vec2 end = rayEnd(angle, screenSize());
    // The ray owns the action and the action owns this callback, so a strong pointer here would
    // keep the ray alive through itself.
    std::weak_ptr<engine::Sprite> weak = ray;
    ray->runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::Show::create(),
         engine::Spawn::create({engine::MoveTo::create(time, end), engine::ScaleBy::create(time, 1, 3)}),
         engine::CallFunc::create([weak] {
             auto r = weak.lock();
             if (!r) return;
             // Puts the ray back to how the constructor left it: in the centre, hidden and with a
             // newly drawn height.
             r->setPosition(0, 0);
             r->setScaleY(randomScaleY());
             r->setVisible(false);
         })}));
}

void GetRewardPopup::playStarAnimation() {
    const float waits[3] = {0.7f, 0.3f, 1.1f};
    const float times[3] = {0.7f, 0.6f, 0.6f};
    for (size_t i = 0; i < stars_.size() && i < 3; ++i) {
        stars_[i]->setScale(0);
        stars_[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(waits[i]), engine::EaseBackOut::create(engine::ScaleTo::create(times[i], 1)),
             engine::FadeIn::create(times[i]), engine::FadeOut::create(times[i])})));
    }
}

void GetRewardPopup::onExit() {
    Panel::onExit();
    if (callbackDone_ || !callback_) return;
    // Marked as done before the call, so that leaving the stage again from within the callback
    // cannot run it twice. The callback runs from a local copy, because it may release the panel
    // and its member with it; nothing after the call may touch the panel.
    callbackDone_ = true;
    auto callback = callback_;
    callback();
}

}  // namespace rdv
