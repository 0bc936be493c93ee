#pragma once
// The spinner of the login request: the see-through layer with a backdrop and a turning spinner
// right of the centre, and a time-out callback 10 s after it was shown.
#include <functional>
#include <memory>

#include "core/util/SchedulerPool.h"
#include "engine/Node.h"

namespace rdv {

class LoadingPanel {
public:
    static constexpr float TIMEOUT = 10;
    static constexpr float OFFSET_X = 365, OFFSET_Y = 134;

    LoadingPanel() = default;
    // `isSwallowTouches` has no effect. `callback` runs at the time-out, before the panel hides.
    void show(bool isSwallowTouches = false, std::function<void()> callback = nullptr);
    void hide();
    bool isVisible() const;

private:
    std::weak_ptr<engine::Node> layer_;
    std::unique_ptr<SchedulerPool> pool_;
};

}  // namespace rdv
