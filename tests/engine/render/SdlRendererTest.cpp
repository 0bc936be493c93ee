#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/Animation.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;
using rendertest::RenderFixture;
using rendertest::Rgb;

namespace {

constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu, WHITE = 0xFFFFFFFFu;

struct ExpectedSizes {
    explicit ExpectedSizes(std::function<Size(const std::string&)> fn) { Sprite::setExpectedSizeLookup(std::move(fn)); }
    ~ExpectedSizes() { Sprite::setExpectedSizeLookup({}); }
};

bool isBackground(Rgb c) { return c == RenderFixture::BACKGROUND; }

}  // namespace

TEST(SdlRenderer, MissingPictureIsDrawnAtItsExpectedSizeAndLoggedOnce) {
    RenderFixture f;
    ExpectedSizes sizes([](const std::string& n) { return n == "image/hall/gone.png" ? Size(100, 60) : Size(40, 40); });
    auto scene = f.app.runScene();
    auto a = Sprite::create("image/hall/gone.png");
    auto b = Sprite::create("image/hall/gone.png");
    a->setPosition(200, 200);
    b->setPosition(600, 200);
    scene->addChild(a);
    scene->addChild(b);
    f.app.runFrames(3);
    EXPECT_TRUE(a->isPlaceholder());
    // The box fills 150..250 x 170..230 and nothing outside it.
    Rgb inside = f.at(160, 175);
    EXPECT_FALSE(isBackground(inside));
    EXPECT_FALSE(isBackground(f.at(248, 228)));
    EXPECT_TRUE(isBackground(f.at(147, 200)));
    EXPECT_TRUE(isBackground(f.at(253, 200)));
    EXPECT_TRUE(isBackground(f.at(200, 233)));
    EXPECT_TRUE(isBackground(f.at(200, 167)));
    // Its short name is written inside: the middle has light letters on the tint.
    int light = 0;
    for (float x = 170; x < 230; x += 1)
        for (float y = 192; y < 208; y += 1) {
            Rgb c = f.at(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++light;
        }
    EXPECT_GT(light, 10);
    // The same tint for the same name, drawn from the same colour on every run.
    EXPECT_EQ(f.at(610, 180), inside);
    EXPECT_EQ(SdlRenderer::placeholderTint("image/hall/gone.png"), SdlRenderer::placeholderTint("image/hall/gone.png"));
    EXPECT_NE(SdlRenderer::placeholderTint("image/hall/gone.png"), SdlRenderer::placeholderTint("image/hall/other.png"));
    EXPECT_EQ(SdlRenderer::shortName("#pokers/card_12.png"), "card_12");
    // One line for the missing file, however often it is drawn.
    EXPECT_EQ(std::count(f.logged.begin(), f.logged.end(), "picture not found: image/hall/gone.png"), 1);

    // A missing sheet frame is the same kind of box, logged once by name.
    auto frame = Sprite::create("#card_back.png");
    frame->setPosition(900, 500);
    scene->addChild(frame);
    f.app.runFrames(2);
    EXPECT_FALSE(isBackground(f.at(900, 500)));
    int frameLines = 0;
    for (auto& l : f.logged) frameLines += l.find("card_back.png") != std::string::npos;
    EXPECT_EQ(frameLines, 1);
}

TEST(SdlRenderer, NarrowFrameShowsTheWholeDesignBetweenClearBands) {
    RenderFixture f(960, 720);
    auto scene = f.app.runScene();
    // A backdrop wider and taller than the design, as the screens' backgrounds are, and a marker in
    // each corner of the design.
    auto backdrop = LayerColor::create({200, 200, 200, 255}, 1600, 1000);
    backdrop->setPosition(-160, -140);
    scene->addChild(backdrop);
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1260, 0}, Vec2{0, 700}, Vec2{1260, 700}}) {
        auto mark = LayerColor::create({255, 0, 0, 255}, 20, 20);
        mark->setPosition(corner);
        scene->addChild(mark);
    }
    f.app.runFrames(2);
    SDL_Surface* s = f.renderer->surface();
    auto pixel = [s](int x, int y) {
        uint32_t v = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        return Rgb{static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
    };
    const Rgb red{255, 0, 0}, grey{200, 200, 200};
    // The design's corners are the frame's corners below and above the bands of 90 pixels.
    EXPECT_EQ(pixel(2, 92), red);
    EXPECT_EQ(pixel(957, 92), red);
    EXPECT_EQ(pixel(2, 627), red);
    EXPECT_EQ(pixel(957, 627), red);
    EXPECT_EQ(pixel(480, 360), grey);
    // The bands stay the clear colour, though the backdrop reaches into them.
    for (int x : {0, 480, 959}) {
        EXPECT_EQ(pixel(x, 0), RenderFixture::BACKGROUND) << x;
        EXPECT_EQ(pixel(x, 89), RenderFixture::BACKGROUND) << x;
        EXPECT_EQ(pixel(x, 630), RenderFixture::BACKGROUND) << x;
        EXPECT_EQ(pixel(x, 719), RenderFixture::BACKGROUND) << x;
    }
    // Reading pixels by design point goes through the same mapping.
    EXPECT_EQ(f.at(5, 5), red);
    EXPECT_EQ(f.at(1275, 715), red);
}

TEST(SdlRenderer, RoundAvatarClippedByACircleKeepsItsCornersBackground) {
    RenderFixture f;
    auto scene = f.app.runScene();
    auto circle = DrawNode::create();
    circle->drawSolidCircle({0, 0}, 50, Color4F(1, 1, 1, 1));
    auto clip = ClippingNode::create(circle);
    clip->setPosition(300, 300);
    auto face = LayerColor::create({200, 40, 40, 255}, 100, 100);
    face->setPosition(-50, -50);
    clip->addChild(face);
    scene->addChild(clip);
    f.app.runFrames(1);
    EXPECT_EQ(f.at(300, 300), (Rgb{200, 40, 40}));
    EXPECT_EQ(f.at(300, 345), (Rgb{200, 40, 40}));
    for (Vec2 corner : {Vec2{252, 252}, Vec2{347, 252}, Vec2{252, 347}, Vec2{347, 347}}) {
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y));
        EXPECT_TRUE(isBackground(f.at(corner.x, corner.y)));
    }
    EXPECT_TRUE(isBackground(f.at(300, 360)));  // outside the box too
    EXPECT_EQ(f.renderer->stats().maskedClips, 1u);

    // Inverted, the same stencil keeps the inside and draws the corners.
    clip->setInverted(true);
    f.app.runFrames(1);
    EXPECT_TRUE(isBackground(f.at(300, 300)));
    EXPECT_EQ(f.at(252, 252), (Rgb{200, 40, 40}));

    // An upright rectangle clips with the clip rectangle alone; what is outside stays background.
    auto rect = DrawNode::create();
    rect->drawSolidRect({0, 0}, {40, 20}, Color4F(1, 1, 1, 1));
    auto bar = ClippingNode::create(rect);
    bar->setPosition(700, 300);
    auto wide = LayerColor::create({40, 200, 40, 255}, 200, 200);
    wide->setPosition(-100, -100);
    bar->addChild(wide);
    scene->addChild(bar);
    unsigned long masked = f.renderer->stats().maskedClips;
    f.app.runFrames(1);
    EXPECT_EQ(f.at(720, 310), (Rgb{40, 200, 40}));
    EXPECT_TRUE(isBackground(f.at(745, 310)));
    EXPECT_TRUE(isBackground(f.at(720, 325)));
    EXPECT_TRUE(isBackground(f.at(695, 310)));
    EXPECT_EQ(f.renderer->stats().maskedClips, masked + 1);  // only the inverted circle masked

    // A polygon (the top tips' bar shape, drawn with a clear fill) and a turned rectangle clip by
    // their real outlines, not their boxes.
    auto tip = DrawNode::create();
    tip->drawPolygon({{0, 0}, {100, 0}, {50, 80}}, Color4F(0, 0, 0, 0), 1, Color4F(0, 0, 0, 0));
    auto tipClip = ClippingNode::create(tip);
    tipClip->setPosition(900, 100);
    auto tipFill = LayerColor::create({40, 40, 200, 255}, 100, 80);
    tipClip->addChild(tipFill);
    scene->addChild(tipClip);
    auto square = DrawNode::create();
    square->drawSolidRect({-30, -30}, {30, 30}, Color4F(1, 1, 1, 1));
    auto turned = ClippingNode::create(square);
    turned->setPosition(1100, 500);
    turned->setRotation(45);
    auto turnedFill = LayerColor::create({200, 200, 40, 255}, 100, 100);
    turnedFill->setPosition(-50, -50);
    turned->addChild(turnedFill);
    scene->addChild(turned);
    f.app.runFrames(1);
    EXPECT_EQ(f.at(950, 130), (Rgb{40, 40, 200}));
    EXPECT_TRUE(isBackground(f.at(905, 170)));   // inside the box, outside the triangle
    EXPECT_TRUE(isBackground(f.at(995, 170)));
    EXPECT_EQ(f.at(1100, 538), (Rgb{200, 200, 40}));  // the turned square's top corner reaches up
    EXPECT_TRUE(isBackground(f.at(1128, 528)));        // the upright square's corner is cut off
}

TEST(SdlRenderer, SpritesDrawWithFlipRotationColourOpacityAndTheGreyLook) {
    RenderFixture f;
    f.app.files().addSearchPath(f.app.home().path(), true);
    rendertest::writeTwoColourPng(f.app.home().file("halves.png"), 64, 32, RED, BLUE);
    auto scene = f.app.runScene();
    auto plain = Sprite::create("halves.png");
    plain->setPosition(100, 600);
    auto flipped = Sprite::create("halves.png");
    flipped->setPosition(300, 600);
    flipped->setFlippedX(true);
    auto turned = Sprite::create("halves.png");
    turned->setPosition(500, 600);
    turned->setRotation(90);  // clockwise: the left half ends up on top
    auto tinted = Sprite::create("halves.png");
    tinted->setPosition(700, 600);
    tinted->setColor({0, 255, 255});
    auto faded = Sprite::create("halves.png");
    faded->setPosition(900, 600);
    faded->setOpacity(128);
    auto grey = Sprite::create("halves.png");
    grey->setPosition(1100, 600);
    grey->setGray(true);
    for (auto& s : {plain, flipped, turned, tinted, faded, grey}) scene->addChild(s);
    f.app.runFrames(1);
    ASSERT_FALSE(plain->isPlaceholder());
    EXPECT_EQ(f.at(80, 600), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.at(120, 600), (Rgb{0, 0, 255}));
    EXPECT_EQ(f.at(280, 600), (Rgb{0, 0, 255}));
    EXPECT_EQ(f.at(320, 600), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.at(500, 620), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.at(500, 580), (Rgb{0, 0, 255}));
    EXPECT_EQ(f.at(680, 600), (Rgb{0, 0, 0}));       // red times cyan
    EXPECT_EQ(f.at(720, 600), (Rgb{0, 0, 255}));
    Rgb half = f.at(880, 600);
    EXPECT_NEAR(half.r, (255 + 10) / 2, 3);
    // Grey: 0.4 x (r + g + b) on each channel.
    EXPECT_EQ(f.at(1080, 600), (Rgb{102, 102, 102}));
    EXPECT_EQ(f.at(1120, 600), (Rgb{102, 102, 102}));
    // Each picture is decoded once, its grey copy once more.
    EXPECT_EQ(f.renderer->stats().uploads, 2u);
}

TEST(SdlRenderer, NineSliceKeepsItsCornersAndFramesAnimate) {
    RenderFixture f;
    f.app.files().addSearchPath(f.app.home().path(), true);
    // A 30x30 picture: red corners of 10 pixels, white elsewhere.
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                bool corner = (x < 10 || x >= 20) && (y < 10 || y >= 20);
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = corner ? RED : WHITE;
            }
        IMG_SavePNG(s, f.app.home().file("panel.png").c_str());
        SDL_FreeSurface(s);
    }
    rendertest::writeTwoColourPng(f.app.home().file("frames.png"), 64, 32, GREEN, BLUE);
    auto scene = f.app.runScene();
    auto panel = Scale9Sprite::create("panel.png", Rect(10, 10, 10, 10));
    panel->setPreferredSize({200, 100});
    panel->setPosition(300, 300);
    scene->addChild(panel);

    auto tex = f.app.director().getTextureCache().addImage("frames.png");
    ASSERT_TRUE(tex);
    auto green = SpriteFrame::create(tex, Rect(0, 0, 32, 32));
    auto blue = SpriteFrame::create(tex, Rect(32, 0, 32, 32));
    auto card = Sprite::createWithSpriteFrame(green);
    card->setPosition(800, 300);
    scene->addChild(card);
    f.app.runFrames(1);
    // Corners stay 10 pixels; the middle stretches.
    EXPECT_EQ(f.at(205, 255), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.at(395, 345), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.at(215, 255), (Rgb{255, 255, 255}));
    EXPECT_EQ(f.at(300, 300), (Rgb{255, 255, 255}));
    EXPECT_EQ(f.at(800, 300), (Rgb{0, 255, 0}));

    card->runAction(Animate::create(Animation::create({green, blue}, 0.1f)));
    f.app.advance(0.15);
    EXPECT_EQ(f.at(800, 300), (Rgb{0, 0, 255}));
}

TEST(SdlRenderer, ProgressTimersShapesAndColourLayers) {
    RenderFixture f;
    ExpectedSizes sizes([](const std::string&) { return Size(100, 100); });
    auto scene = f.app.runScene();
    auto bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(200, 200);
    scene->addChild(bar);
    auto ring = ProgressTimer::create(Sprite::create("ring.png"));
    ring->setPercentage(25);  // the quarter from twelve to three o'clock
    ring->setPosition(500, 200);
    scene->addChild(ring);
    auto tri = DrawNode::create();
    tri->drawPolygon({{0, 0}, {100, 0}, {0, 100}}, Color4F(0, 0, 1, 1), 0, Color4F(0, 0, 0, 0));
    tri->setPosition(700, 150);
    scene->addChild(tri);
    auto dim = LayerColor::create({255, 255, 255, 128}, 100, 100);
    dim->setPosition(900, 150);
    scene->addChild(dim);
    f.app.runFrames(1);
    EXPECT_FALSE(isBackground(f.at(170, 200)));
    EXPECT_TRUE(isBackground(f.at(230, 200)));
    EXPECT_FALSE(isBackground(f.at(520, 220)));
    EXPECT_TRUE(isBackground(f.at(480, 220)));
    EXPECT_TRUE(isBackground(f.at(520, 180)));
    EXPECT_EQ(f.at(710, 160), (Rgb{0, 0, 255}));
    EXPECT_TRUE(isBackground(f.at(790, 240)));
    Rgb half = f.at(950, 200);
    EXPECT_NEAR(half.r, (255 + 10) / 2, 3);
}

TEST(SdlRenderer, AFrameInWhichNothingChangedIsNotDrawnAgain) {
    RenderFixture f;
    auto scene = f.app.runScene();
    auto l = Label::create("idle", "", 30);
    l->setPosition(100, 100);
    scene->addChild(l);
    f.app.runFrames(2);
    unsigned long drawn = f.renderer->stats().frames;
    f.app.runFrames(10);
    EXPECT_EQ(f.renderer->stats().frames, drawn);
    l->setPosition(120, 100);
    f.app.runFrames(1);
    EXPECT_EQ(f.renderer->stats().frames, drawn + 1);
}

TEST(SdlRenderer, WritesTheLastFrameAsAPng) {
    RenderFixture f;
    auto scene = f.app.runScene();
    scene->addChild(LayerColor::create({0, 128, 255, 255}));
    f.app.runFrames(1);
    std::string path = f.app.home().file("shot.png");
    ASSERT_TRUE(f.renderer->saveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_FreeSurface(s);
    EXPECT_FALSE(f.renderer->saveScreenshot(f.app.home().file("no/such/folder/shot.png")));
}

namespace {

// A picture whose texels fade from opaque at the top to clear at the bottom, in two colours.
void writeFadingPng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = static_cast<uint32_t>(255 - 255 * y / (h - 1));
            uint32_t rgb = x < w / 2 ? 0xF0C020u : 0x3080F0u;
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | rgb;
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// The frame's pixels, row by row.
std::vector<uint32_t> pixels(const SdlRenderer& r) {
    SDL_Surface* s = r.surface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

}  // namespace

TEST(SdlRenderer, TurnedPicturesKeptBetweenFramesLookAsWhenTurnedAfresh) {
    RenderFixture f;
    writeFadingPng(f.app.home().file("fade.png"), 60, 90);
    rendertest::writeTwoColourPng(f.app.home().file("solid.png"), 50, 70, RED, GREEN);
    f.app.files().addSearchPath(f.app.home().path(), true);
    auto scene = f.app.runScene();
    scene->addChild(LayerColor::create({200, 200, 200, 255}));
    struct Look {
        const char* picture;
        float angle;
        bool mirrored;
        uint8_t opacity;
        Color3B tint;
    };
    const Look looks[] = {
        {"fade.png", 15, false, 255, {255, 255, 255}},   // a card of a fanned hand
        {"fade.png", -40, true, 160, {255, 255, 255}},   // mirrored and half see-through
        {"solid.png", 100, false, 255, {255, 128, 128}}, // opaque, tinted
        {"solid.png", 0, true, 255, {255, 255, 255}},    // mirrored only
    };
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (size_t i = 0; i < std::size(looks); ++i) {
        auto s = Sprite::create(looks[i].picture);
        s->setPosition(160.f + 280.f * static_cast<float>(i), 360);
        s->setRotation(looks[i].angle);
        s->setFlippedX(looks[i].mirrored);
        s->setOpacity(looks[i].opacity);
        s->setColor(looks[i].tint);
        scene->addChild(s);
        sprites.push_back(s);
    }
    // One inside a clip that cuts it in half: kept turns keep to the clip in force.
    auto box = Node::create();
    box->setContentSize({120, 60});
    auto clip = ClippingNode::create(box);
    clip->setPosition(560, 100);
    auto inClip = Sprite::create("fade.png");
    inClip->setPosition(60, 30);
    inClip->setRotation(25);
    clip->addChild(inClip);
    scene->addChild(clip);
    f.app.director().drawScene();
    const auto fresh = pixels(*f.renderer);
    const unsigned long made = f.renderer->stats().turnedMade;
    f.app.director().drawScene();
    f.app.director().drawScene();
    EXPECT_GT(f.renderer->stats().turnedMade, made);
    EXPECT_GT(f.renderer->stats().turnedReused, 0u);
    const auto kept = pixels(*f.renderer);
    ASSERT_EQ(kept.size(), fresh.size());
    size_t differ = 0;
    for (size_t i = 0; i < kept.size(); ++i) differ += (kept[i] & 0xFFFFFFu) != (fresh[i] & 0xFFFFFFu);
    EXPECT_EQ(differ, 0u) << "pixels that differ from the picture turned afresh";

    // A turn that changes every frame is drawn afresh each time, never kept.
    const unsigned long keptBefore = f.renderer->stats().turnedMade;
    for (int frame = 0; frame < 10; ++frame) {
        sprites[0]->setRotation(15.f + static_cast<float>(frame) * 3.f);
        f.app.runFrames(1);
    }
    EXPECT_EQ(f.renderer->stats().turnedMade, keptBefore);
}

TEST(SdlRenderer, AClipShapesCoverageIsWorkedOutOnceWhileItStandsStill) {
    RenderFixture f;
    auto scene = f.app.runScene();
    auto circle = DrawNode::create();
    circle->drawSolidCircle({0, 0}, 50, Color4F(1, 1, 1, 1));
    auto clip = ClippingNode::create(circle);
    clip->setPosition(300.5f, 300.25f);
    auto face = LayerColor::create({200, 40, 40, 255}, 100, 100);
    face->setPosition(-50, -50);
    clip->addChild(face);
    scene->addChild(clip);
    f.app.director().drawScene();
    const auto first = pixels(*f.renderer);
    EXPECT_EQ(f.renderer->stats().masksMade, 1u);
    // Frames of the same avatar, the picture inside it changing: the mask is the one worked out
    // first, and the pixels are those of a mask worked out afresh.
    face->setColor({40, 200, 40});
    f.app.director().drawScene();
    face->setColor({200, 40, 40});
    f.app.director().drawScene();
    EXPECT_EQ(f.renderer->stats().masksMade, 1u);
    EXPECT_EQ(f.at(300, 300), (Rgb{200, 40, 40}));
    EXPECT_EQ(pixels(*f.renderer), first);
    // Moved, it is another mask; the corners outside the circle are still the background.
    clip->setPosition(600, 300);
    f.app.runFrames(1);
    EXPECT_EQ(f.renderer->stats().masksMade, 2u);
    EXPECT_EQ(f.at(600, 300), (Rgb{200, 40, 40}));
    EXPECT_TRUE(isBackground(f.at(553, 253)));
    EXPECT_TRUE(isBackground(f.at(300, 300)));
}
