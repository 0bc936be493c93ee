#pragma once
// The base of the three main scenes (login, lobby, table). Every instance is an engine scene named
// "BaseScene"; the name given to the latest constructor is kept class-wide, for the table's
// page-switch sound when a scene has appeared. The after-room check and the rating offer join this
// class with the dialogs.
#include <string>

#include "engine/Scene.h"

namespace rdv {

class BaseScene : public engine::Scene {
public:
    explicit BaseScene(const std::string& sceneName);

    // The name handed to the latest constructor, also after that scene has gone.
    static const std::string& getSceneName() { return s_sceneName_; }

    // Called once the scene's entering transition has ended (at once without one): the next
    // loudspeaker line, and the page-switch sound for a table. Subclasses that override it call it.
    virtual void onEnterTransitionFinish();
    // Called when the scene is torn down, before the engine's own clean-up.
    virtual void onCleanup() {}

    void onEnterTransitionDidFinish() override;
    void cleanup() override;

private:
    static inline std::string s_sceneName_;
};

}  // namespace rdv
