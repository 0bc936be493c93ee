// A rich label and a rich text with an underlined link and a sheet picture, drawn by the real
// renderer with the real fonts and written to <build>/screenshots/richtext.png for a person to
// look at. The checks read back the pixels that only come out right when the colours, the line
// filling, the underline and the picture are right.
#include <gtest/gtest.h>


#include "app/pokerUI/LabelTTFEx.h"
#include "app/pokerUI/RichLabel.h"
#include "app/pokerUI/RichTextEx.h"
#include "engine/LayerColor.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/RenderFixture.h"

using rendertest::RenderFixture;
using rendertest::Rgb;

namespace {

// How many pixels of the design box come close to the colour.
int count(const RenderFixture& f, engine::Rect box, Rgb colour, int tolerance = 60) {
    int n = 0;
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1)
        for (float y = box.getMinY(); y < box.getMaxY(); y += 1) {
            Rgb c = f.at(x, y);
            if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                std::abs(c.b - colour.b) <= tolerance)
                ++n;
        }
    return n;
}

}  // namespace

TEST(RichText, ScreenshotOfARichLabelAndARichTextWithALinkAndAPicture) {
    RenderFixture f;
    ASSERT_TRUE(f.app.director().getSpriteFrameCache().addSpriteFramesWithFile("pokers.plist"));
    auto scene = f.app.runScene();

    // The friend-request banner's label: rows 600 wide, size 24, 10 between rows.
    rdv::RichLabelOptions o;
    o.str = "[color=ffd700]Rahul[/color][color=ffffff] wants to be your friend and sends you a gift of [/color]"
            "[color=ff3030]5,000 chips[/color][color=ffffff]. Accept the request?[/color]";
    o.fontSize = 24;
    o.rowWidth = 600;
    o.rowSpace = 10;
    auto label = rdv::RichLabel::create(o);
    label->setPosition(80, 660);
    scene->addChild(label);

    std::string tapped;
    auto rich = rdv::RichTextEx::create(
        "\n  <t c=\"#ffffff\" s=\"28\">Your code: 8812 </t>"
        "<t c=\"#6cec5e\" s=\"28\" id=\"copy\">Copy</t>"
        "<br/>"
        "<t s=\"24\" c=\"#f80\">Gift </t><i s=\"#back_bg.png\" w=\"40\" h=\"54\" id=\"gift\"></i>\n",
        [&](const std::string& id, const std::string&) { tapped = id; });
    rich->setAnchorPoint({0, 0});
    rich->setPosition(80, 300);
    scene->addChild(rich);
    f.app.runFrames(2);

    const std::string folder = testsupport::screenshotFolder();
    f.app.director().drawScene();
    EXPECT_TRUE(f.renderer->saveScreenshot(folder + "/richtext.png"));

    // The label wraps onto two or more lines, each piece in its colour.
    ASSERT_GE(label->getPieces().size(), 4u);
    EXPECT_GE(label->getPieces().back().line, 2);
    auto world = [&](const engine::Node& n) { return n.getWorldBoundingBox(); };
    auto& labels = label->getLabels();
    EXPECT_GT(count(f, world(*labels[0]), {255, 215, 0}), 20);   // Rahul in gold
    for (size_t i = 0; i < labels.size(); ++i) {
        if (label->getPieces()[i].color == engine::Color3B(255, 48, 48)) {
            EXPECT_GT(count(f, world(*labels[i]), {255, 48, 48}), 20) << i;
        }
    }
    EXPECT_LE(label->getWidth(), 600 + 24);

    // The link is underlined in its colour along its whole width.
    auto& link = dynamic_cast<rdv::LabelTTFEx&>(*rich->getElements()[1].node);
    engine::Rect box = world(link);
    float lineY = box.getMinY() + link.getLabel()->getContentSize().height / 36;
    int green = 0;
    for (float x = box.getMinX() + 1; x < box.getMaxX() - 1; x += 1) {
        Rgb c = f.at(x, lineY);
        green += std::abs(c.r - 0x6c) < 40 && std::abs(c.g - 0xec) < 40 && std::abs(c.b - 0x5e) < 40;
    }
    EXPECT_GT(green, (box.size.width - 2) * 0.9f) << green << " of " << box.size.width;
    // The plain run has no line under it.
    auto& plain = dynamic_cast<rdv::LabelTTFEx&>(*rich->getElements()[0].node);
    engine::Rect plainBox = world(plain);
    EXPECT_LT(count(f, {plainBox.getMinX(), plainBox.getMinY(), plainBox.size.width, 1}, {255, 255, 255}, 30),
              plainBox.size.width / 2);
    // The picture is drawn, not a placeholder, at 40 x 54.
    auto& pic = *rich->getElements()[4].node;
    engine::Rect picBox = world(pic);
    EXPECT_NEAR(picBox.size.width, 40, 0.5);
    EXPECT_NEAR(picBox.size.height, 54, 0.5);
    Rgb middle = f.at(picBox.getMidX(), picBox.getMidY());
    EXPECT_NE(middle, RenderFixture::BACKGROUND);
    EXPECT_GT(rich->getWidth(), 0);

    // The drawn link answers a tap.
    f.app.tapAt({box.getMidX(), box.getMidY()});
    EXPECT_EQ(tapped, "copy");
    f.app.tapAt({picBox.getMidX(), picBox.getMidY()});
    EXPECT_EQ(tapped, "gift");

    for (auto& l : f.logged) ADD_FAILURE() << l;
}
