// Removing nodes that carry touch listeners and timers from the running scene: closing a stack of
// popups, closing the top one of a stack, and clearing a list, at 100 and 1,000 items. Each item
// costs the same to remove whatever the others are doing, so ten times the items take about ten
// times as long (the goal: within twelve), and closing one popup does not grow with the stack.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace engine;

namespace {

struct Stage {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Director* director;
    std::shared_ptr<Scene> scene;

    Stage() {
        director = Director::resetInstance(clock);
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }
    ~Stage() { Director::destroyInstance(); }
};

std::shared_ptr<Button> button(Vec2 at) {
    auto b = Button::create();
    b->setContentSize({120, 48});
    b->setPosition(at);
    b->addClickEventListener([](Widget*) {});
    return b;
}

// A dialog as the screens make them: a root that swallows every touch (it is modal), a backdrop,
// a title, three buttons and a timer of its own.
std::shared_ptr<Node> popup() {
    auto root = Node::create();
    root->setContentSize({600, 400});
    auto modal = TouchListener::create();
    modal->swallowTouches = true;
    modal->onTouchBegan = [](Touch&) { return true; };
    root->addTouchListener(modal);
    auto backdrop = Sprite::create();
    backdrop->setContentSize({600, 400});
    root->addChild(backdrop);
    auto title = Sprite::create();
    title->setContentSize({300, 40});
    backdrop->addChild(title);
    root->addChild(button({150, 60}));
    root->addChild(button({450, 60}));
    root->addChild(button({570, 370}));
    root->scheduleOnce([](float) {}, 60);
    return root;
}

// A row of a list: a background, an icon, a caption and a button.
std::shared_ptr<Node> listItem() {
    auto item = Node::create();
    item->setContentSize({600, 80});
    for (int i = 0; i < 3; ++i) {
        auto s = Sprite::create();
        s->setContentSize({60, 60});
        item->addChild(s);
    }
    item->addChild(button({520, 40}));
    return item;
}

void openPopups(Stage& stage, int count) {
    for (int i = 0; i < count; ++i) stage.scene->addChild(popup());
}

// Every popup of a stack closed, the top one first.
void BM_CloseAllPopups(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Stage stage;
    for (auto _ : state) {
        state.PauseTiming();
        openPopups(stage, count);
        state.ResumeTiming();
        while (stage.scene->getChildrenCount() > 0) stage.scene->getChildren().back()->removeFromParent();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The top popup of a stack closed and another opened in its place.
void BM_CloseTopPopupOfStack(benchmark::State& state) {
    Stage stage;
    openPopups(stage, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stage.scene->getChildren().back()->removeFromParent();
        stage.scene->addChild(popup());
    }
}

// A list emptied at once, as a screen does before it fills the list again.
void BM_ClearList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Stage stage;
    auto list = ListView::create({600, 600});
    stage.scene->addChild(list);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) list->pushBackCustomItem(listItem());
        state.ResumeTiming();
        list->removeAllItems();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A list emptied one row at a time from the top.
void BM_RemoveListItemsOneByOne(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Stage stage;
    auto list = ListView::create({600, 600});
    stage.scene->addChild(list);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) list->pushBackCustomItem(listItem());
        state.ResumeTiming();
        while (!list->getItems().empty()) list->removeItem(0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_CloseAllPopups)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloseTopPopupOfStack)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearList)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveListItemsOneByOne)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
