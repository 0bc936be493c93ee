/*
 * Defines the hooks, which start empty; reset() empties them again, so the header's wrappers fall
 * back to doing nothing.
 */
#include "core/AppHooks.h"

namespace rdv {

std::function<std::string()> AppHooks::runningSceneName;
std::function<void()> AppHooks::removeAllPopups;
std::function<void(const std::string&)> AppHooks::enterScene;
std::function<void()> AppHooks::hideLoading;

void AppHooks::reset() {
    runningSceneName = nullptr;
    removeAllPopups = nullptr;
    enterScene = nullptr;
    hideLoading = nullptr;
}

}  // namespace rdv
