#include "app/AppBase.h"

#include "engine/audio/AudioEngine.h"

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
    // All sound stops with the app and comes back with it, before the hooks run: the foreground
    // hook may leave the connection paused, but never the sound.
    auto& audio = engine::AudioEngine::getInstance();
    if (state == engine::AppState::Background) {
        audio.pauseAll();
        onEnterBackground();
    } else {
        audio.resumeAll();
        onEnterForeground();
    }
}

}  // namespace rdv
