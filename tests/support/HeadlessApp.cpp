/*
 * Runs the engine by hand: a frame is a step of the manual clock followed by one mainLoop(), and
 * nothing moves between calls. The constructor installs the file utilities and a new director as
 * process-wide instances, and the destructor removes both. The input helpers send events to the
 * director's dispatcher and then run frames.
 */
#include "support/HeadlessApp.h"

#include "engine/EventDispatcher.h"
#include "engine/Label.h"

namespace testsupport {

HeadlessApp::HeadlessApp(float frameWidth, float frameHeight) : clock_(std::make_shared<engine::ManualClock>()) {
    files_.setWritablePath(home_.path());
    files_.addSearchPath(REDOREV_GEN_RES_DIR);
    files_.addSearchPath(REDOREV_RES_DIR);
    engine::FileUtils::setInstance(&files_);
    director_ = engine::Director::resetInstance(clock_);
    director_->setFrameSize(frameWidth, frameHeight);
}

HeadlessApp::~HeadlessApp() {
    // The director goes first, while the file utilities are still installed.
    engine::Director::destroyInstance();
    engine::FileUtils::setInstance(nullptr);
}

std::shared_ptr<engine::Scene> HeadlessApp::runScene(std::shared_ptr<engine::Scene> scene) {
    if (!scene) scene = engine::Scene::create();
    director_->runWithScene(scene);
    runFrames(1);
    return scene;
}

void HeadlessApp::runFrames(int n) {
    for (int i = 0; i < n; ++i) {
        clock_->advance(FRAME);
        director_->mainLoop();
    }
}

void HeadlessApp::advance(double seconds) {
    // Whole frames, the last one landing exactly on the target time.
    double target = clock_->now() + seconds;
    // The small tolerance keeps rounding from adding a frame of almost no length. advance(0.05)
    // runs two whole frames here and the third below, not a fourth.
    while (clock_->now() + FRAME < target - 1e-9) {
        clock_->advance(FRAME);
        director_->mainLoop();
    }
    // This last frame always runs, so advance(0) still gives one frame with no time passed.
    clock_->advance(target - clock_->now());
    director_->mainLoop();
}

std::shared_ptr<engine::Node> HeadlessApp::find(const std::string& name) const {
    auto s = scene();
    if (!s) return nullptr;
    if (s->getName() == name) return s;
    return s->findByName(name);
}

bool HeadlessApp::tap(const std::string& name) {
    auto node = find(name);
    if (!node || !node->isVisibleInTree()) return false;
    auto size = node->getContentSize();
    // The centre is taken in the node's own space: a 200 by 80 node is tapped at its local (100,
    // 40). True means that the touch was sent, not that the node reacted.
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

void HeadlessApp::tapAt(engine::Vec2 p) {
    director_->getEventDispatcher().touchBegan(0, p);
    runFrames(1);
    director_->getEventDispatcher().touchEnded(0, p);
    runFrames(1);
}

void HeadlessApp::pressBack() {
    // A real key: down, then up.
    director_->getEventDispatcher().keyPressed(engine::KeyCode::Back);
    director_->getEventDispatcher().keyReleased(engine::KeyCode::Back);
    runFrames(1);
}

void HeadlessApp::pressMenu() {
    director_->getEventDispatcher().keyPressed(engine::KeyCode::Menu);
    director_->getEventDispatcher().keyReleased(engine::KeyCode::Menu);
    runFrames(1);
}

std::string HeadlessApp::labelText(const std::string& name) const {
    auto node = find(name);
    if (!node) return "";
    if (auto* l = dynamic_cast<engine::Label*>(node.get())) return l->getString();
    // Looks at direct children only and takes the first label among them.
    for (auto& c : node->getChildren())
        if (auto* l = dynamic_cast<engine::Label*>(c.get())) return l->getString();
    return "";
}

}  // namespace testsupport
