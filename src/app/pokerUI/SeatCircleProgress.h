#pragma once
// The turn ring around a seat's avatar: a radial sweep over the ring picture that fills as the
// player's time to act runs out, green, then yellow from a third and red from two thirds, calling
// back while the time is nearly gone and when it has run out. Time is read from the wall clock, so
// time spent with the app in the background counts: a turn that ran out meanwhile ends at the first
// frame after the return.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/common/Res.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace rdv {

class SeatCircleProgress : public engine::Node {
public:
    enum class Stage { NONE, GREEN, YELLOW, RED };
    using Callback = std::function<void()>;

    static constexpr engine::Color3B GREEN_COLOR{75, 253, 85};
    static constexpr engine::Color3B YELLOW_COLOR{255, 235, 30};
    static constexpr engine::Color3B RED_COLOR{254, 61, 41};
    static constexpr float YELLOW_FROM = 33;
    static constexpr float RED_FROM = 65;
    static constexpr float YELLOW_TINT_TIME = 1.4f;
    static constexpr float RED_TINT_TIME = 2;
    // The shake callback runs on every frame of the last quarter, the click-table one on every frame
    // from half the time to 55 %.
    static constexpr float SHAKE_FROM = 75;
    static constexpr float CLICK_TABLE_FROM = 50;
    static constexpr float CLICK_TABLE_UNTIL = 55;

    // The ring picture scaled by `scale`; an absent picture means Common_progress_img2.
    explicit SeatCircleProgress(float scale = 1, std::optional<std::string> ringImage = std::nullopt);
    static std::shared_ptr<SeatCircleProgress> create(float scale = 1,
                                                      std::optional<std::string> ringImage = std::nullopt) {
        return std::make_shared<SeatCircleProgress>(scale, std::move(ringImage));
    }

    // Starts (or starts again) a turn of `seconds`; 0 starts nothing and ends a running turn at its
    // next frame.
    void startCountDown(float seconds);
    // Ends the turn at once: back to green, hidden, then the finish callback. Also on an idle ring.
    void stopCountDown();

    // None clears a callback.
    void setFinishCallback(Callback callback) { finishCallback_ = std::move(callback); }
    void setShakeCallback(Callback callback) { shakeCallback_ = std::move(callback); }
    void setClickTableCallback(Callback callback) { clickTableCallback_ = std::move(callback); }

    // The colour stage for `percent`, then the sweep.
    void setProgress(float percent);
    // The ring's colour at once; the stage stays.
    void setColor(const engine::Color3B& color) override;
    // Scales the ring picture, not this node (the player's own seat shows a larger ring). Hides the
    // node's own setScale on purpose: the seat places and scales the node, the room sizes the ring.
    void setScale(float scale);

    Stage getStage() const { return stage_; }
    bool isCounting() const { return counting_; }
    const engine::ProgressTimerPtr& getProgressTimer() const { return timer_; }

private:
    void tick();
    void tintTo(float duration, const engine::Color3B& color);
    void stopTints();
    static double now();

    engine::ProgressTimerPtr timer_;
    Stage stage_ = Stage::NONE;
    float duration_ = 0;
    double startTime_ = 0;
    bool counting_ = false;
    Callback finishCallback_;
    Callback shakeCallback_;
    Callback clickTableCallback_;
};

using SeatCircleProgressPtr = std::shared_ptr<SeatCircleProgress>;

}  // namespace rdv
