#pragma once
// The spinner of the hot update: the see-through layer with a backdrop, a turning spinner and a
// percentage label, beside the login screen's guest button on its left, clear of the title above
// the buttons and of the buttons themselves (the login's column stands right of the centre). It
// stays until hidden.
#include <memory>

#include "engine/Label.h"
#include "engine/Node.h"

namespace rdv {

class LoginProgress {
public:
    static constexpr float OFFSET_X = -20, OFFSET_Y = 40;

    LoginProgress() = default;
    // `isSwallowTouches` has no effect.
    void show(bool isSwallowTouches = false);
    // The label shows the value and "%" (12.5 gives "12.5%"); nothing while not shown.
    void setPercent(double value);
    void hide();
    bool isVisible() const;

    // The text setPercent shows for a value.
    static std::string percentText(double value);

private:
    std::weak_ptr<engine::Node> layer_;
    std::weak_ptr<engine::Label> label_;
};

}  // namespace rdv
