#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;
using uitest::drag;
using uitest::input;
using Event = ScrollView::EventType;

namespace {

std::shared_ptr<Node> row(float w, float h) {
    auto n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// A 400x400 vertical list at (100, 100) on a running scene, counting what it reports.
struct ListFixture {
    HeadlessApp app;
    std::shared_ptr<Scene> scene = app.runScene();
    std::shared_ptr<ListView> list = ListView::create({400, 400});
    std::map<Event, int> events;

    explicit ListFixture(ScrollView::Direction direction = ScrollView::Direction::VERTICAL) {
        list->setDirection(direction);
        list->setPosition(100, 100);
        list->addEventListener([this](ScrollView*, Event e) { ++events[e]; });
        scene->addChild(list);
    }
    float y() const { return list->getInnerContainerPosition().y; }
    float x() const { return list->getInnerContainerPosition().x; }
    // Lets a fling or a bounce come to rest.
    void settle() {
        for (int i = 0; i < 600 && list->isAutoScrolling(); ++i) app.runFrames(1);
        ASSERT_FALSE(list->isAutoScrolling());
    }
};

}  // namespace

TEST(ListView, TwoHundredRowsDraggedToTheBottomReportItOnce) {
    ListFixture f;
    for (int i = 0; i < 200; ++i) f.list->pushBackCustomItem(row(400, 50));
    f.app.runFrames(1);
    ASSERT_EQ(f.list->getInnerContainerSize(), Size(400, 10000));
    ASSERT_FLOAT_EQ(f.y(), -9600);  // first row at the top

    // Flick upwards until the last row is in view; the content passes its end and springs back.
    int flicks = 0;
    while (f.y() < 0 && flicks < 100) {
        drag(f.app, {300, 150}, {300, 450}, 5);
        f.settle();
        ++flicks;
    }
    ASSERT_FLOAT_EQ(f.y(), 0);
    EXPECT_GT(flicks, 1);
    EXPECT_EQ(f.events[Event::SCROLL_TO_BOTTOM], 1);
    EXPECT_EQ(f.events[Event::SCROLL_TO_TOP], 0);
    EXPECT_GT(f.events[Event::SCROLLING], 0);

    // Pulling on at the end moves the content past it and back, and is no new arrival.
    drag(f.app, {300, 150}, {300, 400}, 10);
    f.settle();
    drag(f.app, {300, 150}, {300, 170}, 2);
    f.settle();
    EXPECT_FLOAT_EQ(f.y(), 0);
    EXPECT_EQ(f.events[Event::SCROLL_TO_BOTTOM], 1);

    // Leaving the end and coming back is.
    drag(f.app, {300, 300}, {300, 200}, 10);
    f.app.advance(0.5);
    f.settle();
    EXPECT_LT(f.y(), 0);
    drag(f.app, {300, 150}, {300, 450}, 5);
    f.settle();
    EXPECT_EQ(f.events[Event::SCROLL_TO_BOTTOM], 2);
}

TEST(ListView, FlingRunsOnAndSlowsDownWhileAHeldFingerDoesNot) {
    ListFixture f;
    for (int i = 0; i < 200; ++i) f.list->pushBackCustomItem(row(400, 50));
    f.list->doLayout();
    float start = f.y();

    // 200 px in five frames: the content follows the finger, then runs on.
    drag(f.app, {300, 150}, {300, 350}, 5);
    float atRelease = f.y();
    EXPECT_NEAR(atRelease - start, 200, 60);  // the finger's way plus a frame or two of run-on
    ASSERT_TRUE(f.list->isAutoScrolling());
    f.app.advance(0.1);
    float early = f.y();
    f.app.advance(0.1);
    float later = f.y();
    EXPECT_GT(early - atRelease, later - early);  // slowing down
    EXPECT_GT(later - early, 0);
    f.settle();
    EXPECT_GT(f.y() - start, 500);
    EXPECT_EQ(f.events[Event::SCROLLING_ENDED], 1);

    // The same way, but the finger rests before lifting: the content stays where it is left.
    float before = f.y();
    input(f.app).touchBegan(0, {300, 150});
    f.app.runFrames(1);
    for (int i = 1; i <= 5; ++i) {
        input(f.app).touchMoved(0, {300, 150.f + 40 * i});
        f.app.runFrames(1);
    }
    f.app.advance(0.3);
    input(f.app).touchEnded(0, {300, 350});
    f.app.runFrames(1);
    EXPECT_FALSE(f.list->isAutoScrolling());
    EXPECT_FLOAT_EQ(f.y() - before, 200);
}

TEST(ListView, PulledPastItsEndSpringsBackOrStopsThereWithoutBounce) {
    ListFixture f;
    for (int i = 0; i < 20; ++i) f.list->pushBackCustomItem(row(400, 50));
    f.list->doLayout();
    float top = f.y();
    ASSERT_FLOAT_EQ(top, -600);

    // Pulled down at the top: the content follows at half the finger's way, then returns.
    input(f.app).touchBegan(0, {300, 400});
    for (int i = 1; i <= 10; ++i) {
        f.app.runFrames(1);
        input(f.app).touchMoved(0, {300, 400.f - 10 * i});
    }
    EXPECT_FLOAT_EQ(f.y(), top - 50);
    f.app.advance(0.3);
    input(f.app).touchEnded(0, {300, 300});
    f.app.runFrames(1);
    EXPECT_TRUE(f.list->isAutoScrolling());
    f.settle();
    EXPECT_FLOAT_EQ(f.y(), top);
    EXPECT_EQ(f.events[Event::SCROLLING_ENDED], 1);

    // Without bounce the content stops at its ends, also after a fling.
    f.list->setBounceEnabled(false);
    drag(f.app, {300, 400}, {300, 300}, 10);
    EXPECT_FLOAT_EQ(f.y(), top);
    drag(f.app, {300, 150}, {300, 450}, 3);
    f.settle();
    EXPECT_FLOAT_EQ(f.y(), 0);
    EXPECT_EQ(f.events[Event::SCROLL_TO_BOTTOM], 1);
}

TEST(ListView, DragThatStartsOnARowScrollsAndCancelsTheRow) {
    ListFixture f;
    std::vector<std::string> log;
    for (int i = 0; i < 30; ++i) {
        auto b = Button::create();
        b->setScale9Enabled(true);
        b->setContentSize({400, 50});
        b->addTouchEventListener([&log, i](Widget*, Widget::TouchEventType t) {
            if (t == Widget::TouchEventType::BEGAN) log.push_back("began " + std::to_string(i));
            if (t == Widget::TouchEventType::CANCELED) log.push_back("canceled " + std::to_string(i));
        });
        b->addClickEventListener([&log, i](Widget*) { log.push_back("click " + std::to_string(i)); });
        f.list->pushBackCustomItem(b);
    }
    f.app.runFrames(1);

    // The top row fills y 450..500 on screen.
    f.app.tapAt({300, 475});
    EXPECT_EQ(log, (std::vector<std::string>{"began 0", "click 0"}));
    EXPECT_FLOAT_EQ(f.y(), -1100);

    // A small wobble is still a tap; a drag of more than the start distance scrolls.
    log.clear();
    drag(f.app, {300, 475}, {300, 475 + ScrollView::DRAG_START_DISTANCE - 1}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"began 0", "click 0"}));
    log.clear();
    drag(f.app, {300, 475}, {300, 575}, 10);
    f.settle();
    EXPECT_EQ(log, (std::vector<std::string>{"began 0", "canceled 0"}));
    EXPECT_GT(f.y(), -1100 + 99);

    // A touch on the running list stops it; the row under the finger does not tap.
    drag(f.app, {300, 200}, {300, 400}, 4);
    f.app.runFrames(3);
    ASSERT_TRUE(f.list->isAutoScrolling());
    log.clear();
    input(f.app).touchBegan(0, {300, 300});
    float stopped = f.y();
    f.app.advance(0.2);
    EXPECT_FLOAT_EQ(f.y(), stopped);
    input(f.app).touchEnded(0, {300, 300});
    f.app.runFrames(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "canceled" + log[0].substr(5));
    EXPECT_FALSE(f.list->isAutoScrolling());
    // Once at rest, a tap is a tap again.
    log.clear();
    f.app.tapAt({300, 300});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "click" + log[0].substr(5));

    // Rows scrolled out of the view are clipped away: a tap above the view reaches none of them.
    log.clear();
    f.app.tapAt({300, 520});
    EXPECT_TRUE(log.empty());

    // Rows that pass touches on are heard once: the list does not move twice as far.
    for (auto& item : f.list->getItems()) static_cast<Button*>(item.get())->setSwallowTouches(false);
    f.list->setInertiaScrollEnabled(false);
    float before = f.y();
    drag(f.app, {300, 300}, {300, 200}, 10);
    EXPECT_FLOAT_EQ(f.y() - before, -100);
}

TEST(ListView, ItemsAreLaidOutBeforeTheNextFrameOrAtOnce) {
    ListFixture f;
    f.list->setContentSize({400, 200});
    auto a = row(400, 50), b = row(300, 80), c = row(400, 30);
    c->setAnchorPoint({0.5f, 0.5f});
    f.list->pushBackCustomItem(a);
    f.list->pushBackCustomItem(c);
    f.list->insertCustomItem(b, 1);
    EXPECT_TRUE(f.list->isLayoutPending());
    f.app.runFrames(1);
    EXPECT_FALSE(f.list->isLayoutPending());
    // Shorter than the view: the content is the view's height, first row at the top.
    EXPECT_EQ(f.list->getInnerContainerSize(), Size(400, 200));
    EXPECT_EQ(a->getPosition(), Vec2(0, 150));
    EXPECT_EQ(b->getPosition(), Vec2(0, 70));
    EXPECT_EQ(c->getPosition(), Vec2(200, 55));  // its centre: box 40..70
    EXPECT_EQ(f.list->getIndex(b.get()), 1);

    f.list->setItemsMargin(10);
    f.list->removeItem(0);
    f.list->removeItem(7);  // past the end: nothing
    f.list->doLayout();
    EXPECT_EQ(f.list->getItems().size(), 2u);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getPosition(), Vec2(0, 120));
    EXPECT_EQ(c->getPosition(), Vec2(200, 95));

    // Rows appended below leave the rows on screen where they were.
    for (int i = 0; i < 20; ++i) f.list->pushBackCustomItem(row(400, 50));
    f.list->doLayout();
    drag(f.app, {300, 150}, {300, 250}, 10);
    f.settle();
    Vec2 onScreen = b->convertToWorldSpace({0, 0});
    for (int i = 0; i < 20; ++i) f.list->pushBackCustomItem(row(400, 50));
    f.app.runFrames(1);
    EXPECT_EQ(b->convertToWorldSpace({0, 0}), onScreen);

    f.list->removeAllItems();
    f.app.runFrames(1);
    EXPECT_TRUE(f.list->getItems().empty());
    EXPECT_EQ(f.list->getInnerContainerSize(), Size(400, 200));
    EXPECT_EQ(f.list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST(ListView, HorizontalListScrollsSidewaysToItsRightEnd) {
    ListFixture f(ScrollView::Direction::HORIZONTAL);
    for (int i = 0; i < 10; ++i) f.list->pushBackCustomItem(row(100, 300));
    f.app.runFrames(1);
    EXPECT_EQ(f.list->getInnerContainerSize(), Size(1000, 400));
    // Items start at the left and hang from the top.
    EXPECT_EQ(f.list->getItem(1)->getPosition(), Vec2(100, 100));
    EXPECT_FLOAT_EQ(f.x(), 0);

    f.list->setInertiaScrollEnabled(false);
    // Vertical finger travel does nothing to a horizontal list.
    drag(f.app, {300, 150}, {300, 450}, 5);
    EXPECT_FLOAT_EQ(f.x(), 0);
    for (int i = 0; i < 3; ++i) drag(f.app, {450, 300}, {150, 300}, 10);
    f.settle();
    EXPECT_FLOAT_EQ(f.x(), -600);
    EXPECT_EQ(f.events[Event::SCROLL_TO_RIGHT], 1);
    f.list->jumpToLeft();
    EXPECT_FLOAT_EQ(f.x(), 0);
    EXPECT_EQ(f.events[Event::SCROLL_TO_LEFT], 1);
}

TEST(ListView, RemovingAllItemsCleansEachUpAndKeepsWhatElseTheContainerHolds) {
    for (bool withOther : {false, true}) {
        ListFixture f;
        std::vector<std::shared_ptr<Node>> rows;
        int cleanedUp = 0;
        for (int i = 0; i < 5; ++i) {
            rows.push_back(row(400, 50));
            rows.back()->setNodeEventHandler([&](NodeEvent e) { cleanedUp += e == NodeEvent::Cleanup; });
            f.list->pushBackCustomItem(rows.back());
        }
        auto other = row(10, 10);
        if (withOther) f.list->getInnerContainer()->addChild(other);
        f.list->removeAllItems();
        EXPECT_EQ(cleanedUp, 5) << withOther;
        for (auto& r : rows) {
            EXPECT_EQ(r->getParent(), nullptr) << withOther;
            EXPECT_FALSE(r->isRunning()) << withOther;
        }
        EXPECT_EQ(f.list->getInnerContainer()->getChildrenCount(), withOther ? 1u : 0u);
        EXPECT_EQ(other->isRunning(), withOther);
    }
}
