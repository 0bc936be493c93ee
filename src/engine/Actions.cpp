/*
 * Turns elapsed time into changes on a node. ActionInterval::step converts time to a fraction, and
 * the virtual update writes the matching value to target_. A tween reads its starting values in
 * startWithTarget, so that call has to come before the first update. Composites and eases are
 * driven the same way and pass rescaled fractions to their children, while RepeatForever passes on
 * raw time. A child's callback can stop the whole tree in the middle of an update, so composites
 * test target_ again before they carry on.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace engine {

// The first step after a start ignores dt, so a run opens at fraction 0 however long the previous
// frame took. With a duration of 2 and steps of 0.5, update sees 0, 0.25, 0.5 and so on. elapsed_
// itself is not clamped, which lets RepeatForever read how far a pass ran over.
void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration would divide by zero, so it maps straight to the finished fraction.
    float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
    update(t);
}

// ---------------------------------------------------------------- tweens

std::shared_ptr<MoveTo> MoveTo::create(float d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }
// The start is read here rather than at construction, so the move begins wherever the node is when
// its turn comes.
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
    delta_ = to_ - from_;
}
// Computed from the fixed start each time instead of added to the current position, so rounding
// errors do not build up.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(from_ + delta_ * t);
}

std::shared_ptr<MoveBy> MoveBy::create(float d, Vec2 by) { return std::make_shared<MoveBy>(d, by); }
// Calls ActionInterval directly, because MoveTo's version would derive delta_ from to_, which is
// only known once from_ has been read.
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
    delta_ = by_;
    to_ = from_ + by_;
}

std::shared_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) { return std::make_shared<ScaleTo>(d, sx, sy); }
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float d, float sx, float sy) { return std::make_shared<ScaleBy>(d, sx, sy); }
// The base call must come first, since it fills fromX_ and fromY_. The goal is worked out anew at
// each start, so repeats compound: a factor of 1.5 takes scale 2 to 3, then to 4.5.
void ScaleBy::startWithTarget(Node* t) {
    ScaleTo::startWithTarget(t);
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

std::shared_ptr<RotateTo> RotateTo::create(float d, float deg) { return std::make_shared<RotateTo>(d, deg); }
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Drops whole turns but keeps the sign. From 350 to 10 the raw delta is -340, which becomes
    // 20, so the node ends at 370, the same heading as 10.
    from_ = std::fmod(t->getRotation(), 360.f);
    delta_ = to_ - from_;
    // The short way round.
    while (delta_ > 180) delta_ -= 360;
    while (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(from_ + delta_ * t);
}

std::shared_ptr<RotateBy> RotateBy::create(float d, float deg) { return std::make_shared<RotateBy>(d, deg); }
// Takes the angle as it is, with no short way round: a by_ of 720 makes two full turns.
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
    delta_ = by_;
}

std::shared_ptr<FadeTo> FadeTo::create(float d, uint8_t o) { return std::make_shared<FadeTo>(d, o); }
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) {
    // The subtraction is done in int, so fading down gives a negative difference. From 255 to 0 at
    // fraction 0.5 the result 127.5 rounds to 128.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (to_ - from_) * t)));
}
std::shared_ptr<FadeIn> FadeIn::create(float d) { return std::make_shared<FadeIn>(d); }
std::shared_ptr<FadeOut> FadeOut::create(float d) { return std::make_shared<FadeOut>(d); }

std::shared_ptr<TintTo> TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<TintTo>(d, Color3B(r, g, b));
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    // The bytes are promoted to int, so a falling channel works: 200 to 100 at 0.25 gives 175.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

std::shared_ptr<DelayTime> DelayTime::create(float d) { return std::make_shared<DelayTime>(d); }

std::shared_ptr<BezierTo> BezierTo::create(float d, Vec2 c1, Vec2 c2, Vec2 e) {
    return std::make_shared<BezierTo>(d, c1, c2, e);
}
void BezierTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
}
// Weighs the four points by the cubic Bernstein terms, which add up to 1. At t 0.5 the weights are
// 1/8, 3/8, 3/8 and 1/8.
void BezierTo::update(float t) {
    if (!target_) return;
    float u = 1 - t;
    auto at = [&](float a, float b, float c, float d) {
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    target_->setPosition(at(start_.x, c1_.x, c2_.x, end_.x), at(start_.y, c1_.y, c2_.y, end_.y));
}

std::shared_ptr<TurnY> TurnY::create(float d, float a, float da) { return std::make_shared<TurnY>(d, a, da); }
void TurnY::update(float t) {
    if (target_) target_->setTurnY(start_ + delta_ * t);
}

std::shared_ptr<ProgressFromTo> ProgressFromTo::create(float d, float from, float to) {
    return std::make_shared<ProgressFromTo>(d, from, to);
}
void ProgressFromTo::update(float t) {
    // The cast yields null for a null target or another kind of node, and the update then does
    // nothing.
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

// ---------------------------------------------------------------- composites

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

// The length is known only after the children are summed, so the base starts with 0. Null entries
// are dropped. Parts of 1, 0 and 2 seconds give ends_ of 1, 1 and 3.
Sequence::Sequence(std::vector<FiniteActionPtr> actions) : ActionInterval(0) {
    for (auto& a : actions)
        if (a) actions_.push_back(a);
    float total = 0;
    for (auto& a : actions_) {
        mayRelease_ = mayRelease_ || a->mayReleaseTarget();
        total += a->getDuration();
        ends_.push_back(total);
    }
    duration_ = total;
}

// Starts no part yet. Each is started by update when its turn comes, so it reads the values its
// predecessor left behind.
void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    current_ = 0;
    currentStarted_ = false;
}

// At most one part is running; earlier ones were stopped by update and later ones never started.
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

// Finds the part that contains the current time, completes those before it, then advances it. With
// parts of 1, 0 and 2 seconds, t 0.5 gives now 1.5 and index 2. A zero-length part is never picked
// as the index, because its end equals the one before, so it runs in the catch-up loop.
void Sequence::update(float t) {
    const size_t n = actions_.size();
    float now = t * duration_;
    size_t index = n;
    // At t 1 index stays n, so every part is completed without relying on a float comparison with
    // the last end.
    if (t < 1) {
        for (size_t i = 0; i < n; ++i) {
            if (now < ends_[i]) {
                index = i;
                break;
            }
        }
    }
    // Finish every part that lies wholly behind `now`, in order.
    while (current_ < index) {
        // This copy keeps the part alive while its callbacks run.
        auto part = actions_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        // A long frame may skip past the part's end, so its final state is applied explicitly.
        part->update(1);
        part->stop();
        if (!target_) return;  // a part's callback stopped this sequence
        ++current_;
        currentStarted_ = false;
    }
    if (index < n) {
        auto part = actions_[index];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        float begin = index == 0 ? 0 : ends_[index - 1];
        float d = part->getDuration();
        // Time within the part: now 1.5, begin 1 and d 2 give 0.25.
        part->update(d > 0 ? std::clamp((now - begin) / d, 0.f, 1.f) : 1.f);
    }
}

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) { return std::make_shared<Spawn>(std::move(actions)); }

Spawn::Spawn(std::vector<FiniteActionPtr> actions) : ActionInterval(0) {
    for (auto& a : actions)
        if (a) actions_.push_back(a);
    float d = 0;
    for (auto& a : actions_) {
        d = std::max(d, a->getDuration());
        mayRelease_ = mayRelease_ || a->mayReleaseTarget();
    }
    duration_ = d;
}

// All children start together and read the same initial state. Starting one may clear target_, in
// which case the rest are left alone.
void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) {
        a->startWithTarget(t);
        if (!target_) return;
    }
}

// Children that finished were already stopped by update. Before the first start finished_ is
// empty, so no child is touched.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        auto part = actions_[i];
        float d = part->getDuration();
        // Children run on their own lengths. With lengths 1 and 2, t 0.5 gives now 1: the first
        // reaches 1 and is stopped, the second gets 0.5.
        float local = d > 0 ? std::min(1.f, now / d) : 1.f;
        part->update(local);
        if (!target_) return;
        if (local >= 1) {
            finished_[i] = true;
            part->stop();
        }
    }
}

std::shared_ptr<Repeat> Repeat::create(const FiniteActionPtr& action, unsigned times) {
    return std::make_shared<Repeat>(action, times);
}

// A null action turns into zero passes of zero length, which isDone reports as finished at once.
Repeat::Repeat(const FiniteActionPtr& action, unsigned times)
    : ActionInterval(action ? action->getDuration() * times : 0), inner_(action), times_(action ? times : 0) {}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    done_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(t);
}

void Repeat::stop() {
    // When done_ has reached times_, the last pass has already been stopped.
    if (inner_ && done_ < times_) inner_->stop();
    ActionInterval::stop();
}

// Measures progress in passes. With 3 passes, t 0.5 gives 1.5: the first is completed, the second
// is started and gets 0.5. The loop catches up when one frame spans several passes, and a
// zero-length action runs them all in one update.
void Repeat::update(float t) {
    if (!inner_ || times_ == 0) return;
    float total = t * times_;
    while (done_ < times_ && total >= static_cast<float>(done_ + 1)) {
        inner_->update(1);
        inner_->stop();
        if (!target_) return;
        ++done_;
        if (done_ < times_) inner_->startWithTarget(target_);
    }
    if (done_ < times_) inner_->update(total - static_cast<float>(done_));
}

std::shared_ptr<RepeatForever> RepeatForever::create(const IntervalActionPtr& action) {
    return std::make_shared<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

// The inner action keeps its own clock. target_ is tested before the restart because the step may
// have stopped this action.
void RepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    if (target_ && inner_->isDone()) restartInner();
}

void RepeatForever::restartInner() {
    // Must be read before the restart begins a new count.
    float over = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target_);
    // Uses up the first tick, which discards its dt, so that the overrun passed next is counted. A
    // pass of 1 second that reached 1.05 begins the next one at 0.05.
    inner_->step(0);
    if (!target_) return;
    if (over > 0) inner_->step(over);
}

// ---------------------------------------------------------------- instants

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
    if (done_) return;
    // Set before the call, so a nested update cannot run the function twice.
    done_ = true;
    if (fn_) {
        auto fn = fn_;  // the call may release this action
        fn();
    }
}

std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) { return std::make_shared<RemoveSelf>(cleanup); }
void RemoveSelf::update(float) {
    if (done_) return;
    done_ = true;
    // Comes last because the removal may release this action; no member is used afterwards.
    if (target_) target_->removeFromParent(cleanup_);
}

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

std::shared_ptr<Place> Place::create(Vec2 p) { return std::make_shared<Place>(p); }
void Place::update(float) {
    if (target_) target_->setPosition(pos_);
}

// ---------------------------------------------------------------- eases

void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner_->startWithTarget(t);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Drives the child through update, not step, so the child's own clock stays unused and the
// wrapper's duration governs.
void ActionEase::update(float t) { inner_->update(ease(t)); }

std::shared_ptr<EaseIn> EaseIn::create(const IntervalActionPtr& a, float rate) { return std::make_shared<EaseIn>(a, rate); }
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

std::shared_ptr<EaseOut> EaseOut::create(const IntervalActionPtr& a, float rate) { return std::make_shared<EaseOut>(a, rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.f / rate_); }

std::shared_ptr<EaseInOut> EaseInOut::create(const IntervalActionPtr& a, float rate) {
    return std::make_shared<EaseInOut>(a, rate);
}
// Two mirrored halves that meet at 0.5. With rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2 - t, rate_);
}

std::shared_ptr<EaseSineOut> EaseSineOut::create(const IntervalActionPtr& a) { return std::make_shared<EaseSineOut>(a); }
float EaseSineOut::ease(float t) const { return std::sin(t * 3.14159265358979f / 2); }

std::shared_ptr<EaseExponentialInOut> EaseExponentialInOut::create(const IntervalActionPtr& a) {
    return std::make_shared<EaseExponentialInOut>(a);
}
float EaseExponentialInOut::ease(float t) const {
    // The formula alone would give about 0.0005 at the start instead of 0, so both ends are
    // pinned.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    t *= 2;
    return t < 1 ? 0.5f * std::pow(2.f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.f, -10 * (t - 1)));
}

std::shared_ptr<EaseBackOut> EaseBackOut::create(const IntervalActionPtr& a) { return std::make_shared<EaseBackOut>(a); }
// Rises above 1 before settling: 0.5 gives about 1.088, so a move passes its end point and comes
// back.
float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

}  // namespace engine
