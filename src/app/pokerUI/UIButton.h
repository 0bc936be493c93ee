#pragma once
// The one button class of the app: captioned buttons, icons, tabs, list rows, the transparent touch
// areas of popups and the full-screen layers under the spinners. On top of the engine's button it
// adds a caption, a press animation, the click sound, a guard against double taps, a long press, a
// guard against taps while a popup is open, and five callbacks, all chosen by one set of options.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/ui/Button.h"

namespace rdv {

class UIButton;

struct UIButtonOptions {
    std::string normal;                   // required
    std::optional<std::string> press;     // shown while held; the normal picture when absent
    std::optional<std::string> disable;   // the disabled picture; the normal one when absent
    float scale = 1;                      // the press animation works relative to it
    int isNeedAnim = 0;                   // 0: the press animation runs; anything else: never
    bool noAnim = false;                  // no shrinking on press (the return to `scale` still runs)
    int sound = 0;                        // 0: the click sound on press; anything else: silent
    std::optional<std::string> text;      // a caption (an empty text still makes one)
    float textSize = 24;
    std::optional<engine::Color3B> textColor;  // white when absent
    std::optional<engine::TextHAlignment> align;
    engine::Vec2 offset;                       // the caption's shift from the centre
    std::optional<engine::Size> size;          // centre the caption on this instead of the picture
    std::optional<engine::Color3B> textDisableColor;
    bool popModel = false;                     // ignore every touch while a popup holds the scene
    std::optional<float> fitMargin;            // the caption shrinks to the button's width less
                                               // this margin at each side (it never grows)
    std::function<void(UIButton&)> callback;      // a tap
    std::function<void(UIButton&)> longcallback;  // instead of `callback` after a press of 2 s
    std::function<void()> precallback;            // on press
    std::function<void()> moveCallback;           // on every move of the touch
    std::function<void()> releaseCallback;        // released outside, or the touch taken away
};

class UIButton : public engine::Button {
public:
    static constexpr float PRESS_SCALE = 0.95f;
    static constexpr float SCALE_TIME = 0.07f;
    static constexpr double LONG_PRESS_TIME = 2.0;
    static constexpr double DOUBLE_TAP_GUARD = 0.1;

    // Throws engine::Error when `normal` is empty.
    explicit UIButton(UIButtonOptions options);
    static std::shared_ptr<UIButton> create(UIButtonOptions options) {
        return std::make_shared<UIButton>(std::move(options));
    }
    // The screens' usual button: one picture, the press pop, and `onTap` (nothing when empty).
    static std::shared_ptr<UIButton> createPicture(const std::string& picture, std::function<void()> onTap) {
        UIButtonOptions o;
        o.normal = picture;
        o.popModel = true;
        o.callback = [onTap = std::move(onTap)](UIButton&) {
            if (onTap) onTap();
        };
        return create(std::move(o));
    }
    // The popups' usual button: a picture with a caption of `textSize` on it and `onTap` (nothing
    // when empty). It answers while a popup is open, as a popup's own buttons must.
    static std::shared_ptr<UIButton> createCaptioned(const std::string& picture, std::string caption, float textSize,
                                                     std::function<void()> onTap) {
        UIButtonOptions o;
        o.normal = picture;
        o.text = std::move(caption);
        o.textSize = textSize;
        o.callback = [onTap = std::move(onTap)](UIButton&) {
            if (onTap) onTap();
        };
        return create(std::move(o));
    }

    void setParam(std::function<void(UIButton&)> callback) { options_.callback = std::move(callback); }
    void setLastClickTime();
    const std::shared_ptr<engine::Label>& getLabel() const { return label_; }
    void setButtonLabelString(const std::string& text);
    // The caption's scale that fits it within the button (with `fitMargin` set), else 1.
    void fitCaption();
    UIButton& enableShadow(const engine::Color4B& color, engine::Size offset);
    UIButton& setDimensions(float width, float height);
    // One picture for all three states, until the next setButtonEnabled.
    void updateImage(const std::string& path);
    // Disabled: the construction caption and colour for the disabled state, the disabled picture
    // for every state, no touches. Enabled: the option pictures again and touches.
    UIButton& setButtonEnabled(bool state);
    // The press animation's step: a 0.07 s scale towards `scale`, unless the animation is off.
    void targetScaleTo(engine::Node& node, float scale);

    const UIButtonOptions& options() const { return options_; }

private:
    void onTouch(engine::Widget::TouchEventType type);
    bool ignoresTouches() const;

    UIButtonOptions options_;
    std::shared_ptr<engine::Label> label_;
    double pressTime_ = 0;
    double lastReleaseTime_ = 0;
    float scale_;
    int isNeedAnim_;
    int sound_;
};

using UIButtonPtr = std::shared_ptr<UIButton>;

// A handler that calls `method` on `object` with the handler's own arguments.
template <class Object, class Method>
auto buttonHandler(Object* object, Method method) {
    return [object, method](auto&&... args) { return (object->*method)(std::forward<decltype(args)>(args)...); };
}

}  // namespace rdv
