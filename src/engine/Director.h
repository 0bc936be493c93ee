#pragma once
// The frame loop: runs the scene, steps actions and timers, polls the network clients, dispatches
// input and draws. One director is current at a time; tests make a fresh one per case on a manual
// clock and the null renderer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "engine/Viewport.h"

namespace engine {

class ActionManager;
class AnimationCache;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;

// How a scene replaces the running one. An empty type (or zero duration) replaces at once.
struct Transition {
    std::string type;     // "fade", "crossFade", "slideInL", "slideInR", "moveInL", "moveInR", ...
    float duration = 0;
    uint32_t option = 0;  // type-dependent: the fade colour as 0xRRGGBB, say
};

enum class AppState { Background, Foreground };

class Director {
public:
    static constexpr float DESIGN_HEIGHT = 720;

    explicit Director(std::shared_ptr<Clock> clock = std::make_shared<RealClock>());
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The current director; made on first use when none was installed.
    static Director* getInstance();
    // The current director, or null (never makes one: for destructors).
    static Director* peekInstance() { return s_current_; }
    // Replaces the current director with a fresh one on the given clock and returns it.
    static Director* resetInstance(std::shared_ptr<Clock> clock);
    // Destroys the current director, if any.
    static void destroyInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }
    TextureCache& getTextureCache() { return *textures_; }
    SpriteFrameCache& getSpriteFrameCache() { return *frames_; }
    AnimationCache& getAnimationCache() { return *animations_; }
    Clock& getClock() { return *clock_; }
    const std::shared_ptr<Clock>& getClockShared() const { return clock_; }

    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer& getRenderer() { return *renderer_; }

    // ---- screen ----
    // The window's size in pixels. At 16:9 and wider the design height stays 720, the scale is
    // frame height / 720 and the design width is frame width / scale; narrower frames show the
    // whole 1280 x 720 design at frame width / 1280, between bands (see Viewport).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    Size getWinSize() const { return viewport_.design; }
    Size getVisibleSize() const { return viewport_.design; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    float getFrameScale() const { return viewport_.scale; }
    const Viewport& getViewport() const { return viewport_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }

    // ---- scenes ----
    void runWithScene(const std::shared_ptr<Scene>& scene);
    void replaceScene(const std::shared_ptr<Scene>& scene, const Transition& transition = {});
    // The running scene; during a transition the incoming one.
    std::shared_ptr<Scene> getRunningScene() const;
    bool isInTransition() const { return transition_ != nullptr; }

    // ---- loop ----
    // Runs one frame.
    void mainLoop();
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    uint64_t getTotalFrames() const { return frames_count_; }
    float getDeltaTime() const { return dt_; }
    // Functions run at every frame before the timers (socket and HTTP polling, window events).
    void addFramePoller(const void* owner, std::function<void()> poll);
    void removeFramePoller(const void* owner);
    size_t framePollerCount() const { return pollers_.size(); }

    // Something visible changed; the next frame is drawn again.
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Draws the running scene now, whether or not anything changed.
    void drawScene();

    // ---- background and foreground ----
    void addAppStateListener(const void* owner, std::function<void(AppState)> fn, int priority = 0);
    void removeAppStateListener(const void* owner);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool isInBackground() const { return background_; }

private:
    static inline Director* s_current_ = nullptr;
    struct PendingTransition;
    struct Poller {
        const void* owner;
        std::function<void()> poll;
        bool removed = false;
    };
    struct AppListener {
        const void* owner;
        std::function<void(AppState)> fn;
        int priority;
    };
    void setNextScene();
    void stepTransition(float dt);
    void runPollers();
    void dropRemovedPollers();
    void notifyAppState(AppState s);

    std::shared_ptr<Clock> clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_;
    std::unique_ptr<AnimationCache> animations_;
    std::unique_ptr<Renderer> renderer_;

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> next_;
    Transition nextTransition_;
    std::unique_ptr<PendingTransition> transition_;
    std::vector<std::unique_ptr<Poller>> pollers_;
    std::vector<AppListener> appListeners_;

    Size frameSize_{1280, 720};
    Viewport viewport_;
    float contentScale_ = 1;
    double lastTime_ = -1;
    float dt_ = 0;
    uint64_t frames_count_ = 0;
    bool ended_ = false;
    bool dirty_ = true;
    bool background_ = false;
    bool polling_ = false;
    bool pollerRemovedInPass_ = false;
};

}  // namespace engine
