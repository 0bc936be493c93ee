/*
 * Turns a throw into a container node on the running scene holding two sprites, the flying icon
 * and the effect, whose actions do all the timing. playHddj plays at once when the prop's
 * animation is ready; otherwise the throw is queued in loadingHddj_ until onSheetLoaded has built
 * the animation and plays the queue. loadedHddjIds_ keeps the last use of each loaded prop, by
 * which trimLoaded picks what to unload. Frames, textures and animations live in the director's
 * shared caches, so unload has to clear all three.
 */
#include "app/anim/HddjAnim.h"

#include <algorithm>
#include <array>

#include "core/util/Printf.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace rdv {

namespace {

HddjConfigEntry prop(int frames, float offsetX) {
    HddjConfigEntry e;
    e.frames = frames;
    e.offsetX = offsetX;
    return e;
}

const std::array<HddjConfigEntry, 6>& table() {
    static const std::array<HddjConfigEntry, 6> entries = {prop(7, 5), prop(10, 10), prop(5, 0),
                                                           prop(7, 0), prop(11, 0),  prop(11, 0)};
    return entries;
}

engine::Director& director() { return *engine::Director::getInstance(); }

}  // namespace

HddjAnim::HddjAnim(SoundPlayer playSound) : playSound_(std::move(playSound)) {}

HddjAnim::~HddjAnim() {
    // Pending scheduler callbacks capture this, so they have to be cancelled before the object
    // goes.
    if (engine::Director* d = engine::Director::peekInstance()) d->getScheduler().unscheduleAllForOwner(this);
}

// Ids count from 1: 6 reads index 5, while 0 and 7 give null. playHddj turns away ids without an
// entry, which is why onSheetLoaded and play dereference the result untested.
const HddjConfigEntry* HddjAnim::hddjConfig(int hddjId) {
    if (hddjId < 1 || hddjId > static_cast<int>(table().size())) return nullptr;
    return &table()[static_cast<size_t>(hddjId - 1)];
}

std::string HddjAnim::iconPath(int hddjId) { return sprintf("image/hddj/hddj_%d.png", hddjId); }
std::string HddjAnim::sheetPath(int hddjId) { return sprintf("image/hddjs/hddj-%d.plist", hddjId); }
std::string HddjAnim::texturePath(int hddjId) { return sprintf("image/hddjs/hddj-%d.png", hddjId); }
std::string HddjAnim::animationName(int hddjId) { return sprintf("hddjAnim%d", hddjId); }

double HddjAnim::now() { return director().getClock().wallTime(); }

std::vector<int> HddjAnim::loadedIds() const {
    std::vector<int> ids;
    for (const auto& [id, lastUse] : loadedHddjIds_) ids.push_back(id);
    return ids;
}

void HddjAnim::callBackLater(Callback callback) {
    if (!callback) return;
    director().getScheduler().scheduleOnce([callback](float) { callback(); }, this, 0);
}

engine::NodePtr HddjAnim::playHddj(engine::Vec2 fromPos, engine::Vec2 toPos, int hddjId, Callback completeCallback) {
    if (disposed_) return nullptr;
    auto scene = director().getRunningScene();
    if (!hddjConfig(hddjId) || !scene) {
        callBackLater(std::move(completeCallback));
        return nullptr;
    }
    auto container = engine::Node::create();
    scene->addChild(container);
    Throw t{container, fromPos, toPos, std::move(completeCallback)};

    auto animation = director().getAnimationCache().getAnimation(animationName(hddjId));
    // Both must hold: if the cache no longer has the animation, a prop still listed as loaded goes
    // through load again.
    if (isLoaded(hddjId) && animation) {
        loadedHddjIds_[hddjId] = now();
        play(hddjId, t, animation);
    } else if (isLoading(hddjId)) {
        loadingHddj_[hddjId].push_back(std::move(t));
    } else {
        // The new key is what makes isLoading true, so later throws only queue and one load serves
        // them all.
        loadingHddj_[hddjId].push_back(std::move(t));
        load(hddjId);
    }
    return container;
}

void HddjAnim::load(int hddjId) {
    // The sheet comes in at the next frame, as an asynchronous picture load would.
    director().getScheduler().scheduleOnce([this, hddjId](float) { onSheetLoaded(hddjId); }, this, 0);
}

void HddjAnim::onSheetLoaded(int hddjId) {
    director().getSpriteFrameCache().addSpriteFramesWithFile(sheetPath(hddjId), texturePath(hddjId));
    if (disposed_) {
        director().getSpriteFrameCache().removeSpriteFramesFromFile(sheetPath(hddjId));
        director().getTextureCache().removeTextureForKey(texturePath(hddjId));
        return;
    }
    const HddjConfigEntry& entry = *hddjConfig(hddjId);
    // Frames are numbered from 1 in four digits. A sheet that failed to load makes an animation
    // without frames: the throws still fly and end.
    std::vector<engine::SpriteFramePtr> frames;
    for (int i = 1; i <= entry.frames; ++i)
        frames.push_back(director().getSpriteFrameCache().getSpriteFrameByName(sprintf("hddj-%d-%04d.png", hddjId, i)));
    if (entry.loop) std::reverse(frames.begin(), frames.end());
    auto animation = engine::Animation::create(frames, FRAME_TIME);
    director().getAnimationCache().addAnimation(animation, animationName(hddjId));

    // Erasing the key ends the loading state before anything plays, and the loop below runs over a
    // local vector that changes to the map cannot disturb.
    auto waiting = std::move(loadingHddj_[hddjId]);
    loadingHddj_.erase(hddjId);
    loadedHddjIds_[hddjId] = now();
    for (const Throw& t : waiting) play(hddjId, t, animation);
    trimLoaded();
}

void HddjAnim::trimLoaded() {
    if (loadedHddjIds_.size() <= MAX_LOADED) return;
    std::vector<std::pair<double, int>> byUse;
    for (const auto& [id, lastUse] : loadedHddjIds_) byUse.emplace_back(lastUse, id);
    std::sort(byUse.begin(), byUse.end());
    // Oldest use first, equal times by lower id. With five loaded, i = 0 passes (0 + 4 < 5) and i
    // = 1 does not, so one prop goes.
    for (size_t i = 0; i + MAX_LOADED < byUse.size(); ++i) unload(byUse[i].second);
}

void HddjAnim::unload(int hddjId) {
    director().getAnimationCache().removeAnimation(animationName(hddjId));
    director().getSpriteFrameCache().removeSpriteFramesFromFile(sheetPath(hddjId));
    director().getTextureCache().removeTextureForKey(texturePath(hddjId));
    loadedHddjIds_.erase(hddjId);
}

// Starts the icon's and the effect's sequences side by side. With the default delay the icon
// vanishes and the effect appears 1.1 s after the start; the 7 frames of prop 1, at 0.1 s each,
// then end at about 1.8 s.
void HddjAnim::play(int hddjId, const Throw& t, const engine::AnimationPtr& animation) {
    auto container = t.container.lock();
    if (!container) return;  // its scene went while the sheet was loading
    const HddjConfigEntry& entry = *hddjConfig(hddjId);
    // The callbacks hold copies and not this, so a throw under way does not depend on the HddjAnim
    // object.
    SoundPlayer sound = playSound_;
    auto playLandingSound = [sound, hddjId] {
        if (sound) sound(hddjId);
    };

    auto icon = engine::Sprite::create(iconPath(hddjId));
    icon->setScale(entry.iconScale);
    icon->setPosition(t.from);
    container->addChild(icon);
    engine::Vec2 landing = t.to + engine::Vec2{entry.iconX, entry.iconY};
    engine::IntervalActionPtr flight;
    if (entry.curvePath) {
        engine::Vec2 mid = (t.from + landing) * 0.5f;
        // For a throw of 400 units the control point, used twice, lies 0.16 * 400 = 64 above the
        // midpoint.
        engine::Vec2 control = mid + engine::Vec2{0, CURVE_RISE * t.from.distance(landing)};
        flight = engine::EaseInOut::create(engine::BezierTo::create(FLIGHT_TIME, control, control, landing), 2);
    } else {
        flight = engine::EaseInOut::create(engine::MoveTo::create(FLIGHT_TIME, landing), 1);
    }
    // A rotation of 0.5 turns the icon by 180 degrees, or by -180 when the target is to the left
    // or at the same x.
    if (entry.rotation) {
        // Clockwise when it flies to the right.
        float turn = 360 * *entry.rotation * (t.from.x < t.to.x ? 1.f : -1.f);
        flight = engine::Spawn::create({flight, engine::RotateBy::create(FLIGHT_TIME, turn)});
    }
    std::vector<engine::FiniteActionPtr> iconSteps{flight, engine::DelayTime::create(entry.delay)};
    if (!entry.soundDelay) iconSteps.push_back(engine::CallFunc::create(playLandingSound));
    iconSteps.push_back(engine::RemoveSelf::create());
    icon->runAction(engine::Sequence::create(iconSteps));

    if (entry.soundDelay) {
        // Runs on the container because the icon removes itself once its own delay is over.
        container->runAction(engine::Sequence::create(
            {engine::DelayTime::create(FLIGHT_TIME + entry.delay + *entry.soundDelay),
             engine::CallFunc::create(playLandingSound)}));
    }

    auto effect = engine::Sprite::create();
    effect->setScale(entry.scale);
    effect->setPosition(t.to + engine::Vec2{entry.x, entry.y});
    effect->setVisible(false);
    container->addChild(effect);
    // Weak, so that the effect's own action does not keep the container alive.
    std::weak_ptr<engine::Node> weakContainer = container;
    Callback complete = t.complete;
    effect->runAction(engine::Sequence::create(
        {engine::DelayTime::create(FLIGHT_TIME + entry.delay), engine::Show::create(),
         engine::Animate::create(animation), engine::CallFunc::create([weakContainer, complete] {
             if (auto c = weakContainer.lock()) c->removeFromParent();
             if (complete) complete();
         })}));
}

// Walks a copy of the ids, since unload erases from the map. Waiting throws are dropped without
// their complete callback; throws already playing are not stopped here.
void HddjAnim::dispose() {
    for (int id : loadedIds()) unload(id);
    loadingHddj_.clear();
    disposed_ = true;
}

}  // namespace rdv
