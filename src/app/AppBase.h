#pragma once
// The framework's application class under MyApp: it is the global application object for as long
// as it lives, and it turns the engine's background and foreground notices into the two hooks,
// pausing all sound before the first and resuming it before the second.
#include "engine/Director.h"

namespace rdv {

class AppBase {
public:
    // Listens to the engine's background and foreground notices at this fixed priority.
    static constexpr int APP_STATE_PRIORITY = 1;

    AppBase();
    virtual ~AppBase();
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // Called after the base class's own work on each notice.
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}

    // The global application object, or null while there is none.
    static AppBase* current() { return s_current_; }

private:
    void onAppState(engine::AppState state);

    static inline AppBase* s_current_ = nullptr;
};

}  // namespace rdv
