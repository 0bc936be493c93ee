#pragma once
// The in-place jitter of a shaking card face or image: run once a frame, it keeps the node within one
// unit of its rest place at (0, 0) on each axis.
#include "engine/Node.h"

namespace rdv {

// For each axis: a coordinate at or beyond one unit goes back to 0 first, then a random whole step
// of -1, 0 or +1 is added.
void jitterStep(engine::Node& node);

}  // namespace rdv
