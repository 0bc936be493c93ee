#pragma once
// Waiting for the local peer over loopback. The peer answers from its own threads in real time, so
// a test runs frames until what it waits for has happened, with a bound on real waiting. The
// frames run without moving the manual clock: engine time passes only when a test advances it.
#include <chrono>
#include <functional>
#include <thread>

#include "support/HeadlessApp.h"

namespace testsupport {

inline bool runFramesUntil(HeadlessApp& app, const std::function<bool()>& done,
                           std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    for (;;) {
        app.director().mainLoop();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testsupport
