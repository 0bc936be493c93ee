/*
 * Covers the picture side of the engine: textures, sheet frames, sprites, labels and the shape,
 * clipping, progress and panel nodes. The file tests write small inputs into the headless app's
 * home directory, add it as a search path and then load by bare name through the director's
 * caches. No pixels are compared; the checks read sizes, rectangles, flags and hit tests. Several
 * nodes are built from pictures that do not exist, since their geometry must work without one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;

namespace {

// The first 24 bytes of a PNG are enough for its size; the rest need not decode headless.
void writePngHeader(const std::string& path, uint32_t w, uint32_t h) {
    // These are the 8 signature bytes followed by an IHDR chunk of 25: length 13, the type, 13
    // data bytes and a checksum. What is not listed stays zero, the checksum included, so this is
    // a header to measure and not a picture to decode.
    unsigned char b[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        // PNG stores its sizes with the highest byte first, whatever the byte order of the
        // machine. A width of 256 becomes 0, 0, 1, 0 in bytes 16 to 19; the height follows in
        // bytes 20 to 23.
        b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(b), sizeof b);
}

// One frame is upright and one rotated. Both have a sourceSize that differs from the size of their
// frame, so a test can tell which of the two a value came from.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>card_a.png</key><dict>
      <key>frame</key><string>{{2,4},{60,80}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{64,84}</string>
    </dict>
    <key>card_b.png</key><dict>
      <key>frame</key><string>{{64,4},{80,60}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{60,80}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>cards.png</string>
  </dict>
</dict></plist>)";

}  // namespace

TEST(Pictures, TextureSizeFromFileAndMissingPictureLoggedOnce) {
    HeadlessApp app;
    app.files().addSearchPath(app.home().path(), true);
    writePngHeader(app.home().file("a.png"), 37, 21);
    std::ofstream(app.home().file("broken.png")) << "not a picture";
    auto& cache = app.director().getTextureCache();
    std::vector<std::string> logged;
    cache.setLogger([&](const std::string& l) { logged.push_back(l); });
    auto tex = cache.addImage("a.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->getPixelsWide(), 37);
    EXPECT_EQ(tex->getPixelsHigh(), 21);
    // Compares pointers: the second request must return the same texture object, not an equal
    // copy.
    EXPECT_EQ(cache.addImage("a.png"), tex);  // loaded once
    EXPECT_FALSE(cache.addImage("nowhere.png"));
    EXPECT_FALSE(cache.addImage("nowhere.png"));
    EXPECT_FALSE(cache.addImage("broken.png"));
    // Three failed requests but two messages: the repeated missing name is logged once, and the
    // file that exists but is no picture once.
    EXPECT_EQ(logged.size(), 2u);
}

TEST(Pictures, SpriteOfAMissingPictureIsAPlaceholderOfItsExpectedSize) {
    HeadlessApp app;
    Sprite::setExpectedSizeLookup([](const std::string& name) { return name == "#gone.png" ? Size(30, 40) : Size(); });
    auto s = Sprite::create("#gone.png");
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(s->getImageName(), "#gone.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
    // The lookup is set on the class and not on this app, so without this reset it would stay in
    // force for later tests in the same process.
    Sprite::setExpectedSizeLookup({});
}

TEST(Pictures, SheetFramesLoadRemoveAndMakeSprites) {
    HeadlessApp app;
    app.files().addSearchPath(app.home().path(), true);
    std::ofstream(app.home().file("cards.plist")) << kPlist;
    writePngHeader(app.home().file("cards.png"), 256, 128);
    auto& frames = app.director().getSpriteFrameCache();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("cards.plist"));
    EXPECT_TRUE(frames.hasFrame("card_a.png"));
    auto b = frames.getSpriteFrameByName("card_b.png");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->rotated);
    // The rectangle is expected just as the sheet states it, 80 by 60, with the rotation reported
    // separately by the flag and not by swapped sides.
    EXPECT_EQ(b->rect, Rect(64, 4, 80, 60));
    ASSERT_TRUE(b->texture);
    EXPECT_EQ(b->texture->getPixelsWide(), 256);

    auto s = Sprite::create("#card_a.png");
    EXPECT_FALSE(s->isPlaceholder());
    // The content size is the untrimmed source, 64 by 84, while the texture rectangle below covers
    // just the 60 by 80 area kept in the sheet. Layout therefore does not shift when a picture is
    // trimmed.
    EXPECT_EQ(s->getContentSize(), Size(64, 84));
    EXPECT_EQ(s->getTextureRect(), Rect(2, 4, 60, 80));

    frames.removeSpriteFramesFromFile("cards.plist");
    EXPECT_FALSE(frames.hasFrame("card_a.png"));
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("cards.plist"));

    std::vector<SpriteFramePtr> parsed;
    std::string texName;
    // The text breaks off inside a key, so the parser must report failure instead of returning a
    // partial sheet.
    EXPECT_FALSE(SpriteFrameCache::parsePlist("<plist><dict><key>frames", parsed, texName));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("missing.plist"));
}

TEST(Pictures, LabelMeasuresAndWraps) {
    HeadlessApp app;
    auto l = Label::create("abcd", "", 20);
    Size one = l->getContentSize();
    EXPECT_GT(one.width, 0);
    l->setString("abcdabcd");
    EXPECT_GT(l->getContentSize().width, one.width);
    uint64_t v = l->getContentVersion();
    l->setString("abcdabcd");  // no change, no new raster
    EXPECT_EQ(l->getContentVersion(), v);
    // The width is fixed to that of "abcd" and the height left at 0, which lets it follow the
    // text. The eight letters no longer fit on one line, so the height must grow.
    l->setDimensions(one.width, 0);
    EXPECT_EQ(l->getContentSize().width, one.width);
    EXPECT_GT(l->getContentSize().height, one.height);
    // Counts code points, not bytes or visible letters: the word has six code points of three
    // bytes each, 18 bytes in all, with vowel signs and the joining mark counted separately.
    EXPECT_EQ(utf8Length("हिन्दी"), 6u);
}

TEST(Pictures, ShapesClippingProgressAndColourLayer) {
    HeadlessApp app;
    auto circle = DrawNode::create();
    circle->drawSolidCircle({50, 50}, 50, Color4F(1, 1, 1, 1));
    EXPECT_TRUE(circle->containsPoint({50, 50}));
    // The point lies about 68 from the centre, beyond the radius of 50, though inside the 100 by
    // 100 bounds. A plain box test would wrongly accept it.
    EXPECT_FALSE(circle->containsPoint({2, 2}));  // a corner of the box
    auto tri = DrawNode::create();
    tri->drawPolygon({{0, 0}, {100, 0}, {0, 100}}, Color4F(1, 0, 0, 1), 1, Color4F(0, 0, 0, 1));
    EXPECT_TRUE(tri->containsPoint({10, 10}));
    // The slanted edge is x + y = 100. The point (10,10) sums to 20 and is inside; (90,90) sums to
    // 180 and is outside.
    EXPECT_FALSE(tri->containsPoint({90, 90}));

    auto scene = app.runScene();
    auto clip = ClippingNode::create(circle);
    scene->addChild(clip);
    // The stencil was never added as a child, so it is the clipping node that must pass enter and
    // exit on to it.
    EXPECT_TRUE(circle->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(circle->isRunning());

    auto bar = ProgressTimer::create(Sprite::create("#none.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // Values outside 0 to 100 are clamped when set, so the getter returns 100 here and 0 for -3
    // below.
    bar->setPercentage(150);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);

    auto dim = LayerColor::create({0, 0, 0, 150});
    // Created without a size, the layer takes the window's. The fourth colour component, 150,
    // becomes its opacity.
    EXPECT_EQ(dim->getContentSize(), app.director().getWinSize());
    EXPECT_EQ(dim->getOpacity(), 150);

    auto panel = Scale9Sprite::create("#none.png", Rect(10, 10, 20, 20));
    panel->setPreferredSize({300, 200});
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_EQ(panel->getCapInsets(), Rect(10, 10, 20, 20));
}
