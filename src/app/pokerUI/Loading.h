#pragma once
// The busy spinner shown while a backend request runs: a full-screen touch layer that lets every
// touch through, and a backdrop with a turning spinner above the popups (z 10000). Its parts
// belong to the scene that was running when it was shown and go with that scene. It hides itself
// 10 s after its last show at the latest.
#include <functional>
#include <memory>
#include <optional>

#include "app/pokerUI/UIButton.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace rdv {

class Loading {
public:
    static constexpr int Z_ORDER = 10000;
    static constexpr float TIMEOUT = 10;
    // One turn every 1.5 s.
    static constexpr float TURN_TIME = 1.5f;

    Loading() = default;
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    // At (x, y), the screen centre's coordinate for one left out. `callback` runs when the
    // time-out hides the spinner. (The picture and touch-swallowing arguments other callers pass
    // had no effect, so they are not taken.)
    void show(std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
              std::function<void()> callback = nullptr);
    // Removes the parts that still exist. The time-out goes too: a spinner hidden by its reply
    // has nothing left to time out.
    void hide();
    void cancel() { hide(); }
    bool isVisible() const;

    // The parts the three spinners share: the see-through full-screen layer (a press on it plays
    // the click sound and does nothing else) and the turning spinner picture.
    static UIButtonPtr makeTouchLayer();
    static engine::SpritePtr makeSpinner();
    // The panel spinners' common form: the touch layer, named, with the loading backdrop and the
    // spinner at the screen's centre moved by `offset`. That point (in the layer's coordinates,
    // which are the screen's) comes back in `centre`.
    static UIButtonPtr makeBackdropLayer(const std::string& name, engine::Vec2 offset, engine::Vec2& centre);

private:
    void cancelTimeout();

    std::weak_ptr<engine::Node> layer_, backdrop_, spinner_;
    engine::TimerId timeout_ = 0;
};

}  // namespace rdv
