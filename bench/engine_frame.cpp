// One headless frame of a node tree, a fifth of whose nodes run actions, beside a bare loop doing
// the irreducible work of that frame over plain arrays: compose the same number of affine
// transforms and step the same number of tweens. Also the same tree with nothing running.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

struct Tree {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Director* director;
    std::shared_ptr<Scene> scene;

    Tree(int nodes, bool active) {
        director = Director::resetInstance(clock);
        scene = Scene::create();
        director->runWithScene(scene);
        // Groups of ten: a parent with nine children.
        std::shared_ptr<Node> group;
        for (int i = 0; i < nodes; ++i) {
            std::shared_ptr<Node> n = (i % 10 == 0) ? Node::create() : std::static_pointer_cast<Node>(Sprite::create());
            n->setPosition(static_cast<float>(i % 97), static_cast<float>(i % 53));
            n->setContentSize({64, 64});
            if (i % 10 == 0) {
                scene->addChild(n);
                group = n;
            } else {
                group->addChild(n);
            }
            if (active && i % 5 == 1) n->runAction(RepeatForever::create(MoveBy::create(1.0f, {10, 0})));
        }
        frame();
        frame();
    }
    ~Tree() { Director::destroyInstance(); }
    void frame() {
        clock->advance(1.0 / 60);
        director->mainLoop();
    }
};

void BM_Frame(benchmark::State& state) {
    Tree tree(static_cast<int>(state.range(0)), true);
    for (auto _ : state) tree.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameIdle(benchmark::State& state) {
    Tree tree(static_cast<int>(state.range(0)), false);
    for (auto _ : state) tree.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same work without a scene graph: every node's world transform composed from its local one,
// the local ones of the moving fifth rebuilt, and their tweens stepped.
void BM_BareLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    struct Tween {
        float elapsed, duration, fromX, deltaX;
        int node;
    };
    std::vector<AffineTransform> local(n), world(n);
    std::vector<float> posX(n), posY(n);
    std::vector<int> parent(n, -1);
    std::vector<Tween> tweens;
    for (int i = 0; i < n; ++i) {
        posX[i] = static_cast<float>(i % 97);
        posY[i] = static_cast<float>(i % 53);
        parent[i] = (i % 10 == 0) ? -1 : i - i % 10;
        local[i] = {1, 0, 0, 1, posX[i], posY[i]};
        if (i % 5 == 1) tweens.push_back({0, 1, posX[i], 10, i});
    }
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        for (auto& t : tweens) {
            t.elapsed += dt;
            if (t.elapsed >= t.duration) {
                t.elapsed -= t.duration;
                t.fromX += t.deltaX;
            }
            float p = t.elapsed / t.duration;
            posX[t.node] = t.fromX + t.deltaX * p;
            // Anchor in the middle of a 64x64 box.
            local[t.node] = {1, 0, 0, 1, posX[t.node] - 32, posY[t.node] - 32};
        }
        for (int i = 0; i < n; ++i) world[i] = parent[i] < 0 ? local[i] : world[parent[i]].concat(local[i]);
        benchmark::DoNotOptimize(world.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_BareLoop)->Arg(250)->Arg(1000)->Arg(4000);
BENCHMARK(BM_Frame)->Arg(250)->Arg(1000)->Arg(4000);
BENCHMARK(BM_FrameIdle)->Arg(250)->Arg(1000)->Arg(4000);
BENCHMARK_MAIN();
// The walk alone (a full redraw of a tree in which nothing moves), to tell the walk's share of a
// frame from the actions' share.
static void BM_WalkOnly(benchmark::State& state) {
    Tree tree(static_cast<int>(state.range(0)), false);
    for (auto _ : state) tree.director->drawScene();
}
BENCHMARK(BM_WalkOnly)->Arg(250)->Arg(1000)->Arg(4000);
