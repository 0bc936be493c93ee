/*
 * Declares actions whose constructors store the goal, whose startWithTarget reads the node's state
 * and whose update applies a fraction of the way between them. The objects hold the state of their
 * current run, so one instance serves one target at a time. Wrappers own their children through
 * shared pointers and pass starts, stops and progress down to them. In the other direction,
 * mayReleaseTarget reports up the tree whether running an action could cost the node its life.
 */
#pragma once
// The interval and instant actions: tweens of position, scale, rotation, opacity and colour, delays,
// sequences, parallel groups, repeats, Bezier paths and the card-flip turn.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Moves to an absolute position, in the same coordinates as the node's setPosition.
class MoveTo : public ActionInterval {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float d, Vec2 to) : ActionInterval(d), to_(to) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    // What each step reads first, so that with the base's fields it fits in 64 bytes.
    Vec2 from_, delta_, to_;
};

// Moves by an offset, reusing MoveTo's update, which needs only from_ and delta_.
class MoveBy : public MoveTo {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 by);
    // The empty goal is a placeholder until startWithTarget fills it in.
    MoveBy(float d, Vec2 by) : MoveTo(d, {}), by_(by) {}
    void startWithTarget(Node* t) override;

private:
    // Never changed by a run, so each restart moves by the same offset from the new position.
    Vec2 by_;
};

// Scales to absolute factors, with x and y independent of each other.
class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale found at the start; ScaleTo's update does the rest.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* t) override;

private:
    // Kept apart from toX_ and toY_, which every start overwrites with the computed goal.
    float byX_, byY_;
};

// Turns to an absolute heading by at most 180 degrees. The stored angle may end outside 0 to 360.
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float d, float deg) : ActionInterval(d), to_(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float from_ = 0, to_, delta_ = 0;
};

// Turns by a signed amount of any size, reusing RotateTo's update.
class RotateBy : public RotateTo {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float d, float deg) : RotateTo(d, 0), by_(deg) {}
    void startWithTarget(Node* t) override;

private:
    float by_;
};

// Fades from the opacity the node has at the start to a fixed one.
class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float d, uint8_t o) : ActionInterval(d), to_(o) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_;
};

// Begins at the node's current opacity, not at 0, so a node that is already opaque shows no
// change.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

// Only lowers the opacity to 0; the node keeps its visible flag and its parent.
class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

// Blends each colour channel separately from the node's colour at the start.
class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(float d, Color3B to) : ActionInterval(d), to_(to) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    Color3B from_, to_;
};

// Changes nothing on the node. Its duration alone matters, by pushing back the parts that follow
// it in a Sequence.
class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    explicit DelayTime(float d) : ActionInterval(d) {}
    void update(float) override {}
};

// A cubic Bezier path from the node's position through two control points to the end point.
class BezierTo : public ActionInterval {
public:
    static std::shared_ptr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    BezierTo(float d, Vec2 c1, Vec2 c2, Vec2 e) : ActionInterval(d), c1_(c1), c2_(c2), end_(e) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    // All four are absolute positions. start_ is read at each start, the others stay as
    // constructed.
    Vec2 start_, c1_, c2_, end_;
};

// The card flip: turns the node about its vertical axis from `startAngle` by `deltaAngle` degrees.
class TurnY : public ActionInterval {
public:
    static std::shared_ptr<TurnY> create(float duration, float startAngle, float deltaAngle);
    TurnY(float d, float a, float da) : ActionInterval(d), start_(a), delta_(da) {}
    void update(float t) override;

private:
    // The starting angle comes from the caller rather than from the node, so the first update
    // jumps there. A start of 0 and a delta of 90 end at 90.
    float start_, delta_;
};

// Progress of a progress timer from one percentage to another.
class ProgressFromTo : public ActionInterval {
public:
    static std::shared_ptr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    ProgressFromTo(float d, float from, float to) : ActionInterval(d), from_(from), to_(to) {}
    void update(float t) override;

private:
    // to_ may be below from_, in which case the progress runs backwards.
    float from_, to_;
};

// Runs its parts one after another, each starting from the state the previous one left.
class Sequence : public ActionInterval {
public:
    bool mayReleaseTarget() const override { return mayRelease_; }
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    // Allows a braced list at the call; the pointers are copied into a vector.
    static std::shared_ptr<Sequence> create(std::initializer_list<FiniteActionPtr> actions) {
        return create(std::vector<FiniteActionPtr>(actions));
    }
    explicit Sequence(std::vector<FiniteActionPtr> actions);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteActionPtr> actions_;
    // True if any part may release the target. It is computed once, as the list is fixed after
    // construction.
    bool mayRelease_ = false;
    std::vector<float> ends_;  // cumulative end time of each part
    // The first part not yet completed; equal to the number of parts when all are done.
    size_t current_ = 0;
    // Whether startWithTarget has run for the part at current_, so it must be cleared whenever
    // current_ moves on.
    bool currentStarted_ = false;
};

// Runs its children side by side and lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    bool mayReleaseTarget() const override { return mayRelease_; }
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    static std::shared_ptr<Spawn> create(std::initializer_list<FiniteActionPtr> actions) {
        return create(std::vector<FiniteActionPtr>(actions));
    }
    explicit Spawn(std::vector<FiniteActionPtr> actions);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteActionPtr> actions_;
    bool mayRelease_ = false;
    // One flag per child, sized and cleared at every start. It keeps a completed child from being
    // updated or stopped again.
    std::vector<bool> finished_;
};

// Plays one action a fixed number of times, starting it afresh for each pass.
class Repeat : public ActionInterval {
public:
    static std::shared_ptr<Repeat> create(const FiniteActionPtr& action, unsigned times);
    Repeat(const FiniteActionPtr& action, unsigned times);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    // Counts completed passes instead of time, so zero passes are done from the outset.
    bool isDone() const override { return done_ >= times_; }
    bool mayReleaseTarget() const override { return inner_ && inner_->mayReleaseTarget(); }

private:
    FiniteActionPtr inner_;
    unsigned times_;
    // Completed passes, which is also the zero-based index of the one running.
    unsigned done_ = 0;
};

// Has no length of its own, so it derives from Action and overrides step instead of update.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(const IntervalActionPtr& action);
    explicit RepeatForever(const IntervalActionPtr& action) : inner_(action) {}
    void startWithTarget(Node* t) override;
    void stop() override;
    void step(float dt) override;
    // Ends only when it is stopped. With a null inner action it idles.
    bool isDone() const override { return false; }
    bool mayReleaseTarget() const override { return inner_ && inner_->mayReleaseTarget(); }

private:
    // Starts the inner action again when it is done, carrying over the time past its end.
    void restartInner();

    IntervalActionPtr inner_;
};

// ---- instants ----

class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float) override;
    // The function can do anything, including removing the node, so the answer must be true.
    bool mayReleaseTarget() const override { return true; }

private:
    std::function<void()> fn_;
};

// Takes its target out of the parent, as a step in a sequence for instance.
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float) override;
    bool mayReleaseTarget() const override { return true; }

private:
    bool cleanup_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create();
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create();
    void update(float) override;
};

// Jumps to a position with no tween.
class Place : public ActionInstant {
public:
    static std::shared_ptr<Place> create(Vec2 p);
    explicit Place(Vec2 p) : pos_(p) {}
    void update(float) override;

private:
    Vec2 pos_;
};

// ---- eases: wrap an interval action and bend its progress ----

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    // Relies on a non-null inner action, as does the constructor, which reads its duration.
    bool mayReleaseTarget() const override { return inner_->mayReleaseTarget(); }

protected:
    explicit ActionEase(const IntervalActionPtr& inner) : ActionInterval(inner->getDuration()), inner_(inner) {}
    // Maps progress from 0 to 1 onto the child's progress. The curves here begin at 0 and end at
    // 1, given a positive rate, but may leave that range in between.
    virtual float ease(float t) const = 0;
    IntervalActionPtr inner_;
};

// Raises progress to the power rate_. Above 1 the start is slow: rate 2 turns 0.5 into 0.25. A
// rate of 1 is linear.
class EaseIn : public ActionEase {
public:
    static std::shared_ptr<EaseIn> create(const IntervalActionPtr& a, float rate);
    EaseIn(const IntervalActionPtr& a, float rate) : ActionEase(a), rate_(rate) {}

protected:
    float ease(float t) const override;
    float rate_;
};

// The inverse curve of EaseIn, fast at first: rate 2 turns 0.5 into about 0.71. The rate must not
// be 0, as its reciprocal is the exponent.
class EaseOut : public ActionEase {
public:
    static std::shared_ptr<EaseOut> create(const IntervalActionPtr& a, float rate);
    EaseOut(const IntervalActionPtr& a, float rate) : ActionEase(a), rate_(rate) {}

protected:
    float ease(float t) const override;
    float rate_;
};

// EaseIn's curve in the first half and its mirror image in the second.
class EaseInOut : public ActionEase {
public:
    static std::shared_ptr<EaseInOut> create(const IntervalActionPtr& a, float rate);
    EaseInOut(const IntervalActionPtr& a, float rate) : ActionEase(a), rate_(rate) {}

protected:
    float ease(float t) const override;
    float rate_;
};

// Follows the first quarter of a sine wave, so it slows gently towards the end.
class EaseSineOut : public ActionEase {
public:
    static std::shared_ptr<EaseSineOut> create(const IntervalActionPtr& a);
    explicit EaseSineOut(const IntervalActionPtr& a) : ActionEase(a) {}

protected:
    float ease(float t) const override;
};

// Overshoots the goal and then settles back on it.
class EaseBackOut : public ActionEase {
public:
    static std::shared_ptr<EaseBackOut> create(const IntervalActionPtr& a);
    explicit EaseBackOut(const IntervalActionPtr& a) : ActionEase(a) {}

protected:
    float ease(float t) const override;
};

// Nearly still at both ends, with most of the change around the middle.
class EaseExponentialInOut : public ActionEase {
public:
    static std::shared_ptr<EaseExponentialInOut> create(const IntervalActionPtr& a);
    explicit EaseExponentialInOut(const IntervalActionPtr& a) : ActionEase(a) {}

protected:
    float ease(float t) const override;
};

}  // namespace engine
