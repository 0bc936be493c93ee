#pragma once
// A plain layer with two ways of adding a button: the back button at the screen's top left, hidden
// until its owner shows it, and a button at a place of the caller's choosing. Both ignore taps
// while a popup is open and let touches pass to what lies beneath.
#include <functional>
#include <memory>
#include <string>

#include "app/pokerUI/UIButton.h"
#include "engine/Scene.h"

namespace rdv {

class BaseLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;
    // The back button's place: from the screen's left and top edges.
    static constexpr float BACK_FROM_LEFT = 61;
    static constexpr float BACK_FROM_TOP = 62;

    static std::shared_ptr<BaseLayer> create() { return std::make_shared<BaseLayer>(); }

    // At the top left whatever `x` and `y` say, hidden at first.
    void addBackButton(const std::string& image, float x, float y, Callback callback);
    // Visible, at (x, y).
    void addButton(const std::string& image, float x, float y, Callback callback);

    UIButtonPtr backBtn;
    UIButtonPtr button;

private:
    static UIButtonPtr makeButton(const std::string& image, Callback callback);
};

}  // namespace rdv
