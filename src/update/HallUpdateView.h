#pragma once
// The hot update at login: it brings resources and script archives up to date while the player
// waits on the login screen. So far it carries the reload that makes new code take effect after a
// pass that loaded archives; the pass itself joins it with the login's own code.
#include "engine/Node.h"

namespace rdv {

class HallUpdateView : public engine::Node {
public:
    // Builds the core registry, the language-file choice and the app registry again, makes the
    // player's language active again and copies the device facts, keeping fansURL and GID of
    // Const across the rebuild.
    void reloadRes();
};

}  // namespace rdv
