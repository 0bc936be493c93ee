/*
 * Runs the frame loop and owns the services it drives. A frame measures time, swaps in a requested
 * scene, runs the pollers, then actions, timers and the transition, and draws only if something is
 * dirty or the renderer can't reuse its last frame. A scene change waits in next_ for the start of
 * a frame, unless no scene is running yet. While a transition is under way, transition_ holds both
 * scenes and running_ is null.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Animation.h"
#include "engine/ErrorHandler.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// Holds a director made by getInstance or resetInstance. One constructed directly can become
// current too, but its creator owns it.
std::unique_ptr<Director> g_owned;
}  // namespace

// The outgoing scene may be null, when the first scene is itself started with a transition.
struct Director::PendingTransition {
    std::shared_ptr<Scene> out;
    std::shared_ptr<Scene> in;
    Transition params;
    float elapsed = 0;
};

Director::Director(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()),
      textures_(std::make_unique<TextureCache>()),
      frames_(std::make_unique<SpriteFrameCache>()),
      animations_(std::make_unique<AnimationCache>()),
      renderer_(std::make_unique<NullRenderer>()) {
    // Only the first director installs itself; a second one built beside it leaves the current one
    // in place.
    if (!s_current_) s_current_ = this;
}

Director::~Director() {
    // Scenes leave in order, while this director is still current, so their exit handlers can
    // unhook from its services.
    Director* previous = s_current_;
    s_current_ = this;
    if (transition_) {
        if (transition_->out) {
            transition_->out->onExit();
            transition_->out->cleanup();
        }
        transition_.reset();
    }
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    next_.reset();
    pollers_.clear();
    appListeners_.clear();
    // Nodes still held elsewhere must find no director from here on.
    s_current_ = (previous == this) ? nullptr : previous;
    animations_.reset();
    frames_.reset();
    textures_.reset();
}

Director* Director::getInstance() {
    if (!s_current_) {
        g_owned = std::make_unique<Director>();
        s_current_ = g_owned.get();
    }
    return s_current_;
}


Director* Director::resetInstance(std::shared_ptr<Clock> clock) {
    destroyInstance();
    g_owned = std::make_unique<Director>(std::move(clock));
    s_current_ = g_owned.get();
    return s_current_;
}

void Director::destroyInstance() {
    if (g_owned) {
        g_owned.reset();
    }
    s_current_ = nullptr;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    dirty_ = true;
}

void Director::setFrameSize(float width, float height) {
    // A zero or negative size is ignored, so the last usable viewport stays.
    if (width <= 0 || height <= 0) return;
    frameSize_ = {width, height};
    viewport_ = Viewport::forFrame(frameSize_);
    dirty_ = true;
}

void Director::runWithScene(const std::shared_ptr<Scene>& scene) { replaceScene(scene); }

void Director::replaceScene(const std::shared_ptr<Scene>& scene, const Transition& transition) {
    if (!scene) return;
    // Only the latest request counts: a second call before the next frame overwrites the scene and
    // its transition. Waiting lets the running scene ask for its own replacement without being
    // torn down inside its own handler.
    next_ = scene;
    nextTransition_ = transition;
    // The very first scene starts at once so that the program has something to run.
    if (!running_ && !transition_) setNextScene();
}

std::shared_ptr<Scene> Director::getRunningScene() const {
    if (transition_) return transition_->in;
    return running_;
}

void Director::setNextScene() {
    // The request is taken out before any handler runs, so a replaceScene called from onEnter is
    // kept for the next frame instead of being wiped here.
    auto incoming = std::move(next_);
    next_.reset();
    Transition params = nextTransition_;
    nextTransition_ = {};
    // A transition still under way ends at once: its outgoing scene leaves now.
    if (transition_) {
        auto out = transition_->out;
        running_ = transition_->in;
        transition_.reset();
        if (out) {
            out->onExit();
            out->cleanup();
        }
        // The interrupted incoming scene still gets its finish call, before it becomes the
        // outgoing scene of the new change.
        if (running_) running_->onEnterTransitionDidFinish();
    }
    auto outgoing = running_;
    dirty_ = true;
    // Zero durations must not reach the transition path, since drawScene divides by the duration.
    if (params.type.empty() || params.duration <= 0) {
        running_ = incoming;
        if (outgoing) {
            runProtected([&] {
                outgoing->onExitTransitionDidStart();
                outgoing->onExit();
                outgoing->cleanup();
            });
        }
        runProtected([&] {
            incoming->onEnter();
            incoming->onEnterTransitionDidFinish();
        });
        return;
    }
    transition_ = std::make_unique<PendingTransition>();
    transition_->out = outgoing;
    transition_->in = incoming;
    transition_->params = params;
    running_.reset();
    runProtected([&] {
        // The outgoing scene is only told that its exit begins. It is still drawn, so its onExit
        // and cleanup wait for stepTransition.
        if (outgoing) outgoing->onExitTransitionDidStart();
        incoming->onEnter();
    });
}

void Director::stepTransition(float dt) {
    if (!transition_) return;
    transition_->elapsed += dt;
    dirty_ = true;
    if (transition_->elapsed < transition_->params.duration) return;
    // Moved into a local first, so the handlers below already see the transition as over and the
    // new scene as running, while both scenes stay alive until this returns.
    auto t = std::move(transition_);
    running_ = t->in;
    runProtected([&] {
        if (t->out) {
            t->out->onExit();
            t->out->cleanup();
        }
    });
    runProtected([&] { t->in->onEnterTransitionDidFinish(); });
}

void Director::addFramePoller(const void* owner, std::function<void()> poll) {
    pollers_.push_back(std::make_unique<Poller>(Poller{owner, std::move(poll)}));
}

void Director::removeFramePoller(const void* owner) {
    for (auto& p : pollers_)
        if (p->owner == owner) p->removed = true;
    // A poller that removes itself is still running: the pass drops it when it ends.
    if (polling_) pollerRemovedInPass_ = true;
    else dropRemovedPollers();
}

void Director::dropRemovedPollers() {
    pollers_.erase(std::remove_if(pollers_.begin(), pollers_.end(), [](const auto& p) { return p->removed; }),
                   pollers_.end());
}

void Director::runPollers() {
    // Pollers added during the pass wait for the next frame. Each sits in its own block, so the
    // list may grow under a running poller without moving it.
    polling_ = true;
    // The count stays valid because removal during the pass only marks entries; erasing would
    // shift the indexes and could destroy the function being run.
    const size_t count = pollers_.size();
    for (size_t i = 0; i < count; ++i) {
        Poller& p = *pollers_[i];
        if (!p.removed) runProtected(p.poll);
    }
    polling_ = false;
    if (pollerRemovedInPass_) {
        pollerRemovedInPass_ = false;
        dropRemovedPollers();
    }
}

void Director::mainLoop() {
    double now = clock_->now();
    // A negative lastTime_ marks the first frame, which gets 0. Later frames get the plain
    // difference, 10.0 to 10.25 giving 0.25, with no upper limit after a long pause.
    dt_ = lastTime_ < 0 ? 0.f : static_cast<float>(std::max(0.0, now - lastTime_));
    lastTime_ = now;

    // Scenes requested by the pollers, actions or timers below are therefore picked up one frame
    // later.
    if (next_) setNextScene();

    runPollers();

    actions_->update(dt_);
    scheduler_->update(now, dt_);
    stepTransition(dt_);

    if (dirty_ || !renderer_->canReuseLastFrame()) drawScene();
    ++frames_count_;
}

void Director::drawScene() {
    // Cleared before the visit, so a change marked while drawing causes another draw next frame.
    dirty_ = false;
    renderer_->beginFrame();
    DrawState root;
    AffineTransform identity;
    if (transition_) {
        if (transition_->out) transition_->out->visit(*renderer_, identity, false, root, false, false);
        if (transition_->in) {
            // The incoming scene fades or slides in over the outgoing one.
            float p = std::min(1.f, transition_->elapsed / transition_->params.duration);
            AffineTransform t;
            const auto& type = transition_->params.type;
            // Each test matches the start of the type. At p = 0.25 and a design width of 1280 the
            // scene sits 960 to the right, or to the left for the L types.
            if (type.rfind("slideInR", 0) == 0 || type.rfind("moveInR", 0) == 0) t.tx = (1 - p) * viewport_.design.width;
            if (type.rfind("slideInL", 0) == 0 || type.rfind("moveInL", 0) == 0) t.tx = -(1 - p) * viewport_.design.width;
            DrawState in;
            // Halfway through a fade this is 127, as 127.5 is cut down. Other types draw the
            // incoming scene opaque.
            in.opacity = (type == "fade" || type == "crossFade") ? static_cast<uint8_t>(255 * p) : 255;
            transition_->in->visit(*renderer_, t, true, in, true, false);
        }
    } else if (running_) {
        running_->visit(*renderer_, identity, false, root, false, false);
    }
    renderer_->endFrame();
}

void Director::addAppStateListener(const void* owner, std::function<void(AppState)> fn, int priority) {
    appListeners_.push_back({owner, std::move(fn), priority});
    // Lower priorities are called first, and the stable sort keeps equal ones in the order they
    // were added.
    std::stable_sort(appListeners_.begin(), appListeners_.end(),
                     [](const auto& a, const auto& b) { return a.priority < b.priority; });
}

void Director::removeAppStateListener(const void* owner) {
    appListeners_.erase(std::remove_if(appListeners_.begin(), appListeners_.end(),
                                       [&](const auto& l) { return l.owner == owner; }),
                        appListeners_.end());
}

void Director::notifyAppState(AppState s) {
    // Works on a copy, so a listener may add or remove listeners while being called; such changes
    // count from the next notification.
    auto listeners = appListeners_;
    for (auto& l : listeners) {
        auto fn = l.fn;
        runProtected([&] { fn(s); });
    }
}

void Director::applicationDidEnterBackground() {
    // Set before the listeners run, so isInBackground already answers true inside them.
    background_ = true;
    notifyAppState(AppState::Background);
}

void Director::applicationWillEnterForeground() {
    background_ = false;
    notifyAppState(AppState::Foreground);
}

}  // namespace engine
