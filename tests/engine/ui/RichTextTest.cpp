/*
 * Lays out RichText and checks the rows, their positions and the nodes made for each element.
 * Elements are pushed first; then either formatText or the next frame of a running scene turns
 * them into rows. Coordinates have their origin at the bottom left, so the first row has the
 * largest y. Expected sizes follow from the estimated character widths, and the pictures are bare
 * PNG headers that carry only a size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

// The estimating measurer stands in for fonts here: at size 20 a character is 10 wide and a line 25
// high, so widths read as character counts.

namespace {

const Color3B WHITE{255, 255, 255};

RichElement text(const std::string& s, float size = 20) { return RichElement::makeText(0, WHITE, 255, s, "", size); }

std::vector<std::vector<std::string>> rowTexts(const RichText& rt) {
    std::vector<std::vector<std::string>> out;
    for (auto& row : rt.getRows()) {
        out.emplace_back();
        for (auto& n : row) {
            // A row may hold sprites or the caller's own nodes; the cast gives null for those and
            // they show as "<node>".
            auto* l = dynamic_cast<Label*>(n.get());
            out.back().push_back(l ? l->getString() : "<node>");
        }
    }
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

}  // namespace

TEST(RichText, RowsWrapAfterSpacesAndStandOnTheirBottomLine) {
    HeadlessApp app;
    // Without this search path the bare name "icon.png" would not lead to the file written below.
    app.files().addSearchPath(app.home().path(), true);
    uitest::writePngHeader(app.home().file("icon.png"), 10, 10);
    auto rt = RichText::create();
    rt->setWrapWidth(100);
    rt->setVerticalSpace(5);
    rt->pushBackElement(text("hello world again"));
    rt->pushBackElement(RichElement::makeImage(0, WHITE, 255, "icon.png", 30, 40));
    rt->pushBackElement(text("abcdefghijklmno"));
    rt->formatText();
    // A row holds 10 characters. "hello " takes 60, and "world " would make it 120, so it wraps.
    // "again" and the picture fill 80, and the 15 letters then start a row of their own and are
    // cut after the tenth.
    EXPECT_EQ(rowTexts(*rt), (Rows{{"hello "}, {"world "}, {"again", "<node>"}, {"abcdefghij"}, {"klmno"}}));
    // Rows of 25, 25, 40 (the picture), 25 and 25, 5 apart.
    EXPECT_EQ(rt->getContentSize(), Size(100, 160));
    auto& rows = rt->getRows();
    // The top row stands at 160 - 25 = 135. The third has two rows of 25 and two gaps of 5 below
    // it, hence 60, and its text shares that bottom line with the taller picture.
    EXPECT_EQ(rows[0][0]->getBoundingBox(), Rect(0, 135, 60, 25));
    EXPECT_EQ(rows[2][0]->getBoundingBox(), Rect(0, 60, 50, 25));
    EXPECT_EQ(rows[2][1]->getBoundingBox(), Rect(50, 60, 30, 40));
    EXPECT_EQ(rows[4][0]->getBoundingBox(), Rect(0, 0, 50, 25));

    // A word that does not fit after what a row holds starts the next row whole.
    auto after = RichText::create();
    after->setWrapWidth(100);
    after->pushBackElement(RichElement::makeImage(0, WHITE, 255, "icon.png", 80, 10));
    after->pushBackElement(text("Hello you"));
    after->formatText();
    // The picture leaves 20, too little for "Hello ", while "Hello you" takes 90 and fits on the
    // next row.
    EXPECT_EQ(rowTexts(*after), (Rows{{"<node>"}, {"Hello you"}}));
}

TEST(RichText, WithoutWrapWidthOnlyLineBreaksEndRows) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto link = Button::create();
    link->setContentSize({50, 20});
    int taps = 0;
    link->addClickEventListener([&](Widget*) { ++taps; });
    auto a = Node::create();
    a->setContentSize({100, 30});
    auto c = Node::create();
    c->setContentSize({70, 40});

    auto rt = RichText::create();
    // With the anchor at the corner, a point inside the text is its local position plus (200,
    // 200), which the tap below relies on.
    rt->setAnchorPoint({0, 0});
    rt->setPosition(200, 200);
    rt->pushBackElement(RichElement::makeCustomNode(0, WHITE, 255, a));
    rt->pushBackElement(RichElement::makeCustomNode(0, WHITE, 255, link));
    rt->pushBackElement(RichElement::makeNewLine(0, WHITE, 255));
    rt->pushBackElement(RichElement::makeNewLine(0, WHITE, 255));
    rt->pushBackElement(RichElement::makeCustomNode(0, WHITE, 255, c));
    rt->pushBackElement(text("a long run of text that is never wrapped"));
    scene->addChild(rt);
    // Pushing elements only marks the layout as due; the next frame carries it out.
    EXPECT_TRUE(rt->isFormatPending());
    app.runFrames(1);
    EXPECT_FALSE(rt->isFormatPending());

    // The empty middle row is as high as the one above it.
    EXPECT_EQ(rt->getRows().size(), 3u);
    // The last row is the widest: 70 for the node and 40 characters of 10.
    EXPECT_EQ(rt->getContentSize(), Size(70 + 400, 30 + 30 + 40));
    EXPECT_EQ(a->getBoundingBox(), Rect(0, 70, 100, 30));
    EXPECT_EQ(link->getBoundingBox(), Rect(100, 70, 50, 20));
    EXPECT_EQ(c->getBoundingBox(), Rect(0, 0, 70, 40));

    // Laid out again, the caller's nodes keep their listeners.
    rt->setVerticalSpace(10);
    app.runFrames(1);
    // Two gaps of 10 now lie below the first row, lifting it from 70 to 90.
    EXPECT_EQ(link->getBoundingBox(), Rect(100, 90, 50, 20));
    // This is the middle of the button at its new place.
    app.tapAt({200 + 125, 200 + 100});
    EXPECT_EQ(taps, 1);

    // Index 1 is the button. The test's own pointer keeps it alive, so its missing parent can be
    // checked afterwards.
    rt->removeElement(1);
    rt->formatText();
    EXPECT_EQ(link->getParent(), nullptr);
    EXPECT_EQ(rt->getRows()[0].size(), 1u);
}

TEST(RichText, SplitsTextBetweenLettersNeverInsideOne) {
    HeadlessApp app;
    auto rt = RichText::create();
    // Three characters wide, and vowel signs count as characters: "दु" and "नि" together would
    // need 40, so they part, and "स्ते" is 40 by itself.
    rt->setWrapWidth(30);
    // न म | स ् त े | द ु | न ि | य ा: a vowel sign stays with its letter and a virama joins
    // the letters around it; a cluster wider than the row still goes in whole.
    rt->pushBackElement(text("नमस्तेदुनिया"));
    rt->formatText();
    EXPECT_EQ(rowTexts(*rt), (Rows{{"नम"}, {"स्ते"}, {"दु"}, {"नि"}, {"या"}}));
}

TEST(RichText, PicturesTakeTheSizeGivenAndTheirColour) {
    HeadlessApp app;
    app.files().addSearchPath(app.home().path(), true);
    uitest::writePngHeader(app.home().file("icon.png"), 10, 20);
    auto rt = RichText::create();
    rt->pushBackElement(RichElement::makeImage(0, {255, 136, 0}, 128, "icon.png", 30, 0));
    rt->pushBackElement(RichElement::makeImage(0, WHITE, 255, "#not_loaded.png", 16, 16));
    rt->pushBackElement(RichElement::makeText(0, {0, 255, 0}, 200, "x", "", 20));
    rt->formatText();
    auto& row = rt->getRows().at(0);
    auto* icon = dynamic_cast<Sprite*>(row[0].get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getImageName(), "icon.png");
    // The given width of 30 over the picture's 10 gives a scale of 3, while a height of 0 keeps
    // the picture's own 20.
    EXPECT_FLOAT_EQ(icon->getScaleX(), 3);
    EXPECT_FLOAT_EQ(icon->getScaleY(), 1);
    EXPECT_EQ(icon->getColor(), Color3B(255, 136, 0));
    EXPECT_EQ(icon->getOpacity(), 128);
    // An image that is not loaded still takes up the 16 by 16 asked for.
    EXPECT_EQ(row[1]->getBoundingBox(), Rect(30, 0, 16, 16));
    // A label carries the element's opacity as the alpha of its text colour.
    EXPECT_EQ(dynamic_cast<Label*>(row[2].get())->getTextColor(), Color4B(0, 255, 0, 200));
    // Widths add up to 30 + 16 + 10, and the text's line of 25 is the highest in the row.
    EXPECT_EQ(rt->getContentSize(), Size(56, 25));
}
