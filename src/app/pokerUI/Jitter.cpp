#include "app/pokerUI/Jitter.h"

#include <cstdlib>

namespace rdv {

namespace {
float jitterAxis(float coordinate) {
    if (coordinate <= -1 || coordinate >= 1) coordinate = 0;
    // The platform's generator: the application seeds it at start.
    return coordinate + static_cast<float>(std::rand() % 3 - 1);
}
}  // namespace

void jitterStep(engine::Node& node) {
    engine::Vec2 p = node.getPosition();
    node.setPosition(jitterAxis(p.x), jitterAxis(p.y));
}

}  // namespace rdv
