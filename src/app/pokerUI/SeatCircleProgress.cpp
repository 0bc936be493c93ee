/*
 * Drives a radial sweep from the wall clock. startCountDown notes the start and schedules tick,
 * which turns the elapsed time into a percentage on each frame, gives it to setProgress and then
 * either calls back or ends through stopCountDown. stage_ remembers the colour last chosen, so a
 * tint starts once per change of stage and not on every frame.
 */
#include "app/pokerUI/SeatCircleProgress.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {
constexpr int TINT_TAG = 0x717;
}

SeatCircleProgress::SeatCircleProgress(float scale, std::optional<std::string> ringImage) {
    timer_ = engine::ProgressTimer::create(engine::Sprite::create(ringImage.value_or(std::string(ResTable::Common_progress_img2))));
    timer_->setType(engine::ProgressTimer::Type::RADIAL);
    timer_->setScale(scale);
    timer_->setVisible(false);
    addChild(timer_);
}

double SeatCircleProgress::now() { return engine::Director::getInstance()->getClock().wallTime(); }

void SeatCircleProgress::startCountDown(float seconds) {
    // Stage and colour are set together here because setProgress recolours only when the stage
    // changes.
    stage_ = Stage::GREEN;
    stopTints();
    timer_->setColor(GREEN_COLOR);
    duration_ = seconds;
    startTime_ = now();
    // A turn of no length shows nothing; a running one notices at its next frame and ends.
    if (seconds <= 0) return;
    counting_ = true;
    scheduleUpdateWithCallback([this](float) { tick(); });
    timer_->setVisible(true);
}

void SeatCircleProgress::tick() {
    // Reached when a turn of no length was started over a running one, whose schedule is still
    // active. It also keeps the division below from dividing by zero.
    if (duration_ <= 0) {
        stopCountDown();
        return;
    }
    // 7 seconds into a turn of 20 gives 35, which is past YELLOW_FROM.
    float percent = static_cast<float>((now() - startTime_) / duration_ * 100);
    setProgress(percent);
    if (percent >= 100) {
        stopCountDown();
        return;
    }
    // A callback may remove the ring; nothing of it is touched after the call.
    if (percent >= SHAKE_FROM && shakeCallback_) {
        // The local copy keeps the function alive while it runs, even if it replaces or clears the
        // member.
        Callback shake = shakeCallback_;
        shake();
    } else if (percent >= CLICK_TABLE_FROM && percent < CLICK_TABLE_UNTIL && clickTableCallback_) {
        Callback click = clickTableCallback_;
        click();
    }
}

void SeatCircleProgress::stopCountDown() {
    unscheduleUpdate();
    counting_ = false;
    setProgress(0);
    stopTints();
    timer_->setVisible(false);
    // The callback comes last, after the schedule and state are cleared, so it may start a new
    // turn without having it undone here.
    if (finishCallback_) {
        Callback finish = finishCallback_;
        finish();
    }
}

void SeatCircleProgress::setProgress(float percent) {
    // Tested from the highest stage down. A negative percentage, as after the clock is set back,
    // changes no stage.
    if (percent >= RED_FROM) {
        if (stage_ != Stage::RED) {
            stage_ = Stage::RED;
            tintTo(RED_TINT_TIME, RED_COLOR);
        }
    } else if (percent >= YELLOW_FROM) {
        if (stage_ != Stage::YELLOW) {
            stage_ = Stage::YELLOW;
            tintTo(YELLOW_TINT_TIME, YELLOW_COLOR);
        }
    } else if (percent >= 0) {
        if (stage_ != Stage::GREEN) {
            stage_ = Stage::GREEN;
            stopTints();
            timer_->setColor(GREEN_COLOR);
        }
    }
    timer_->setPercentage(percent);
}

void SeatCircleProgress::tintTo(float duration, const engine::Color3B& color) {
    // From the colour shown now: a yellow tint still under way gives way to the red one.
    stopTints();
    auto tint = engine::TintTo::create(duration, color.r, color.g, color.b);
    tint->setTag(TINT_TAG);
    timer_->runAction(tint);
}

void SeatCircleProgress::stopTints() { timer_->stopAllActionsByTag(TINT_TAG); }

void SeatCircleProgress::setColor(const engine::Color3B& color) { timer_->setColor(color); }

void SeatCircleProgress::setScale(float scale) { timer_->setScale(scale); }

}  // namespace rdv
