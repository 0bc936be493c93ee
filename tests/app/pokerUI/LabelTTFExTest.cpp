// The label node with underline, italics and bold.
#include <gtest/gtest.h>

#include "app/pokerUI/LabelTTFEx.h"
#include "support/HeadlessApp.h"

using engine::Color3B;
using rdv::LabelTTFEx;
using testsupport::HeadlessApp;

TEST(LabelTTFEx, HoldsOneLabelCentredInANodeOfItsSize) {
    HeadlessApp app;
    auto node = LabelTTFEx::create("Hello", "Arial", 20, Color3B(10, 20, 30));
    auto& label = *node->getLabel();
    EXPECT_EQ(label.getString(), "Hello");
    EXPECT_EQ(label.getFontName(), "Arial");
    EXPECT_EQ(label.getFontSize(), 20);
    EXPECT_EQ(label.getTextColor(), engine::Color4B(10, 20, 30, 255));
    EXPECT_EQ(node->getTextColor(), Color3B(10, 20, 30));
    EXPECT_EQ(node->getContentSize(), label.getContentSize());
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label.getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The label's anchor is its middle, so half its width and height puts it exactly over the
    // node, which has the same size.
    EXPECT_EQ(label.getPosition(), engine::Vec2(label.getContentSize().width / 2, label.getContentSize().height / 2));
    EXPECT_FALSE(node->getLine());
}

TEST(LabelTTFEx, DefaultsAreTheEnginesFontAndSizeInWhite) {
    HeadlessApp app;
    auto node = LabelTTFEx::create("x");
    // The font name stays empty when none is given; the label is not handed a substitute name.
    EXPECT_EQ(node->getLabel()->getFontName(), "");
    EXPECT_EQ(node->getLabel()->getFontSize(), 24);
    EXPECT_EQ(node->getTextColor(), Color3B(255, 255, 255));
}

TEST(LabelTTFEx, TheUnderlineRunsAlongTheBottomInTheTextColourAndASecondCallChangesNothing) {
    HeadlessApp app;
    auto node = LabelTTFEx::create("Link", "", 36, Color3B(0x6c, 0xec, 0x5e));
    LabelTTFEx& same = node->enableUnderLine();
    EXPECT_EQ(&same, node.get());
    auto line = node->getLine();
    ASSERT_TRUE(line);
    // Taken after the first call, so that the second one can be shown to add no child and to keep
    // the same line object.
    size_t children = node->getChildrenCount();
    EXPECT_EQ(&node->enableUnderLine(), node.get());
    EXPECT_EQ(node->getLine(), line);
    EXPECT_EQ(node->getChildrenCount(), children);
    ASSERT_EQ(line->getCommands().size(), 1u);
    auto& cmd = line->getCommands()[0];
    // The height comes from the label and the width from the node, since the line spans the whole
    // node.
    float h = node->getLabel()->getContentSize().height, w = node->getContentSize().width;
    // A band as thick as h / 18 whose middle is half that above the bottom edge, full width.
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // Finds the bounds of the drawn shape from its corner points, whatever order they come in. The
    // bounds start beyond any real coordinate, so the first point replaces them all.
    for (auto& p : cmd.points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, w);
    EXPECT_FLOAT_EQ(minY, 0);
    EXPECT_FLOAT_EQ(maxY, h / 18);
    EXPECT_EQ(cmd.fill.toColor4B(), engine::Color4B(0x6c, 0xec, 0x5e, 255));
}

TEST(LabelTTFEx, ItalicsLeanTheLabelAndWidenTheNode) {
    HeadlessApp app;
    auto node = LabelTTFEx::create("Slant", "", 24);
    // Read before enableItalics, which changes it.
    float w = node->getContentSize().width;
    EXPECT_EQ(&node->enableItalics(), node.get());
    EXPECT_FLOAT_EQ(node->getLabel()->getSkewX(), 12);
    // The node grows by 2 percent to make room for the slant. The label has to be centred again in
    // the wider node, hence half of the new width below.
    EXPECT_FLOAT_EQ(node->getContentSize().width, w * 1.02f);
    EXPECT_FLOAT_EQ(node->getLabel()->getPositionX(), w * 1.02f / 2);
    // The label's top leans right: its top-left corner lies right of its bottom-left one.
    auto t = node->getLabel()->getNodeToParentTransform();
    float h = node->getLabel()->getContentSize().height;
    EXPECT_GT(t.apply({0, h}).x, t.apply({0, 0}).x);
}

TEST(LabelTTFEx, BoldIsAShadowInTheTextColourWithoutBlur) {
    HeadlessApp app;
    auto node = LabelTTFEx::create("Bold", "", 24, Color3B(200, 100, 50));
    // Each call returns the node itself, so the three styles can be chained and combined. The
    // shadow checked below is still there after the other two were applied.
    EXPECT_EQ(&node->enableBold().enableItalics().enableUnderLine(), node.get());
    auto& label = *node->getLabel();
    EXPECT_TRUE(label.isShadowEnabled());
    EXPECT_EQ(label.getShadowColor(), engine::Color4B(200, 100, 50, 255));
    // The shadow is a second copy in the same colour, 0.9 to the right and level with the text,
    // which makes the strokes look thicker.
    EXPECT_FLOAT_EQ(label.getShadowOffset().width, 0.9f);
    EXPECT_FLOAT_EQ(label.getShadowOffset().height, 0);
}
