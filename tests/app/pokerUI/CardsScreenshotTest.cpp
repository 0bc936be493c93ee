// Three face-up cards and a seat's turn ring, drawn by the real renderer on the table and written to
// <build>/screenshots/cards.png for a person to look at. The checks read back pixels that only come
// out right when the faces, the back-to-face flip, the round avatar and the ring's sweep and colour
// are right.
#include <gtest/gtest.h>


#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/PokerCard.h"
#include "app/pokerUI/SeatCircleProgress.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/RenderFixture.h"

using rdv::PokerCard;
using rdv::SeatCircleProgress;
using rendertest::RenderFixture;
using rendertest::Rgb;

namespace {

bool near(const Rgb& a, const Rgb& b, int tolerance = 40) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
bool looksRed(const Rgb& c) { return c.r > c.g + 80 && c.r > c.b + 80; }
bool looksDark(const Rgb& c) { return c.r + c.g + c.b < 200; }

}  // namespace

TEST(PokerCard, ScreenshotOfThreeFaceUpCardsAndTheTurnRing) {
    RenderFixture f;
    ASSERT_TRUE(f.app.director().getSpriteFrameCache().addSpriteFramesWithFile("pokers.plist"));
    auto scene = f.app.runScene();
    auto table = engine::Sprite::create("resource/redorevroom/gold_room_bg.png");
    table->setPosition(640, 360);
    scene->addChild(table);
    f.app.runFrames(1);

    // The ace of hearts, the king of spades and the ten of diamonds, dealt face down and turned.
    const int bytes[] = {0x2E, 0x3D, 0x0A};
    std::vector<std::shared_ptr<PokerCard>> cards;
    for (int i = 0; i < 3; ++i) {
        auto card = PokerCard::create();
        card->setCard(bytes[i]);
        card->setPosition(490 + 150 * i, 380);
        card->setScale(1.5f);
        scene->addChild(card);
        card->showBack();
        card->flip();
        cards.push_back(card);
    }
    // The player's own seat: an avatar in its ring, 45 % of a 10 s turn gone.
    auto avatar = rdv::HeaderNode::create(engine::Sprite::create("resource/common/default_man.png"), std::nullopt, 120, 120);
    avatar->setPosition(640, 140);
    scene->addChild(avatar);
    auto ring = SeatCircleProgress::create(1);
    ring->setPosition(640, 140);
    ring->setScale(1.2f);
    scene->addChild(ring);
    ring->startCountDown(10);
    f.app.advance(4.5);

    const std::string folder = testsupport::screenshotFolder();
    f.app.director().drawScene();
    EXPECT_TRUE(f.renderer->saveScreenshot(folder + "/cards.png"));
    for (auto& card : cards) ASSERT_FALSE(card->isBack());
    for (int i = 0; i < 3; ++i) {
        float cx = 490 + 150.f * i, cy = 380;
        SCOPED_TRACE(i);
        // The face background is light, not the dark back.
        Rgb paper = f.at(cx + 40, cy + 75);
        EXPECT_GT(paper.r + paper.g + paper.b, 600) << paper.r << "," << paper.g << "," << paper.b;
        // The value at the top left, in the suit's colour (scaled 1.5 from (-22, 29)).
        Rgb ink{255, 255, 255};
        for (float dx = -8; dx <= 8; dx += 1)
            for (float dy = -8; dy <= 8; dy += 1) {
                Rgb c = f.at(cx - 33 + dx, cy + 43.5f + dy);
                if (c.r + c.g + c.b < ink.r + ink.g + ink.b) ink = c;
            }
        if (bytes[i] >> 4 == 3) {
            EXPECT_TRUE(looksDark(ink)) << ink.r << "," << ink.g << "," << ink.b;
        } else {
            EXPECT_TRUE(looksRed(ink)) << ink.r << "," << ink.g << "," << ink.b;
        }
    }
    // The avatar is round: its picture shows at the middle, not at the box's corner.
    EXPECT_FALSE(near(f.at(640, 140), f.at(640 - 58, 140 - 58), 30));
    // The ring shows yellow on its swept part (clockwise from the top: the right-hand side at 45 %)
    // and nothing over the left-hand side yet. Radius of the ring line: 62 - 4 at scale 1.2.
    float radius = (62 - 4) * 1.2f;
    Rgb swept = f.at(640 + radius, 140), unswept = f.at(640 - radius, 140);
    EXPECT_TRUE(near(swept, {255, 235, 30}, 60)) << swept.r << "," << swept.g << "," << swept.b;
    EXPECT_FALSE(near(unswept, {255, 235, 30}, 60)) << unswept.r << "," << unswept.g << "," << unswept.b;

    EXPECT_TRUE(f.logged.empty()) << f.logged.front();
}
