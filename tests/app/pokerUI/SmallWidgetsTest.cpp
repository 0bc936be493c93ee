// The glyph number, the shaking image and the skeleton holder.
#include <gtest/gtest.h>

#include <fstream>

#include "app/pokerUI/NumberImage.h"
#include "app/pokerUI/ShakeNode.h"
#include "app/pokerUI/SkeletalView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/HeadlessApp.h"

using rdv::NumberImage;
using testsupport::HeadlessApp;

namespace {

// Maps each digit to its picture, '7' to "#add_num_7.png" for example. The leading # names a frame
// of a loaded sheet instead of an image file. Other characters have no entry, which the tests use
// to see them dropped.
NumberImage::GlyphMap digitFrames() {
    NumberImage::GlyphMap map;
    for (char c = '0'; c <= '9'; ++c) map[c] = std::string("#add_num_") + c + ".png";
    return map;
}

// Loads the sheet before any number is laid out, since the # names are looked up in it. EXPECT is
// used because gtest's ASSERT macros return from the function and cannot stand in a constructor.
struct GlyphFixture {
    HeadlessApp app;
    GlyphFixture() { EXPECT_TRUE(app.director().getSpriteFrameCache().addSpriteFramesWithFile("little_num.plist")); }
    // Takes the name without the # and uses the result directly, so it has to be a frame of the
    // loaded sheet. The original size is the one before trimming, which is what the layout sums
    // expect.
    engine::Size frame(const std::string& name) {
        return app.director().getSpriteFrameCache().getSpriteFrameByName(name)->originalSize;
    }
};

}  // namespace

TEST(NumberImage, LaysOutTheMappedCharactersOnlyWithSpacingBetweenThem) {
    GlyphFixture f;
    auto number = NumberImage::create(digitFrames());
    number->setNumber("12a3", 4);
    ASSERT_EQ(number->getChildrenCount(), 3u);
    // The running left edge of the next glyph. With the anchor at the left middle, a glyph's
    // position is its left edge, and all of them are centred on y 0.
    float x = 0;
    const char* names[] = {"#add_num_1.png", "#add_num_2.png", "#add_num_3.png"};
    for (size_t i = 0; i < 3; ++i) {
        auto& glyph = static_cast<engine::Sprite&>(*number->getChildren()[i]);
        EXPECT_EQ(glyph.getImageName(), names[i]);
        EXPECT_EQ(glyph.getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(glyph.getPositionX(), x);
        EXPECT_FLOAT_EQ(glyph.getPositionY(), 0);
        x += glyph.getContentSize().width + 4;
    }
    engine::Size one = f.frame("add_num_1.png"), two = f.frame("add_num_2.png"), three = f.frame("add_num_3.png");
    // Three glyphs have two gaps, 2 x 4 = 8: the spacing is not added after the last glyph, nor
    // for the unmapped 'a'.
    EXPECT_FLOAT_EQ(number->getContentSize().width, one.width + two.width + three.width + 2 * 4);
    EXPECT_FLOAT_EQ(number->getContentSize().height, three.height);

    // A number is laid out in its decimal form, replacing the glyphs.
    number->setNumber(907LL);
    EXPECT_EQ(number->getChildrenCount(), 3u);
    EXPECT_EQ(static_cast<engine::Sprite&>(*number->getChildren()[1]).getImageName(), "#add_num_0.png");
}

// Of "14352" the 4 lacks its sheet frame and the 5 its image file, which leaves 1, 3 and 2. The 3
// therefore starts one spacing after the 1, and the width holds two gaps instead of four.
TEST(NumberImage, AGlyphWhosePictureIsMissingIsSkippedWithoutAGap) {
    GlyphFixture f;
    auto glyphs = digitFrames();
    glyphs['4'] = "#no_such_frame.png";
    glyphs['5'] = "image/no/such/picture.png";
    auto number = NumberImage::create(glyphs);
    number->setNumber("14352", 2);
    ASSERT_EQ(number->getChildrenCount(), 3u);
    EXPECT_EQ(static_cast<engine::Sprite&>(*number->getChildren()[1]).getImageName(), "#add_num_3.png");
    EXPECT_FLOAT_EQ(number->getChildren()[1]->getPositionX(), f.frame("add_num_1.png").width + 2);
    EXPECT_FLOAT_EQ(number->getContentSize().width, f.frame("add_num_1.png").width + f.frame("add_num_3.png").width +
                                                        f.frame("add_num_2.png").width + 2 * 2);
}

// Clearing the text removes the glyphs but not the size, so a layout that reads the size
// afterwards still sees the width of "42". Text without a single mapped character leaves no glyphs
// either.
TEST(NumberImage, AnEmptyTextLeavesNoGlyphsAndThePreviousSize) {
    GlyphFixture f;
    auto number = NumberImage::create(digitFrames());
    number->setNumber("42");
    engine::Size before = number->getContentSize();
    number->setNumber("");
    EXPECT_EQ(number->getChildrenCount(), 0u);
    EXPECT_EQ(number->getContentSize(), before);
    number->setNumber("k.m");
    EXPECT_EQ(number->getChildrenCount(), 0u);
}

TEST(ShakeNode, JittersWithinOneUnitAndStopsAtRest) {
    HeadlessApp app;
    auto scene = app.runScene();
    auto node = rdv::ShakeNode::create("image/common/red_point.png");
    scene->addChild(node);
    EXPECT_EQ(node->getImage()->getImageName(), "image/common/red_point.png");
    node->shake();
    // Gathered over all the frames, because a single jitter may happen to land on the rest
    // position.
    bool moved = false;
    for (int i = 0; i < 200; ++i) {
        app.runFrames(1);
        engine::Vec2 p = node->getImage()->getPosition();
        ASSERT_LE(std::abs(p.x), 1.f);
        ASSERT_LE(std::abs(p.y), 1.f);
        moved = moved || p != engine::Vec2(0, 0);
    }
    EXPECT_TRUE(moved);
    node->stopShake();
    // A few more frames show that no jitter step is still pending after the stop.
    app.runFrames(3);
    EXPECT_EQ(node->getImage()->getPosition(), engine::Vec2(0, 0));
}

TEST(SkeletalView, LoopsTheNamedAnimationOfAPrefixPair) {
    HeadlessApp app;
    // Drops skeletons cached by earlier tests, so that the data has to come from the files written
    // below.
    engine::SkeletonData::clearCache();
    std::string prefix = app.home().file("login_bg");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before play reads it. The atlas below is written the same way.
    std::ofstream(prefix + ".json")
        << R"({"skeleton":{"x":-100,"y":0,"width":200,"height":150},"animations":{"animation":{"bones":{}},"idle":{}}})";
    std::ofstream(prefix + ".atlas") << "\nlogin_bg.png\nsize: 256,256\nformat: RGBA8888\n";

    auto view = rdv::SkeletalView::create();
    // play returns the view itself, so calls can be chained.
    EXPECT_EQ(&view->play(prefix, "animation"), view.get());
    ASSERT_TRUE(view->getSkeleton());
    EXPECT_EQ(view->getSkeleton()->getParent(), view.get());
    EXPECT_EQ(view->getSkeleton()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(view->getSkeleton()->getCurrentAnimation(), "animation");
    EXPECT_TRUE(view->getSkeleton()->isLooping());

    // With neither file of the pair there, play leaves the view without a skeleton and without a
    // child.
    auto missing = rdv::SkeletalView::create();
    missing->play(app.home().file("nothing"), "idle");
    EXPECT_FALSE(missing->getSkeleton());
    EXPECT_EQ(missing->getChildrenCount(), 0u);
}
