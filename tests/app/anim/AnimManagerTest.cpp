// The shared animations on the booted app: chat bubbles, gift flights through the gift picture
// cache, rising amounts, the flying mail and the banker heart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/anim/AnimManager.h"
#include "app/anim/ChatBubbleAnim.h"
#include "engine/SpriteFrameCache.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

using rdv::qz;
using testpeer::HttpPeer;

namespace {

// One step of the headless clock. The tests add or take away a few of these around a deadline, to
// look just before it and just after it.
constexpr double FRAME = testsupport::HeadlessApp::FRAME;

// The order of the members matters: app, anim and scene are all read from the app that booted
// builds, so booted has to come first. The scene is taken once, and a test that changes scene
// would go on counting the children of the old one.
struct AnimFixture {
    testsupport::BootedApp booted;
    testsupport::HeadlessApp& app = booted.headless();
    rdv::AnimManager& anim = *qz().AnimManager;
    std::shared_ptr<engine::Scene> scene = app.director().getRunningScene();

    // What the scene gained since `before` children.
    std::vector<engine::NodePtr> added(size_t before) const {
        // This relies on new nodes going to the end of the child list and on the first `before`
        // children staying. The returned vector shares ownership, so a test can still inspect a
        // node that has left the scene.
        const auto& kids = scene->getChildren();
        return {kids.begin() + static_cast<long>(before), kids.end()};
    }
    // The children must all be sprites. A space follows every name, the last one too, which is why
    // the expected strings end in a space.
    static std::string glyphs(const engine::Node& number) {
        std::string names;
        for (const auto& g : number.getChildren()) names += static_cast<engine::Sprite&>(*g).getImageName() + " ";
        return names;
    }
};

}  // namespace

TEST(AnimManager, AChatBubbleStandsBesideThePointForFiveSeconds) {
    AnimFixture f;
    size_t before = f.scene->getChildrenCount();
    f.anim.playChatMsg(engine::Vec2(500, 300), "Good game", qz().Const->DIRECTION_RIGHT);
    auto bubbles = f.added(before);
    ASSERT_EQ(bubbles.size(), 1u);
    auto bubble = std::dynamic_pointer_cast<rdv::ChatBubbleAnim>(bubbles[0]);
    ASSERT_TRUE(bubble);
    // The bubble stands 8 above the point and 8 to one side of it: 500 - 8 = 492 for the right
    // direction, and 500 + 8 = 508 for the left one below.
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(492, 308));
    // The background's right edge is 102 from the bubble's own position: 492 + 102 = 594.
    EXPECT_FLOAT_EQ(bubble->getBackground()->getWorldBoundingBox().getMaxX(), 594);

    f.anim.playChatMsg(engine::Vec2(500, 300), "Thanks", qz().Const->DIRECTION_LEFT);
    EXPECT_EQ(f.added(before).back()->getPosition(), engine::Vec2(508, 308));

    // No point, or a direction the bubble has no side for: nothing.
    f.anim.playChatMsg(std::nullopt, "lost", qz().Const->DIRECTION_LEFT);
    f.anim.playChatMsg(engine::Vec2(1, 1), "lost", qz().Const->DIRECTION_TOP_LEFT);
    EXPECT_EQ(f.added(before).size(), 2u);

    // No frame has run since the first bubble, so both share one deadline: a frame short of 5 s
    // both stand, and a frame past it both are gone.
    f.app.advance(5 - FRAME);
    EXPECT_EQ(f.added(before).size(), 2u);
    f.app.advance(2 * FRAME);
    EXPECT_TRUE(f.added(before).empty());
}

TEST(AnimManager, AGiftFliesFromTheCatalogueAndEveryFlightThatCannotHappenStillCallsBack) {
    AnimFixture f;
    HttpPeer peer;
    peer.setPicture("gift/rose.png", HttpPeer::png(40, 40));
    qz().PlayerManager->setImgUrl(peer.imageUrl(""));
    // The catalogue is keyed by the gift's id as text. Entry 3 names a picture the peer serves, 4
    // one it was never given, and 5 has no picture at all.
    qz().GameState->putString(rdv::Const::KEY_GIFT_INFO,
                              R"({"3": {"img": "gift/rose.png"}, "4": {"img": "gift/gone.png"}, "5": {"name": "x"}})");

    size_t before = f.scene->getChildrenCount();
    int done = 0;
    f.anim.playSendGift({100, 100}, {600, 500}, 3, [&] { ++done; });
    // The first flight has to download its picture, and the sprite joins the scene only after
    // that, so frames are run until it shows.
    ASSERT_TRUE(testsupport::runFramesUntil(f.app, [&] { return f.added(before).size() == 1; }));
    auto gift = std::static_pointer_cast<engine::Sprite>(f.added(before)[0]);
    EXPECT_EQ(gift->getTexture()->getPixelsWide(), 40);
    EXPECT_EQ(gift->getPosition(), engine::Vec2(100, 100));
    EXPECT_FLOAT_EQ(gift->getScale(), 0.55f);
    EXPECT_EQ(peer.countFor("/img/gift/rose.png"), 1u);
    f.app.advance(0.25);
    // Halfway through the 0.5 s flight from x 100 to 600. The wide bounds ask only that the gift
    // is under way, not for an exact speed curve.
    EXPECT_GT(gift->getPositionX(), 200);
    EXPECT_LT(gift->getPositionX(), 500);
    EXPECT_EQ(done, 0);
    f.app.advance(0.25 + 2 * FRAME);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(gift->getParent());

    // Kept in the gift cache: the next flight of that gift asks the network for nothing.
    f.anim.playSendGift({100, 100}, {600, 500}, "3", [&] { ++done; });
    // The id given as the text "3" finds the same entry as the number 3. No frame has run since
    // the call, so the sprite was added within it.
    EXPECT_EQ(f.added(before).size(), 1u) << "served from the cache at once";
    f.app.advance(0.5 + 2 * FRAME);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(peer.countFor("/img/gift/rose.png"), 1u);

    // A picture that does not load (404), an entry without a picture, an unknown gift, no gift.
    for (const rdv::Json& id : {rdv::Json(4), rdv::Json(5), rdv::Json(9), rdv::Json(0), rdv::Json("x")}) {
        SCOPED_TRACE(id.dump());
        int calls = 0;
        f.anim.playSendGift({0, 0}, {1, 1}, id, [&] { ++calls; });
        // Waiting covers a callback made within the call as well as one that comes frames later,
        // after the failed download. The counter is new for each id, so a callback from an earlier
        // round cannot satisfy it.
        ASSERT_TRUE(testsupport::runFramesUntil(f.app, [&] { return calls == 1; }));
        EXPECT_TRUE(f.added(before).empty());
    }
}

TEST(AnimManager, RisingAmountsShowTheSignedShortFormAndGoAfterTheirRise) {
    AnimFixture f;
    size_t before = f.scene->getChildrenCount();
    // Three calls leave two nodes, as a null amount adds none. Zero still counts as an amount and
    // is drawn as plus, 0, pot, 0, 0.
    f.anim.playAddMoney(0, 300, 200);
    f.anim.playAddMoney(-500, 300, 200, 1.5f);
    f.anim.playAddMoney(nullptr, 300, 200);
    auto numbers = f.added(before);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(AnimFixture::glyphs(*numbers[0]),
              "#add_num_plus.png #add_num_0.png #add_num_pot.png #add_num_0.png #add_num_0.png ");
    EXPECT_EQ(AnimFixture::glyphs(*numbers[1]),
              "#add_num_5.png #add_num_0.png #add_num_0.png #add_num_pot.png #add_num_0.png #add_num_0.png ");
    EXPECT_EQ(numbers[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(numbers[1]->getScale(), 1.5f);

    // The amounts start at y 200 and have risen 30 by now. They leave the scene about 1.8 s after
    // they were added.
    f.app.advance(1.75);
    EXPECT_NEAR(numbers[0]->getPositionY(), 230, 0.5);
    f.app.advance(0.05 + 2 * FRAME);
    EXPECT_TRUE(f.added(before).empty());

    // The caller brings its own glyphs here. One entry is enough, because the text "11" uses the
    // same picture twice.
    rdv::NumberImage::GlyphMap dice{{'1', "#dice_result_add_1.png"}};
    for (int direction : {1, 2, 3, 7}) {
        f.anim.playDiceMoneyResult(dice, "11", 100, 100, std::nullopt, direction);
        // No frames run in this loop, so the numbers of earlier rounds may still be in the scene,
        // and the last child is the one just added. Direction 1 anchors at the right edge, 2 at
        // the left and 3 in the middle; 7 has no case of its own and gives the corner (0, 0).
        engine::Vec2 anchor = f.added(before).back()->getAnchorPoint();
        engine::Vec2 expected = direction == 1 ? engine::Vec2(1, 0.5f)
                                : direction == 2 ? engine::Vec2(0, 0.5f)
                                : direction == 3 ? engine::Vec2(0.5f, 0.5f)
                                                 : engine::Vec2(0, 0);
        EXPECT_EQ(anchor, expected) << direction;
    }
}

TEST(AnimManager, TheMailFliesTurnsFadesAndGoes) {
    AnimFixture f;
    auto mailer = engine::Sprite::create(std::string(qz().Res.mailer));
    mailer->setPosition(100, 600);
    f.scene->addChild(mailer);
    f.anim.mailerAnim(mailer, {1100, 80});
    // The flight and the half turn take one second together. The mail is then still in the scene,
    // and leaves it within the next 0.2 s or so.
    f.app.advance(1 + FRAME);
    EXPECT_NEAR(mailer->getPositionX(), 1100, 0.5);
    EXPECT_NEAR(mailer->getRotation(), 180, 0.5);
    EXPECT_EQ(mailer->getParent(), f.scene.get());
    f.app.advance(0.2 + 2 * FRAME);
    EXPECT_FALSE(mailer->getParent());
}

TEST(AnimManager, TheBankerHeartPlaysOnceWhileFadingThenHides) {
    AnimFixture f;
    auto heart = engine::Sprite::create();
    f.scene->addChild(heart);
    auto& frames = f.app.director().getSpriteFrameCache();
    auto animation = engine::Animation::create(
        {frames.getSpriteFrameByName("light_1.png"), frames.getSpriteFrameByName("light_2.png")}, 0.1f);
    f.anim.playBankerHeartAnim(heart, animation);
    // Two frames of 0.1 s are over after 0.2 s, yet the heart is still visible here and partly
    // faded: it is the one-second fade that decides when it hides.
    f.app.advance(0.5);
    EXPECT_TRUE(heart->isVisible());
    EXPECT_LT(heart->getOpacity(), 255);
    f.app.advance(0.5 + 2 * FRAME);
    EXPECT_FALSE(heart->isVisible());
    // An animation that repeated for ever would still be counted as running here.
    EXPECT_EQ(heart->getNumberOfRunningActions(), 0u);

    // The face expressions show nothing.
    size_t before = f.scene->getChildrenCount();
    f.anim.playExpression(engine::Vec2(1, 1), 3);
    EXPECT_EQ(f.scene->getChildrenCount(), before);
}
