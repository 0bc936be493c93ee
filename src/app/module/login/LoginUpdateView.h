#pragma once
// What the start scene asks of the hot-update view. The view belongs to the update code, which is
// built on top of the app, so the scene cannot make it itself: the program hands the scene a
// maker at start (the desktop program's wraps HallUpdateView). Without one the scene has no update
// view and goes on to the login when the gateway names a hot-update address.
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace rdv {

class LoginUpdateView : public engine::Node {
public:
    // Brings the resources up to date from `hotfix` for the app `version`, then calls `done`
    // whatever happened, so a failed update never keeps the player from the login.
    virtual void startUpdate(std::function<void()> done, const std::string& hotfix, const std::string& version) = 0;

    static inline std::function<std::shared_ptr<LoginUpdateView>()> maker;
};

}  // namespace rdv
