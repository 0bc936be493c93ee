#pragma once
// The widget kit (registry entry ui): the widget classes and the shared spinners that the rest of
// the app reaches through one entry. So far it holds the busy spinner.
#include <memory>

#include "app/pokerUI/Loading.h"

namespace rdv {

struct WidgetKit {
    std::unique_ptr<rdv::Loading> Loading = std::make_unique<rdv::Loading>();
};

}  // namespace rdv
