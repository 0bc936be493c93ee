/*
 * Checks how a chat bubble is laid out and how it is handed to a parent. A bubble starts as a line
 * bubble made by create, which has the native bridge fit the text to a width; the scripted bridge
 * notes each request in fixedWidthAsks and replies with fixedWidthText. The common and the wide
 * layout are then applied to such a finished bubble and must replace what create built. Each test
 * boots the app first, since the bridge comes with it.
 */
#include <gtest/gtest.h>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/anim/ChatBubbleAnim.h"
#include "support/BootedApp.h"

using rdv::ChatBubbleAnim;
using rdv::qz;

namespace {

// Constants of the test, so that they can stand in the case table below. The first test compares
// LEFT with the app's own value before it relies on it.
constexpr int LEFT = 1, RIGHT = 2, TOP_RIGHT = 3;

// The width of a text depends on the font, so the expected boxes are worked out from the label's
// measured width and not from fixed numbers.
float textWidth(const ChatBubbleAnim& bubble) { return bubble.getLabel()->getContentSize().width; }

}  // namespace

TEST(ChatBubbleAnim, ALineBubbleSitsBesideTheSeatOnTheSideOfItsDirection) {
    testsupport::BootedApp booted;
    ASSERT_EQ(qz().Const->DIRECTION_LEFT, LEFT);
    // The reply is shorter than the text passed in, so the label check below can tell whether the
    // bridge's answer or the original text is shown.
    booted.bridge().fixedWidthText = "Hello there";

    auto left = ChatBubbleAnim::create("Hello there, everybody at this table", LEFT);
    ASSERT_EQ(booted.bridge().fixedWidthAsks.size(), 1u);
    // A reference into the recorded requests. It is read in full before the next create, which can
    // add a request and move the elements.
    const auto& ask = booted.bridge().fixedWidthAsks[0];
    EXPECT_EQ(ask.font, "");
    EXPECT_EQ(ask.size, 24);
    EXPECT_EQ(ask.text, "Hello there, everybody at this table");
    EXPECT_EQ(ask.width, 300);
    EXPECT_EQ(left->getLabel()->getString(), "Hello there");
    EXPECT_EQ(left->getLabel()->getTextColor(), engine::Color4B(68, 70, 127, 255));
    EXPECT_FLOAT_EQ(left->getLabel()->getFontSize(), 24);
    EXPECT_EQ(left->getBackground()->getImageName(), "image/commonroom/chat_bubble_left.png");

    float w = textWidth(*left);
    ASSERT_GT(w, 0);
    // The box leaves 25 on either side of the text. For a text 100 wide it is 150 wide, runs from
    // x 52 to 202 and has its label at x 75.
    EXPECT_EQ(left->getBackground()->getContentSize(), engine::Size(w + 50, 54));
    // Spans x from 52 to w + 102; the text is centred in it.
    EXPECT_FLOAT_EQ(left->getBackground()->getBoundingBox().getMinX(), 52);
    EXPECT_FLOAT_EQ(left->getBackground()->getBoundingBox().getMaxX(), w + 102);
    EXPECT_FLOAT_EQ(left->getBackground()->getPositionY(), 27);
    EXPECT_EQ(left->getLabel()->getPosition(), engine::Vec2((w + 50) / 2, 27));

    auto right = ChatBubbleAnim::create("Hello there", RIGHT);
    EXPECT_EQ(right->getBackground()->getImageName(), "image/commonroom/chat_bubble_right.png");
    // The same reply gives the same width w, but here the right edge is fixed at 102 and the box
    // grows to the left. With w = 100 it runs from -48 to 102.
    EXPECT_FLOAT_EQ(right->getBackground()->getBoundingBox().getMinX(), 52 - w);
    EXPECT_FLOAT_EQ(right->getBackground()->getBoundingBox().getMaxX(), 102);

    auto topRight = ChatBubbleAnim::create("Hello there", TOP_RIGHT);
    EXPECT_EQ(topRight->getBackground()->getImageName(), "image/commonroom/chat_bubble_right.png");
    // The top right direction borrows the right picture, but its background is left at the origin
    // and not moved beside the seat.
    EXPECT_EQ(topRight->getBackground()->getPosition(), engine::Vec2(0, 0));
}

TEST(ChatBubbleAnim, ShowMovesTheBubbleToItsNewParent) {
    testsupport::BootedApp booted;
    auto bubble = ChatBubbleAnim::create("hi", LEFT);
    auto first = engine::Node::create(), second = engine::Node::create();
    bubble->show(first, 10, 20);
    EXPECT_EQ(bubble->getParent(), first.get());
    // The bubble still hangs on the first node, so show has to take it off there before it adds it
    // to the second.
    bubble->show(second, 30, 40);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(bubble->getParent(), second.get());
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(30, 40));
}

TEST(ChatBubbleAnim, TheCommonLayoutTakesTheCallersPictureAndColourUnfitted) {
    testsupport::BootedApp booted;
    auto bubble = ChatBubbleAnim::create("x", LEFT);
    // The create above made a request of its own. It is cleared so that the check below sees only
    // what initCommonChat asks for, which is nothing.
    booted.bridge().fixedWidthAsks.clear();
    bubble->initCommonChat("Nice hand", RIGHT, "image/common/bubble_2.png", {10, 20, 30});
    EXPECT_TRUE(booted.bridge().fixedWidthAsks.empty());
    // A second child would mean that the background made by create had stayed behind the new one.
    EXPECT_EQ(bubble->getChildrenCount(), 1u);
    EXPECT_EQ(bubble->getBackground()->getImageName(), "image/common/bubble_2.png");
    EXPECT_FLOAT_EQ(bubble->getLabel()->getFontSize(), 22);
    EXPECT_EQ(bubble->getLabel()->getTextColor(), engine::Color4B(10, 20, 30, 255));
    EXPECT_FLOAT_EQ(bubble->getLabel()->getPositionY(), 28);
    EXPECT_FLOAT_EQ(bubble->getBackground()->getPositionY(), 32.5f);
    EXPECT_FLOAT_EQ(bubble->getBackground()->getBoundingBox().getMaxX(), 102);
}

TEST(ChatBubbleAnim, TheWideLayoutSizesItsBoxByTheLinesOfText) {
    testsupport::BootedApp booted;
    auto bubble = ChatBubbleAnim::create("x", LEFT);
    // A textBoxHeight of 0 means that the label has no fixed height, which is the case for a
    // single line.
    struct Case {
        std::string text;
        int direction;
        float height, textY, textBoxHeight;
    };
    std::string line = "One short line";
    std::string two = "Two lines of text for the box";
    std::string three = two + " and a third line besides, which makes it longer still than two";
    // The rounds share one bubble, so each call must also replace the sizes and the arrow of the
    // round before. Two and three lines get the same box of 130 and differ in the label's position
    // and height.
    for (const Case& c : {Case{line, LEFT, 100, 51, 0}, Case{two, RIGHT, 130, 61, 79}, Case{three, TOP_RIGHT, 130, 59, 100}}) {
        SCOPED_TRACE(c.text);
        bubble->initChat2(c.text, c.direction, "image/common/bubble_2.png", "image/common/bubble_arrow.png", {1, 2, 3});
        EXPECT_EQ(bubble->getBackground()->getContentSize(), engine::Size(320, c.height));
        EXPECT_EQ(bubble->getLabel()->getPosition(), engine::Vec2(160, c.textY));
        EXPECT_FLOAT_EQ(bubble->getLabel()->getDimensions().height, c.textBoxHeight);
        // Half the height plus 5 gives 55 for the box of 100 and 70 for the box of 130.
        EXPECT_FLOAT_EQ(bubble->getBackground()->getPositionY(), c.height / 2 + 5);
        const auto& arrow = bubble->getArrow();
        if (c.direction == LEFT) {
            // The left and right positions, 237 and -83, lie 320 apart, which is exactly the width
            // of the box.
            EXPECT_FLOAT_EQ(bubble->getBackground()->getPositionX(), 237);
            EXPECT_TRUE(arrow->isFlippedX());
            EXPECT_EQ(arrow->getPosition(), engine::Vec2(130, 21));
        } else if (c.direction == RIGHT) {
            EXPECT_FLOAT_EQ(bubble->getBackground()->getPositionX(), -83);
            EXPECT_EQ(arrow->getPosition(), engine::Vec2(25, 21));
        } else {
            EXPECT_TRUE(arrow->isFlippedY());
            // The only arrow placed by the height of the box: 130 - 10 = 120, near the top and
            // turned over, where the others stay at 21.
            EXPECT_EQ(arrow->getPosition(), engine::Vec2(25, c.height - 10));
        }
    }
}
