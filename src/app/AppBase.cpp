#include "app/AppBase.h"

namespace rdv {

AppBase::AppBase() {
    s_current_ = this;
    engine::Director::getInstance()->addAppStateListener(
        this, [this](engine::AppState state) { onAppState(state); }, APP_STATE_PRIORITY);
}

AppBase::~AppBase() {
    if (auto* director = engine::Director::peekInstance()) director->removeAppStateListener(this);
    if (s_current_ == this) s_current_ = nullptr;
}

void AppBase::onAppState(engine::AppState state) {
    // The engine's audio pauses and resumes here, before the hooks, once the engine has an audio
    // engine to pause; this build has none yet.
    if (state == engine::AppState::Background) {
        onEnterBackground();
    } else {
        onEnterForeground();
    }
}

}  // namespace rdv
