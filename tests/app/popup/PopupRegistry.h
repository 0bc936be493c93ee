#pragma once
// Every popup class of the app by name, each with a factory that makes one ready to show with
// representative arguments. One test opens each of them at the three screen shapes and closes it
// with the back key, and fails for a Panel subclass that is missing here: a new popup adds its
// line to the table in PopupRegistry.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pokerUI/Panel.h"

namespace rdv {

struct PopupRegistration {
    std::string name;  // the class name, with its namespace where two classes share it
    std::function<PanelPtr()> make;
};

const std::vector<PopupRegistration>& popupRegistry();

}  // namespace rdv
