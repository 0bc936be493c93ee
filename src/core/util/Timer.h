#pragma once
// A repeating-timer table shared by all its users, with optional run counts. Its timers run on the
// engine's global scheduler; killAll cancels every timer started through the table.
#include <functional>
#include <optional>

#include "core/util/Json.h"

namespace rdv {

class Timer {
public:
    using Callback = std::function<void(float elapsed, const Json& data, int id)>;

    // Every `interval` seconds calls back with the elapsed time, the data and the id. With a run
    // count the timer is killed after that many calls (0 or 1: one call); without, it runs until
    // killed.
    static int start(Callback callback, float interval, std::optional<int> runCount = std::nullopt,
                     Json data = nullptr);
    // One call on the next frame.
    static void runOnce(Callback callback, Json data = nullptr);
    static void kill(int id);
    static void killAll();
    static bool isRunning(int id);
};

}  // namespace rdv
