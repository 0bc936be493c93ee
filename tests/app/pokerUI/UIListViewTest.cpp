/*
 * Checks a list view on a headless app: how it wraps nodes in cells, when it reports its bottom
 * end, and how it lays cells out in a row. ListFixture fills the list and counts the reports;
 * drags and flicks move the content, settle() lets the scrolling run out, and contentY() tells how
 * far off the end still is.
 */
#include <gtest/gtest.h>

#include "app/pokerUI/UIListView.h"
#include "engine/ui/UiTestSupport.h"
#include "support/HeadlessApp.h"

using rdv::UIListView;
using testsupport::HeadlessApp;
using uitest::drag;

namespace {

// A 400 x 400 list centred at (640, 360) with 20 rows of 50, the first row at the top.
struct ListFixture {
    HeadlessApp app;
    std::shared_ptr<engine::Scene> scene = app.runScene();
    std::shared_ptr<UIListView> list = UIListView::create(400, 400);
    int bottoms = 0;

    ListFixture() {
        list->setPosition(640, 360);
        scene->addChild(list);
        for (int i = 0; i < 20; ++i) {
            auto row = engine::Node::create();
            row->setContentSize({300, 40});
            row->setPosition(10, 5);
            list->addNode(row, 400, 50);
        }
        list->addScrollViewEventListener([this] { ++bottoms; });
        app.runFrames(1);
    }
    // Twenty rows of 50 make 1000 in a view of 400, so this runs from -600 with the first row at
    // the top to 0 at the bottom end.
    float contentY() const { return list->getLv()->getInnerContainerPosition().y; }
    void settle() {
        // The cap of 600 frames ends the loop even if the scrolling does not stop.
        for (int i = 0; i < 600 && list->getLv()->isAutoScrolling(); ++i) app.runFrames(1);
    }
    void flickUp() {
        drag(app, {640, 250}, {640, 470}, 5);
        settle();
    }
};

}  // namespace

TEST(UIListView, WrapsEachNodeInACellOfTheGivenSizeCentredOnTheOrigin) {
    ListFixture f;
    ASSERT_EQ(f.list->getItems().size(), 20u);
    const auto& cell = f.list->getItems()[0];
    EXPECT_EQ(cell->getContentSize(), engine::Size(400, 50));
    ASSERT_EQ(cell->getChildrenCount(), 1u);
    EXPECT_EQ(cell->getChildren()[0]->getPosition(), engine::Vec2(10, 5));
    EXPECT_EQ(f.list->getLv()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(f.list->getLv()->getBoundingBox().origin, engine::Vec2(-200, -200));
    EXPECT_FLOAT_EQ(f.list->getLv()->getItemsMargin(), 0);
    EXPECT_EQ(f.list->getLv()->getInnerContainerSize(), engine::Size(400, 1000));

    f.list->removeAllItems();
    EXPECT_TRUE(f.list->getItems().empty());
}

TEST(UIListView, CallsBackWhenDraggedToItsBottomEndAndNotOnOtherScrolling) {
    ListFixture f;
    // Scrolling that stays short of the end, and back to the top, reports nothing.
    drag(f.app, {640, 300}, {640, 380}, 8);
    f.settle();
    drag(f.app, {640, 380}, {640, 300}, 8);
    f.settle();
    EXPECT_EQ(f.bottoms, 0);

    for (int i = 0; i < 20 && f.contentY() < 0; ++i) f.flickUp();
    // Without this check a list that did not get to its end could not be told from one that failed
    // to report it.
    ASSERT_FLOAT_EQ(f.contentY(), 0);
    EXPECT_EQ(f.bottoms, 1);

    // A later listener replaces the first.
    int second = 0;
    f.list->addScrollViewEventListener([&] { ++second; });
    // Leaves the bottom end, so that the flicks after it can arrive there anew and call the second
    // listener.
    drag(f.app, {640, 400}, {640, 250}, 8);
    f.settle();
    for (int i = 0; i < 20 && f.contentY() < 0; ++i) f.flickUp();
    EXPECT_EQ(f.bottoms, 1);
    EXPECT_EQ(second, 1);
}

TEST(UIListView, AHorizontalListLaysItsCellsOutInARow) {
    ListFixture f;
    f.list->setDirectionHorizontal();
    f.list->refreshView();
    EXPECT_EQ(f.list->getLv()->getDirection(), engine::ScrollView::Direction::HORIZONTAL);
    EXPECT_FLOAT_EQ(f.list->getItems()[1]->getPositionX() - f.list->getItems()[0]->getPositionX(), 400);
    // Wider than the 20 x 400 = 8000 the cells take, so the size read back must come from this
    // call.
    f.list->setInnerSize(9000, 400);
    EXPECT_EQ(f.list->getLv()->getInnerContainerSize(), engine::Size(9000, 400));
}
