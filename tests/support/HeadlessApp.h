#pragma once
// The headless harness: a fresh director on a manual clock with the null renderer, a fresh writable
// folder, and helpers to run frames, advance time, find nodes, tap them, press back and read labels.
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/TempDir.h"

namespace testsupport {

class HeadlessApp {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit HeadlessApp(float frameWidth = 1280, float frameHeight = 720);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    engine::Director& director() { return *director_; }
    engine::ManualClock& clock() { return *clock_; }
    engine::FileUtils& files() { return files_; }
    const TempDir& home() const { return home_; }

    // Runs a scene as the first one and lets one frame pass.
    std::shared_ptr<engine::Scene> runScene(std::shared_ptr<engine::Scene> scene = nullptr);
    std::shared_ptr<engine::Scene> scene() const { return director_->getRunningScene(); }

    // Runs n frames, the clock moving one frame's time before each.
    void runFrames(int n = 1);
    // Moves time on by `seconds` in frame-sized steps, running a frame at each.
    void advance(double seconds);

    // A node of the running scene by name (depth first), or null.
    std::shared_ptr<engine::Node> find(const std::string& name) const;
    // Taps at the centre of the named node (began then ended, one frame between). False when no
    // such node is visible.
    bool tap(const std::string& name);
    void tapAt(engine::Vec2 worldPoint);
    // A key's press and release event, then a frame.
    void pressBack();
    void pressMenu();
    // The text of the named label (also inside a button or a rich label's first label); empty when none.
    std::string labelText(const std::string& name) const;

private:
    TempDir home_;
    engine::FileUtils files_;
    std::shared_ptr<engine::ManualClock> clock_;
    engine::Director* director_ = nullptr;
};

}  // namespace testsupport
