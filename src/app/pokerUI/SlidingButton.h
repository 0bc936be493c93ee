#pragma once
// The on/off switch of the settings and forms: two halves side by side with a knob above them.
// While on, a tap on the on half switches off; while off, a tap on the off half switches on (the
// knob covers the other half). The knob slides over in 0.1 s and the new state's callback runs at
// once. The knob cannot be dragged.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/UIButton.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

struct SlidingButtonOptions {
    std::optional<std::string> onImg;      // menu_check_on
    std::optional<std::string> offImg;     // menu_check_off
    std::optional<std::string> btnImgOn;   // menu_check_btn
    std::optional<std::string> btnImgOff;  // menu_check_btn
    float btnOffsetX = 5;  // the knob's inset towards the middle
    float btnOffsetY = 0;
    float imgOffsetX = 0;  // each half moved towards the middle
};

class SlidingButton : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float KNOB_MOVE_TIME = 0.1f;
    static constexpr float SWAP_DELAY = 0.05f;

    explicit SlidingButton(SlidingButtonOptions options = {});
    static std::shared_ptr<SlidingButton> create(SlidingButtonOptions options = {}) {
        return std::make_shared<SlidingButton>(std::move(options));
    }

    // At once, without callbacks; nothing when it already holds that state.
    void setChecked(bool state);
    bool isChecked() const { return checked_; }
    void setCheckOnCallback(Callback callback) { onCallback_ = std::move(callback); }
    void setCheckOffCallback(Callback callback) { offCallback_ = std::move(callback); }

    const engine::SpritePtr& getOnHalf() const { return onHalf_; }
    const engine::SpritePtr& getOffHalf() const { return offHalf_; }
    const engine::SpritePtr& getKnob() const { return knob_; }
    const UIButtonPtr& getOnButton() const { return onButton_; }
    const UIButtonPtr& getOffButton() const { return offButton_; }

private:
    UIButtonPtr addTouchArea(const engine::SpritePtr& half, bool onHalf);
    engine::Vec2 knobPlace(bool state) const;
    void putStateHalfOnTop(bool state);
    void stopMotion();
    void toggle(bool state);

    SlidingButtonOptions options_;
    std::string knobOn_, knobOff_;
    engine::SpritePtr onHalf_, offHalf_, knob_;
    UIButtonPtr onButton_, offButton_;
    bool checked_ = true;
    Callback onCallback_, offCallback_;
};

using SlidingButtonPtr = std::shared_ptr<SlidingButton>;

}  // namespace rdv
