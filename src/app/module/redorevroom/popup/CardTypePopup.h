#pragma once
// The hand rankings: a tall panel with one picture that slides in from beyond the screen's left
// edge and rests near it, leaving the table in view. A tap beside it sends it back out the way it
// came. Each opening is a panel of its own.
#include <string>

#include "app/pokerUI/Panel.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace rdv {

class CardTypePopup : public Panel {
public:
    static constexpr float WIDTH = 446;
    static constexpr float HEIGHT = 700;
    static constexpr const char* BG = "resource/commonroom/rule/bg.png";
    // Its left edge rests this far from the screen's.
    static constexpr float REST_MARGIN = 15;
    static constexpr float SLIDE_TIME = 0.3f;
    static constexpr float SLIDE_EASE_RATE = 2.5f;

    // The panel with `content` centred on it.
    explicit CardTypePopup(const std::string& content);

    // Not modal, without the stack's animation; it starts out of sight.
    void show() override;
    void hide() override { hidePanel_(); }
    void onShowPopUp() override;
    bool onRemovePopup(const RemoveFunc& removeFunc) override;
    void onClearPopup() override;

    // Its centre at rest, and out of sight beyond the left edge, vertically centred.
    static engine::Vec2 restingPlace();
    static engine::Vec2 hiddenPlace();

    const engine::SpritePtr& content() const { return content_; }

private:
    void slideTo(engine::Vec2 place, RemoveFunc then);

    engine::SpritePtr content_;
};

}  // namespace rdv
