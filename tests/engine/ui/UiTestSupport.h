#pragma once
// Small helpers of the widget tests: pictures of a known size, drags fed to the dispatcher a frame
// at a time as a finger would, and environment variables set for one test.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/EventDispatcher.h"
#include "support/HeadlessApp.h"

namespace uitest {

// Sets an environment variable for the test's duration, restoring the old value after.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The first 24 bytes of a PNG are enough for its size; the rest need not decode headless.
inline void writePngHeader(const std::string& path, uint32_t w, uint32_t h) {
    unsigned char b[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(b), sizeof b);
}

inline engine::EventDispatcher& input(testsupport::HeadlessApp& app) { return app.director().getEventDispatcher(); }

// Presses at `from`, moves to `to` in `steps` equal moves one frame apart, and lifts there.
inline void drag(testsupport::HeadlessApp& app, engine::Vec2 from, engine::Vec2 to, int steps, int id = 0) {
    input(app).touchBegan(id, from);
    app.runFrames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        input(app).touchMoved(id, from + (to - from) * t);
        app.runFrames(1);
    }
    input(app).touchEnded(id, to);
    app.runFrames(1);
}

}  // namespace uitest
