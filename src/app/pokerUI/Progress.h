#pragma once
// A fill picture shown as a progress bar growing from one edge (or from the middle of the top edge
// both ways). Full at first.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace rdv {

class Progress : public engine::Node {
public:
    static constexpr int LEFT_TO_RIGHT = 1;
    static constexpr int RIGHT_TO_LEFT = 2;
    static constexpr int TOP_TO_BOTTOM = 3;
    static constexpr int BOTTOM_TO_TOP = 4;
    static constexpr int CIRCUL = 5;

    Progress(const std::string& fill, int direction);
    static std::shared_ptr<Progress> create(const std::string& fill, int direction) {
        return std::make_shared<Progress>(fill, direction);
    }

    // Clamped to 0..100.
    void setProgress(float percent);
    Progress& opacity(uint8_t value);
    const engine::ProgressTimerPtr& timer() const { return timer_; }

private:
    engine::ProgressTimerPtr timer_;
};

}  // namespace rdv
