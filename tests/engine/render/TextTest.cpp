/*
 * Takes text from shaping to pixels: the layout splits a line into runs by script and direction,
 * the rasterizer turns a string into a surface, and labels reach the frame through the renderer.
 * The layout tests ask for run order, faces and sizes directly, while the drawing tests count ink
 * in a surface or in the frame. Layout-based tests first require available(), since their
 * expectations need fonts to work with. The last test sets DISPLAY and SDL's video driver for the
 * whole process, so it takes its headless sizes before touching either.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "RenderFixture.h"
#include "support/XvfbServer.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

struct Ink {
    int pixels = 0;
    // Both ranges start inverted, so the first inked pixel replaces all four ends; a surface
    // without ink keeps max below min.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

Ink inkOf(SDL_Surface* s) {
    Ink ink;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The pitch is in bytes and may exceed the row's width, hence pitch / 4 to step over
            // rows of 32-bit pixels.
            uint32_t v = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
            // Alpha is the top byte; anything under half covered, such as the faint edge of a
            // smoothed letter, is not ink.
            if ((v >> 24) < 128) continue;
            ++ink.pixels;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

const char* kEnglish = "English";
const char* kHindi = "हिन्दी";
const char* kArabic = "العربية";

TextStyle styleOf(float size, const std::string& font = "") {
    TextStyle s;
    s.fontSize = size;
    s.fontName = font;
    return s;
}

}  // namespace

TEST(TextRasterizer, EnglishHindiAndArabicLabelsAllHaveInk) {
    RenderFixture f;
    auto scene = f.app.runScene();
    std::vector<LabelPtr> labels;
    float y = 600;
    for (const char* t : {kEnglish, kHindi, kArabic}) {
        auto l = Label::create(t, "", 48);
        l->setPosition(640, y);
        y -= 150;
        scene->addChild(l);
        labels.push_back(l);
    }
    f.app.runFrames(1);
    for (auto& l : labels) {
        SCOPED_TRACE(l->getString());
        Rect box = l->getBoundingBox();
        EXPECT_GT(box.size.width, 40);
        int ink = 0;
        // The default frame is 1280x720 like the design, so steps of 1 visit about one pixel each.
        for (float py = box.getMinY(); py < box.getMaxY(); py += 1)
            for (float px = box.getMinX(); px < box.getMaxX(); px += 1)
                if (!(f.at(px, py) == RenderFixture::BACKGROUND)) ++ink;
        EXPECT_GT(ink, 200);
        // Nothing spills far outside the label's own box.
        EXPECT_EQ(f.at(box.getMinX() - 20, box.getMidY()), RenderFixture::BACKGROUND);
    }
}

TEST(TextRasterizer, ArabicRunIsDrawnRightToLeft) {
    // The first letters of "العربية" are the tall alef and lam; the rest stay low. Drawn right to
    // left, the tall strokes are at the right end of the word.
    TextLayout layout;
    ASSERT_TRUE(layout.available());
    TextRasterizer raster(layout);
    TextRaster r = raster.render(kArabic, styleOf(64), TextLook{}, 1);
    ASSERT_TRUE(r.surface);
    Ink all = inkOf(r.surface);
    ASSERT_GT(all.pixels, 300);
    // Ink in the top fifth of the word's height.
    int top = all.minY + (all.maxY - all.minY) / 5;
    long sumX = 0, n = 0;
    for (int y = all.minY; y <= top; ++y)
        for (int x = all.minX; x <= all.maxX; ++x) {
            uint32_t v = static_cast<uint32_t*>(r.surface->pixels)[y * (r.surface->pitch / 4) + x];
            if ((v >> 24) >= 128) sumX += x, ++n;
        }
    // The caller frees the raster's surface. It goes before the next assertion, which would leave
    // the test on failure.
    SDL_FreeSurface(r.surface);
    ASSERT_GT(n, 0);
    // n is above zero here, so the division holds. The average column of the tall strokes is
    // compared with the middle of the word's ink, not of the surface, so padding does not matter.
    EXPECT_GT(sumX / n, (all.minX + all.maxX) / 2) << "the first logical letters are not at the right";

    // The same word at the shaping level: one run, since a single script and direction give no
    // reason to split it.
    ShapedLine line = layout.shapeLine(kArabic, layout.fonts().familyFor(""), 64);
    ASSERT_EQ(line.runs.size(), 1u);
    EXPECT_TRUE(line.runs[0].rtl);
    EXPECT_EQ(line.runs[0].face, FontFace::Arabic);
}

TEST(TextLayout, MixedDirectionLinesAreOrderedAndSetOnOneBaseline) {
    TextLayout layout;
    ASSERT_TRUE(layout.available());
    const FontFamily& family = layout.fonts().familyFor("");
    // A left-to-right line holding an Arabic word and a Hindi word.
    ShapedLine ltr = layout.shapeLine("Win العربية हिन्दी 42", family, 32);
    ASSERT_GE(ltr.runs.size(), 3u);
    EXPECT_EQ(ltr.runs.front().face, FontFace::Latin);
    EXPECT_FALSE(ltr.runs.front().rtl);
    bool sawArabic = false, sawHindi = false;
    // Pen positions of the two runs; the check on sawArabic and sawHindi covers the case where
    // either stays at -1.
    int arabicX = -1, hindiX = -1;
    for (auto& r : ltr.runs) {
        if (r.face == FontFace::Arabic) {
            sawArabic = true;
            arabicX = r.x;
            EXPECT_TRUE(r.rtl);
        }
        if (r.face == FontFace::Devanagari) sawHindi = true, hindiX = r.x;
    }
    EXPECT_TRUE(sawArabic && sawHindi);
    EXPECT_LT(arabicX, hindiX);
    // One baseline: the line is as tall as its tallest face, not the sum.
    ShapedLine latinOnly = layout.shapeLine("Win", family, 32);
    EXPECT_GE(ltr.ascent, latinOnly.ascent);
    // Three faces set one above another would be well over twice the Latin height.
    EXPECT_LT(ltr.height(), 2 * latinOnly.height());
    // A right-to-left paragraph: the English word that follows the Arabic one stands at its left.
    ShapedLine rtl = layout.shapeLine("العربية English", family, 32);
    // Runs are listed from left to right as seen, not as typed: the Latin run comes first although
    // English is second in the string.
    ASSERT_EQ(rtl.runs.size(), 2u);
    EXPECT_EQ(rtl.runs[0].face, FontFace::Latin);
    EXPECT_EQ(rtl.runs[1].face, FontFace::Arabic);
    EXPECT_GT(rtl.runs[1].x, rtl.runs[0].x);
    // Chinese goes to the Chinese face.
    ShapedLine han = layout.shapeLine("错误 error", family, 32);
    EXPECT_EQ(han.runs.front().face, FontFace::Han);
}

TEST(TextLayout, WrapsInsideTheBoxAndMapsUnknownFontsToTheMachinesOwn) {
    TextLayout layout;
    ASSERT_TRUE(layout.available());
    TextStyle wide = styleOf(24);
    Size oneLine = layout.measure("the quick brown fox jumps over the lazy dog", wide);
    TextStyle boxed = wide;
    // Only the width is limited; a height of 0 lets the text grow downwards with its lines.
    boxed.dimensions = {200, 0};
    auto lines = layout.breakLines("the quick brown fox jumps over the lazy dog", boxed);
    EXPECT_GE(lines.size(), 3u);
    // Measured with the style that has no box, so the width is the line's own and not the box's.
    for (auto& l : lines) EXPECT_LE(layout.measure(l, wide).width, 200) << l;
    EXPECT_GT(layout.measure("the quick brown fox jumps over the lazy dog", boxed).height, 2.5f * oneLine.height);
    // A word wider than the box is cut.
    boxed.dimensions = {60, 0};
    for (auto& l : layout.breakLines("abcdefghijklmnopqrstuvwxyz", boxed)) EXPECT_LE(layout.measure(l, wide).width, 60);

    // A font of another platform is not here: the machine's own set stands in.
    EXPECT_EQ(layout.measure("Hello", styleOf(24, "fonts/Arial.ttf")).width, layout.measure("Hello", wide).width);
    EXPECT_EQ(layout.measure("Hello", styleOf(24, "Helvetica")).width, layout.measure("Hello", wide).width);
    // The family is replaced, but the bold in the name still counts and shows as wider letters.
    EXPECT_GT(layout.measure("Hello", styleOf(24, "Arial-Bold")).width, layout.measure("Hello", wide).width);
}

TEST(Label, RasterisedAgainOnlyWhenTextOrStyleChanges) {
    RenderFixture f;
    auto scene = f.app.runScene();
    auto l = Label::create("Chips 1,200", "", 30);
    l->setPosition(300, 300);
    scene->addChild(l);
    f.app.runFrames(1);
    EXPECT_EQ(f.renderer->stats().labelRasters, 1u);
    for (int i = 0; i < 5; ++i) {
        // A frame in which nothing changed is not drawn, so the moves to 310 and on to 340 make
        // the renderer draw the label again without a new raster.
        l->setPosition(300 + i * 10.f, 300);
        f.app.runFrames(1);
    }
    // Setting an equal string must not count as a change: the total stays at 1, then the new
    // amount makes it 2 and the new colour 3.
    l->setString("Chips 1,200");
    f.app.runFrames(1);
    EXPECT_EQ(f.renderer->stats().labelRasters, 1u);
    l->setString("Chips 1,500");
    f.app.runFrames(1);
    EXPECT_EQ(f.renderer->stats().labelRasters, 2u);
    l->setTextColor({255, 0, 0, 255});
    f.app.runFrames(1);
    EXPECT_EQ(f.renderer->stats().labelRasters, 3u);
}

TEST(TtfTextMeasurer, MeasuredWidthsAreTheSameWithAndWithoutAWindow) {
    auto measureAll = [] {
        // A new measurer for each pass, so the second does not answer from sizes held in the first
        // object.
        TtfTextMeasurer m;
        std::vector<Size> out;
        for (const char* t : {kEnglish, kHindi, kArabic}) out.push_back(m.measure(t, styleOf(36)));
        return out;
    };
    auto headless = measureAll();
    for (auto& s : headless) EXPECT_GT(s.width, 0);

    testsupport::XvfbServer x;
    // The headless widths have already been checked by now; only the comparison is skipped.
    if (!x.ok()) GTEST_SKIP() << "no virtual display: " << x.whyNot();
    setenv("DISPLAY", x.display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    unsetenv("SDL_VIDEODRIVER");
    std::string why;
    auto window = SdlWindow::open("measure", 320, 200, &why);
    ASSERT_TRUE(window) << why;
    // Without this the second pass could run on another driver and the comparison would prove
    // nothing about x11.
    EXPECT_EQ(window->videoDriver(), "x11");
    auto windowed = measureAll();
    for (size_t i = 0; i < headless.size(); ++i) EXPECT_EQ(windowed[i], headless[i]) << i;
    // The window closes while its display is still up; the server x ends later, at the end of the
    // scope.
    window.reset();
    unsetenv("DISPLAY");
}
