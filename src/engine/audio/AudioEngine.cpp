/*
 * Keeps one pointer to the installed engine; while that is null, callers share a silent engine
 * built on first use.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"

namespace engine {

namespace {
AudioEngine* g_installed = nullptr;
}

AudioEngine& AudioEngine::getInstance() {
    if (g_installed) return *g_installed;
    static SilentAudioEngine silent;
    return silent;
}

void AudioEngine::setInstance(AudioEngine* engine) { g_installed = engine; }

}  // namespace engine
