/*
 * Checks a playing card whose one byte holds suit and value, and whose two sides, face and back,
 * are attached to the card one at a time. The helpers read the face's parts by their place in the
 * drawing order, and the first tests compare them with the frame names expected for a byte. The
 * later tests put the card in a scene and step the app's clock to follow flips, shakes and
 * overlays. The last two check that a card which leaves the scene or is disposed lets go of both
 * sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "CardTestSupport.h"
#include "app/pokerUI/CardByte.h"
#include "app/pokerUI/PokerCard.h"

using cardtest::CardSheetApp;
using rdv::CardByte;
using rdv::PokerCard;

namespace {

// The cast isn't checked, so index must name one of the sprites below; at throws if the face has
// fewer children.
engine::Sprite& part(const PokerCard& card, size_t index) {
    // The face's parts in drawing order: background, large picture, small suit, value.
    return static_cast<engine::Sprite&>(*card.getFace()->getChildren().at(index));
}
std::string bigPicture(const PokerCard& card) { return part(card, 1).getImageName(); }
std::string smallSuit(const PokerCard& card) { return part(card, 2).getImageName(); }
std::string valueFrame(const PokerCard& card) { return part(card, 3).getImageName(); }

// The large picture stands 10 inside the right edge and 14 above the bottom edge of the card.
void expectBigPicturePlacedBySize(const PokerCard& card) {
    const engine::Sprite& big = part(card, 1);
    engine::Size size = big.getContentSize();
    EXPECT_FLOAT_EQ(big.getPositionX() + size.width / 2, 91.f / 2 - 10);
    EXPECT_FLOAT_EQ(big.getPositionY() - size.height / 2, -124.f / 2 + 14);
}

// A side that isn't shown has no place in the card's children, so its parent tells which side is
// up.
bool attached(const PokerCard& card, const engine::NodePtr& side) { return side->getParent() == &card; }

}  // namespace

TEST(PokerCard, EveryCardOfTheDeckShowsItsSuitAndValueFromTheSheet) {
    CardSheetApp f;
    const char* suits[] = {"diamond", "club", "heart", "spade"};
    // One card goes through all 52 bytes, so each setCard has to replace what the one before it
    // left on the face.
    auto card = PokerCard::create();
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 2; value <= 14; ++value) {
            // The upper four bits hold the suit and the lower four the value: the king of hearts
            // is 2 * 16 + 13 = 45, or 0x2D.
            int byte = suit * 16 + value;
            SCOPED_TRACE(byte);
            EXPECT_EQ(CardByte::suit(byte), suit);
            EXPECT_EQ(CardByte::value(byte), value);

            card->setCard(byte);
            EXPECT_EQ(card->getCard(), byte);
            EXPECT_EQ(card->getSuit(), suit);
            EXPECT_EQ(card->getValue(), value);
            std::string colour = (suit == 0 || suit == 2) ? "red" : "black";
            EXPECT_EQ(valueFrame(*card), "#" + colour + "_" + std::to_string(value) + ".png");
            EXPECT_EQ(smallSuit(*card), std::string("#small_") + suits[suit] + ".png");
            // Jack, queen and king have a figure for each colour, shared by the two suits of that
            // colour. Every other value, the ace at 14 included, shows the large suit sign.
            if (value >= 11 && value <= 13) {
                EXPECT_EQ(bigPicture(*card), "#character_" + colour + "_" + std::to_string(value) + ".png");
            } else {
                EXPECT_EQ(bigPicture(*card), std::string("#big_") + suits[suit] + ".png");
            }
            // A frame name missing from the sheet would leave a placeholder, which comparing names
            // alone wouldn't reveal.
            for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(part(*card, i).isPlaceholder()) << part(*card, i).getImageName();
            expectBigPicturePlacedBySize(*card);
        }
    }
}

TEST(PokerCard, TheWorkedBytesNameTheirCards) {
    CardSheetApp f;
    struct Case {
        int byte;
        const char* value;
        const char* suit;
        const char* big;
    };
    for (const Case& c : {Case{0x2E, "#red_14.png", "#small_heart.png", "#big_heart.png"},
                          Case{0x02, "#red_2.png", "#small_diamond.png", "#big_diamond.png"},
                          Case{0x3D, "#black_13.png", "#small_spade.png", "#character_black_13.png"},
                          Case{0x0B, "#red_11.png", "#small_diamond.png", "#character_red_11.png"},
                          Case{0x3E, "#black_14.png", "#small_spade.png", "#big_spade.png"}}) {
        SCOPED_TRACE(c.byte);
        auto card = PokerCard::create();
        // 0x13 is the three of clubs.
        card->setCard(0x13).setCard(c.byte);  // from another card, so that 0x2E changes too
        EXPECT_EQ(valueFrame(*card), c.value);
        EXPECT_EQ(smallSuit(*card), c.suit);
        EXPECT_EQ(bigPicture(*card), c.big);
    }
}

TEST(PokerCard, ANewCardHoldsTheAceOfHeartsAndSettingItAgainChangesNothing) {
    CardSheetApp f;
    auto card = PokerCard::create();
    EXPECT_EQ(card->getCard(), 0x2E);
    EXPECT_TRUE(card->isBack());
    // Neither side shows until asked.
    EXPECT_EQ(card->getChildrenCount(), 0u);
    EXPECT_EQ(valueFrame(*card), "#red_14.png");

    // Setting the byte the card already holds must leave the parts where creation put them.
    card->setCard(0x2E);
    EXPECT_EQ(part(*card, 1).getPosition(), engine::Vec2(10, -22));
    EXPECT_EQ(part(*card, 2).getPosition(), engine::Vec2(-22, -1));
    EXPECT_EQ(part(*card, 3).getPosition(), engine::Vec2(-22, 29));
    EXPECT_EQ(part(*card, 0).getImageName(), "#front_bg.png");
    EXPECT_EQ(card->getFrontSprite().get(), &part(*card, 0));
    EXPECT_EQ(card->getBack()->getImageName(), "#back_bg.png");
    EXPECT_TRUE(card->getBack()->isFlippedX());
}

TEST(PokerCard, AByteOutsideTheFourSuitsKeepsTheFramesButIsStored) {
    CardSheetApp f;
    auto card = PokerCard::create();
    card->setCard(0x3D);
    // 0x4E splits into suit 4 and value 14, 0xF2 into suit 15 and value 2. Suits end at 3, so the
    // face keeps the king of spades from 0x3D, while getCard, getSuit and getValue follow the new
    // byte.
    for (int byte : {0x4E, 0xF2}) {
        SCOPED_TRACE(byte);
        card->setCard(byte);
        EXPECT_EQ(card->getCard(), byte);
        EXPECT_EQ(card->getSuit(), byte >> 4);
        EXPECT_EQ(card->getValue(), byte % 16);
        EXPECT_EQ(valueFrame(*card), "#black_13.png");
        EXPECT_EQ(smallSuit(*card), "#small_spade.png");
        EXPECT_EQ(bigPicture(*card), "#character_black_13.png");
        expectBigPicturePlacedBySize(*card);
    }
}

TEST(PokerCard, ASheetWithoutAFaceBackgroundUsesTheDarkCard) {
    CardSheetApp f;
    // Removed before the card is created, since it's the creation that chooses the background.
    f.app.director().getSpriteFrameCache().removeSpriteFrameByName("front_bg.png");
    EXPECT_EQ(PokerCard::create()->getFrontSprite()->getImageName(), "#poker_dark.png");
}

TEST(PokerCard, ShowFrontAndShowBackAttachOneSideAtATime) {
    CardSheetApp f;
    auto card = PokerCard::create();
    f.scene->addChild(card);
    card->showFront();
    EXPECT_TRUE(attached(*card, card->getFace()));
    EXPECT_FALSE(attached(*card, card->getBack()));
    EXPECT_EQ(card->getFace()->getLocalZOrder(), PokerCard::SIDE_DEPTH);
    EXPECT_TRUE(card->isBack());  // only showBack and flip change the flag

    // The sides change places within the call; only the turn of the back takes time and has come
    // to rest at 0 after the wait.
    card->showBack(0.3f);
    EXPECT_TRUE(card->isBack());
    EXPECT_TRUE(attached(*card, card->getBack()));
    EXPECT_FALSE(attached(*card, card->getFace()));
    f.app.advance(0.5);
    EXPECT_FLOAT_EQ(card->getBack()->getTurnY(), 0);
    EXPECT_EQ(card->getChildrenCount(), 1u);
}

TEST(PokerCard, AFlipTurnsTheBackEdgeOnThenBringsTheFaceInFromASlant) {
    CardSheetApp f;
    auto card = PokerCard::create();
    f.scene->addChild(card);
    card->showBack();
    // Taken just before flip, so the times below count from the start of the turn.
    double start = f.app.clock().now();
    card->flip();
    EXPECT_FALSE(card->isBack());
    EXPECT_TRUE(attached(*card, card->getBack()));

    // Halfway through the 0.25 s turn. The wide range from 20 to 70 leaves room for frame steps
    // and for how the turn speeds up or slows down.
    f.app.advance(0.125);
    EXPECT_GT(card->getBack()->getTurnY(), 20);
    EXPECT_LT(card->getBack()->getTurnY(), 70);
    EXPECT_FALSE(attached(*card, card->getFace()));

    // Frame by frame: the face comes in once the back is edge-on at 0.25 s, slanted, and is face-on
    // 0.06 s later.
    while (!attached(*card, card->getFace()) && f.app.clock().now() - start < 1) f.app.runFrames(1);
    // The change shows only on a frame, so the tolerance is two and a half frames at 60 a second,
    // about 0.04 s.
    EXPECT_NEAR(f.app.clock().now() - start, 0.25, 2.5 / 60);
    EXPECT_FALSE(attached(*card, card->getBack()));
    EXPECT_LT(card->getFace()->getTurnY(), 0);
    EXPECT_GE(card->getFace()->getTurnY(), -15);
    while (card->getFace()->getTurnY() != 0 && f.app.clock().now() - start < 1) f.app.runFrames(1);
    // 0.25 + 0.06 = 0.31, with one more frame of tolerance for the second stage.
    EXPECT_NEAR(f.app.clock().now() - start, 0.31, 3.5 / 60);
    // The back was edge-on when it was taken off; its turn has to return to 0, or it would be
    // invisible the next time it's shown.
    EXPECT_FLOAT_EQ(card->getBack()->getTurnY(), 0);
    f.app.advance(0.5);
    EXPECT_FLOAT_EQ(card->getFace()->getTurnY(), 0);
    EXPECT_EQ(card->getChildrenCount(), 1u);
}

TEST(PokerCard, ShowingTheBackDuringAFlipEndsTheFlip) {
    CardSheetApp f;
    auto card = PokerCard::create();
    f.scene->addChild(card);
    // A turn of 0.2 s caught after 0.1 s, before the face has come in. Had the flip gone on, the
    // half second after showBack would bring the face in and take the back away.
    card->flip(0.2f);
    f.app.advance(0.1);
    card->showBack();
    f.app.advance(0.5);
    EXPECT_TRUE(card->isBack());
    EXPECT_TRUE(attached(*card, card->getBack()));
    EXPECT_FALSE(attached(*card, card->getFace()));
    EXPECT_FLOAT_EQ(card->getBack()->getTurnY(), 0);
}

TEST(PokerCard, OverlaysAreAddedOnceAndRemovedSafely) {
    CardSheetApp f;
    auto card = PokerCard::create();
    // Taking off overlays that were never added must do nothing. The child count is read after
    // this and serves as the base for the checks below.
    card->hideDark();
    card->removeDark();
    size_t bare = card->getFace()->getChildrenCount();

    card->showDark().showDark();
    card->addDark().addDark();
    // Four calls, but two overlays: showDark and addDark each put on their own and ignore the
    // repeat. They lie behind the face's own parts in the list, in the order they were added, so
    // they are found at bare and bare + 1.
    ASSERT_EQ(card->getFace()->getChildrenCount(), bare + 2);
    auto& dark = static_cast<engine::Sprite&>(*card->getFace()->getChildren()[bare]);
    auto& light = static_cast<engine::Sprite&>(*card->getFace()->getChildren()[bare + 1]);
    EXPECT_EQ(dark.getImageName(), "#poker_dark.png");
    EXPECT_EQ(dark.getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(light.getImageName(), "#poker_light_overlay.png");
    EXPECT_EQ(light.getPosition(), engine::Vec2(1.5f, -1));
    EXPECT_FLOAT_EQ(light.getScaleX(), 0.98f);
    EXPECT_FLOAT_EQ(light.getScaleY(), 0.98f);

    card->hideDark();
    card->removeDark();
    EXPECT_EQ(card->getFace()->getChildrenCount(), bare);
}

TEST(PokerCard, AShakingFaceStaysWithinOneUnitAndComesBackToRest) {
    CardSheetApp f;
    auto card = PokerCard::create();
    f.scene->addChild(card);
    // The second shake must not add to the first, which could carry the face beyond one unit, and
    // a single stopShake has to end it.
    card->showFront().shake().shake();
    bool moved = false;
    for (int i = 0; i < 300; ++i) {
        f.app.runFrames(1);
        engine::Vec2 p = card->getFace()->getPosition();
        ASSERT_LE(std::abs(p.x), 1.f);
        ASSERT_LE(std::abs(p.y), 1.f);
        moved = moved || p != engine::Vec2(0, 0);
    }
    // Without this, a face that never moved would pass the bounds above.
    EXPECT_TRUE(moved);
    card->stopShake();
    // The face is back at rest as soon as stopShake returns. The frames that follow show that
    // nothing left running moves it again.
    EXPECT_EQ(card->getFace()->getPosition(), engine::Vec2(0, 0));
    f.app.runFrames(5);
    EXPECT_EQ(card->getFace()->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(card->isShaking());
}

TEST(PokerCard, LeavingTheTreeForGoodDropsBothSidesEvenMidFlip) {
    CardSheetApp f;
    auto card = PokerCard::create();
    f.scene->addChild(card);
    card->addDark();
    card->shake();
    card->flip();
    f.app.advance(0.1);
    // Weak pointers watch the sides without keeping them alive. The test still holds the card
    // itself, so if they expire it's because the card let go of its sides.
    std::weak_ptr<engine::Node> back = card->getBack(), face = card->getFace();

    card->removeFromParent();
    EXPECT_FALSE(card->isShaking());
    EXPECT_EQ(card->getChildrenCount(), 0u);
    EXPECT_TRUE(back.expired());
    EXPECT_TRUE(face.expired());
    // Runs well past the end of the interrupted flip, whose remaining steps must not reach for the
    // sides that are gone.
    f.app.advance(0.5);
    // A later call on a card that went is harmless.
    card->showFront().flip();
    card->showBack();
}

TEST(PokerCard, DisposeEndsTheShakeAndLetsGoOfBothSides) {
    CardSheetApp f;
    auto card = PokerCard::create();
    f.scene->addChild(card);
    card->showFront().shake();
    std::weak_ptr<engine::Node> back = card->getBack();
    // Unlike the test above, the card stays in the scene, so the frames at the end still visit a
    // card that has no sides.
    card->dispose();
    EXPECT_FALSE(card->isShaking());
    EXPECT_TRUE(back.expired());
    f.app.runFrames(3);
}
