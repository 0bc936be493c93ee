// The frame's walk: world transforms kept up to date through moves of nodes and their parents,
// drawing order and displayed look, and nodes whose own visit must run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// Records every sprite drawn, in order, with what it was handed.
struct Draw {
    std::string name;
    AffineTransform world;
    DrawState state;
};

class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(std::vector<Draw>* out) : out_(out) {}
    void beginFrame() override { out_->clear(); }
    void drawSprite(const Sprite& s, const AffineTransform& world, const DrawState& state) override {
        out_->push_back({s.getName(), world, state});
    }

private:
    std::vector<Draw>* out_;
};

std::shared_ptr<Sprite> sprite(const std::string& name) {
    auto s = Sprite::create();
    s->setName(name);
    s->setContentSize({10, 10});
    return s;
}

void expectSameTransform(const AffineTransform& got, const AffineTransform& want, const std::string& what) {
    EXPECT_NEAR(got.a, want.a, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
    EXPECT_NEAR(got.c, want.c, 1e-4) << what;
    EXPECT_NEAR(got.d, want.d, 1e-4) << what;
    EXPECT_NEAR(got.tx, want.tx, 1e-3) << what;
    EXPECT_NEAR(got.ty, want.ty, 1e-3) << what;
}

}  // namespace

TEST(Walk, WorldTransformsFollowChangesOfNodesAndTheirParents) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<Draw> drawn;
    app.director().setRenderer(std::make_unique<RecordingRenderer>(&drawn));
    auto group = Node::create();
    auto leaf = sprite("leaf");
    auto branch = sprite("branch");
    auto twig = sprite("twig");
    scene->addChild(group);
    group->addChild(leaf);
    group->addChild(branch);
    branch->addChild(twig);
    group->setPosition(100, 50);
    leaf->setPosition(10, 0);
    branch->setPosition(-20, 30);
    twig->setPosition(5, 5);

    // Each step changes something, then a frame is drawn: every node's last world transform must
    // be what its chain of local transforms gives.
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first frame", [] {}},
        {"leaf moves", [&] { leaf->setPosition(12, 3); }},
        {"group moves", [&] { group->setPosition(80, 40); }},
        {"group and leaf move", [&] { group->setPosition(60, 20); leaf->setPosition(0, 9); }},
        {"branch turns", [&] { branch->setRotation(30); }},
        {"twig moves under the turned branch", [&] { twig->setPosition(7, -2); }},
        {"branch turns back to none", [&] { branch->setRotation(0); }},
        {"leaf scales and skews", [&] { leaf->setScale(2, 3); leaf->setSkewX(10); }},
        {"leaf loses its skew", [&] { leaf->setSkewX(0); }},
        {"group flips like a card", [&] { group->setTurnY(60); }},
        {"leaf ignores its anchor", [&] { leaf->setIgnoreAnchorPointForPosition(true); }},
        {"nothing changes", [] {}},
    };
    for (auto& step : steps) {
        step.change();
        app.runFrames(1);
        for (auto* n : {group.get(), static_cast<Node*>(leaf.get()), static_cast<Node*>(branch.get()),
                        static_cast<Node*>(twig.get())}) {
            expectSameTransform(n->getLastWorldTransform(), n->getNodeToWorldTransform(),
                                std::string(step.what) + ": " + n->getName());
        }
        // What the renderer was handed is that same transform.
        for (auto& d : drawn) {
            auto n = scene->findByName(d.name);
            ASSERT_NE(n, nullptr);
            expectSameTransform(d.world, n->getNodeToWorldTransform(), std::string(step.what) + ", drawn: " + d.name);
        }
    }
}

TEST(Walk, DrawsInZOrderWithTheLookCascadedFromParents) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<Draw> drawn;
    app.director().setRenderer(std::make_unique<RecordingRenderer>(&drawn));
    auto root = sprite("root");
    scene->addChild(root);
    root->setOpacity(128);
    root->setColor({255, 0, 0});
    auto below = sprite("below");
    auto above = sprite("above");
    auto hidden = sprite("hidden");
    auto mid = sprite("mid");
    auto inner = sprite("inner");
    root->addChild(above, 2);
    root->addChild(below, -1);
    root->addChild(hidden, 1);
    hidden->addChild(sprite("under-hidden"));
    hidden->setVisible(false);
    root->addChild(mid, 1);
    mid->addChild(inner);
    mid->setOpacity(128);

    struct Case {
        bool cascadeOpacity, cascadeColor;
        uint8_t leafOpacity, innerOpacity;
        Color3B leafColor;
    } cases[] = {
        {false, false, 255, 255, Color3B::WHITE()},
        {true, false, 128, 255, Color3B::WHITE()},  // mid does not cascade, so inner keeps its own
        {false, true, 255, 255, Color3B(255, 0, 0)},
        {true, true, 128, 255, Color3B(255, 0, 0)},
    };
    for (auto& c : cases) {
        root->setCascadeOpacityEnabled(c.cascadeOpacity);
        root->setCascadeColorEnabled(c.cascadeColor);
        app.runFrames(1);
        std::vector<std::string> order;
        for (auto& d : drawn) order.push_back(d.name);
        EXPECT_EQ(order, (std::vector<std::string>{"below", "root", "mid", "inner", "above"}));
        ASSERT_EQ(drawn.size(), 5u);
        EXPECT_EQ(drawn[0].state.opacity, c.leafOpacity);
        EXPECT_EQ(drawn[0].state.color, c.leafColor);
        EXPECT_EQ(drawn[1].state.opacity, 128);  // the root's own, from the scene that cascades nothing
        EXPECT_EQ(drawn[3].state.opacity, c.innerOpacity);
        EXPECT_EQ(drawn[4].state.color, c.leafColor);
    }
    // The walk's view agrees with the node's own account of what it shows.
    EXPECT_EQ(drawn[0].state.opacity, below->getDisplayedOpacity());
    EXPECT_EQ(drawn[4].state.color, above->getDisplayedColor());
}

namespace {
// Makes its content on its first visit, as text laid out lazily does: the walk must call its visit
// even while it has no children.
class LazyContent : public Node {
public:
    LazyContent() { setCustomVisit(true); }
    int visits = 0;
    void visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty, const DrawState& parentState,
               bool parentCascadesOpacity, bool parentCascadesColor) override {
        ++visits;
        if (getChildrenCount() == 0) addChild(sprite("made-in-visit"));
        Node::visit(renderer, parentWorld, parentDirty, parentState, parentCascadesOpacity, parentCascadesColor);
    }
};

// A sprite class further down that overrides visit to skip drawing while muted.
class MutedSprite : public Sprite {
public:
    MutedSprite() { setCustomVisit(true); }
    bool muted = true;
    void visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty, const DrawState& parentState,
               bool parentCascadesOpacity, bool parentCascadesColor) override {
        if (!muted) Sprite::visit(renderer, parentWorld, parentDirty, parentState, parentCascadesOpacity, parentCascadesColor);
    }
};
}  // namespace

TEST(Walk, ChildlessNodesThatOverrideVisitAreStillVisited) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<Draw> drawn;
    app.director().setRenderer(std::make_unique<RecordingRenderer>(&drawn));
    auto group = Node::create();
    scene->addChild(group);
    auto lazy = std::make_shared<LazyContent>();
    group->addChild(lazy);
    auto muted = std::make_shared<MutedSprite>();
    muted->setName("muted");
    group->addChild(muted);
    group->addChild(sprite("plain"));

    app.runFrames(1);
    EXPECT_EQ(lazy->visits, 1);
    std::vector<std::string> order;
    for (auto& d : drawn) order.push_back(d.name);
    EXPECT_EQ(order, (std::vector<std::string>{"made-in-visit", "plain"}));

    muted->muted = false;
    muted->setPosition(1, 1);  // something changed: the next frame is drawn
    app.runFrames(1);
    EXPECT_EQ(lazy->visits, 2);
    order.clear();
    for (auto& d : drawn) order.push_back(d.name);
    EXPECT_EQ(order, (std::vector<std::string>{"made-in-visit", "muted", "plain"}));
}

TEST(Walk, ALeafThatGainsOrLosesChildrenIsDrawnWithThem) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<Draw> drawn;
    app.director().setRenderer(std::make_unique<RecordingRenderer>(&drawn));
    auto group = Node::create();
    scene->addChild(group);
    auto leaf = sprite("leaf");
    group->addChild(leaf);
    auto names = [&] {
        std::vector<std::string> order;
        for (auto& d : drawn) order.push_back(d.name);
        return order;
    };
    // Frames in which nothing moves first, so that the leaf is drawn in place as a still one.
    app.runFrames(3);
    auto below = sprite("below"), above = sprite("above");
    leaf->addChild(above, 1);
    leaf->addChild(below, -1);
    app.runFrames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"below", "leaf", "above"}));
    leaf->removeAllChildren();
    app.runFrames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"leaf"}));
    // A leaf again, moved under a moved parent: its new place is drawn.
    group->setPosition(30, 0);
    app.runFrames(1);
    ASSERT_EQ(drawn.size(), 1u);
    expectSameTransform(drawn[0].world, leaf->getNodeToWorldTransform(), "leaf after its children went");
}
