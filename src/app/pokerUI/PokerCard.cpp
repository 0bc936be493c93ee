/*
 * Builds a card from a back sprite and a face node, and swaps the two as children to show a side
 * or play the flip. setCard only changes the face's pictures, so it works whichever side is
 * attached. A flip runs as tagged actions, first on the back and then, through turnInFace, on the
 * face; stopFlip ends both before a side is chosen anew. Overlays and the shake act on the face
 * alone. dispose and cleanup drop the sides, which is why the other methods test them for null.
 */
#include "app/pokerUI/PokerCard.h"

#include "app/pokerUI/CardByte.h"
#include "app/pokerUI/Jitter.h"
#include "core/util/Printf.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"

namespace rdv {

namespace {

// The flip's steps run on the back and the face; the tag lets a later flip or side change end them.
constexpr int FLIP_TAG = 0x0F11;

// Both tables are indexed by suit number, so their order is fixed: the initial card 0x2E has suit
// 0x2E >> 4 = 2, the heart.
const char* const kSmallSuits[] = {"#small_diamond.png", "#small_club.png", "#small_heart.png", "#small_spade.png"};
const char* const kBigSuits[] = {"#big_diamond.png", "#big_club.png", "#big_heart.png", "#big_spade.png"};

}  // namespace

// Neither side is attached yet. The pictures start as the ace of hearts to agree with
// INITIAL_CARD, because setCard returns early for that byte and would not draw it.
PokerCard::PokerCard() {
    back_ = engine::Sprite::create("#back_bg.png");
    back_->setFlippedX(true);

    face_ = engine::Node::create();
    // Older card sheets have no separate face background; the dark card stands in for it there.
    bool hasFrontBg = engine::Director::getInstance()->getSpriteFrameCache().hasFrame("front_bg.png");
    frontBg_ = engine::Sprite::create(hasFrontBg ? "#front_bg.png" : "#poker_dark.png");
    bigPicture_ = engine::Sprite::create(kBigSuits[CardByte::HEART]);
    smallSuit_ = engine::Sprite::create(kSmallSuits[CardByte::HEART]);
    valuePicture_ = engine::Sprite::create(sprintf("#red_%d.png", CardByte::ACE));
    bigPicture_->setPosition(10, -22);
    smallSuit_->setPosition(-22, -1);
    valuePicture_->setPosition(-22, 29);
    face_->addChild(frontBg_);
    face_->addChild(bigPicture_);
    face_->addChild(smallSuit_);
    face_->addChild(valuePicture_);
}

PokerCard::~PokerCard() = default;

PokerCard& PokerCard::setCard(int byte) {
    if (byte == card_) return *this;
    card_ = byte;
    value_ = CardByte::value(byte);
    suit_ = CardByte::suit(byte);
    // With an unknown suit the face keeps its earlier pictures, although the getters already
    // report the new byte; the check also keeps the table lookups within their four entries.
    if (CardByte::isKnownSuit(suit_)) {
        bool red = CardByte::isRed(suit_);
        smallSuit_->setImage(kSmallSuits[suit_]);
        valuePicture_->setImage(sprintf(red ? "#red_%d.png" : "#black_%d.png", value_));
        // The ace carries the value 14 (0x2E % 16), above the king, so it takes the big suit
        // picture like the number cards.
        if (value_ >= CardByte::JACK && value_ <= CardByte::KING) {
            bigPicture_->setImage(sprintf(red ? "#character_red_%d.png" : "#character_black_%d.png", value_));
        } else {
            bigPicture_->setImage(kBigSuits[suit_]);
        }
    }
    // Must follow the image change, because the position depends on the new picture's size.
    placeBigPicture();
    return *this;
}

void PokerCard::placeBigPicture() {
    // Right edge 10 inside the card's right edge, bottom edge 14 above its bottom edge.
    engine::Size size = bigPicture_->getContentSize();
    // Positions are measured from the card's centre. A 40 by 50 picture goes to x = 45.5 - 10 - 20
    // = 15.5 and y = 25 - (62 - 14) = -23.
    bigPicture_->setPosition(CARD_WIDTH / 2 - 10 - size.width / 2, size.height / 2 - (CARD_HEIGHT / 2 - 14));
}

void PokerCard::attachSide(const engine::NodePtr& side) {
    if (side && side->getParent() != this) addChild(side, SIDE_DEPTH);
}

void PokerCard::detachSide(const engine::NodePtr& side) {
    // The false detaches the side without cleaning it up, since it is kept for showing again;
    // cleanup() therefore cleans the sides itself.
    if (side && side->getParent() == this) removeChild(side, false);
}

void PokerCard::stopFlip() {
    if (back_) back_->stopAllActionsByTag(FLIP_TAG);
    if (face_) face_->stopAllActionsByTag(FLIP_TAG);
}

PokerCard& PokerCard::showFront() {
    if (!face_) return *this;
    stopFlip();
    detachSide(back_);
    face_->setTurnY(0);
    attachSide(face_);
    return *this;
}

void PokerCard::showBack(float duration) {
    if (!back_) return;
    stopFlip();
    isBack_ = true;
    detachSide(face_);
    back_->setTurnY(0);
    attachSide(back_);
    if (duration > 0) {
        auto hold = engine::TurnY::create(duration, 0, 0);
        hold->setTag(FLIP_TAG);
        back_->runAction(hold);
    }
}

PokerCard& PokerCard::flip(float time) {
    if (!back_ || !face_) return *this;
    stopFlip();
    // isBack() turns false as soon as the flip starts, while the back is still in view.
    isBack_ = false;
    detachSide(face_);
    // A flip that was stopped halfway may have left the back at a slant, so it starts again from
    // 0.
    back_->setTurnY(0);
    attachSide(back_);
    // The back belongs to the card and holds this action, so a strong pointer here would make a
    // cycle. shared_from_this also needs the card to be owned by a shared_ptr, as create() makes
    // it.
    std::weak_ptr<Node> self = shared_from_this();
    auto turnOut = engine::Sequence::create({engine::TurnY::create(time, 0, 90), engine::CallFunc::create([self] {
                                                 if (auto card = std::static_pointer_cast<PokerCard>(self.lock()))
                                                     card->turnInFace();
                                             })});
    turnOut->setTag(FLIP_TAG);
    back_->runAction(turnOut);
    return *this;
}

void PokerCard::turnInFace() {
    if (!back_ || !face_) return;
    detachSide(back_);
    face_->setTurnY(FACE_START_TURN);
    attachSide(face_);
    std::weak_ptr<Node> self = shared_from_this();
    auto turnIn = engine::Sequence::create(
        {engine::TurnY::create(FACE_TURN_TIME, FACE_START_TURN, -FACE_START_TURN), engine::CallFunc::create([self] {
             auto card = std::static_pointer_cast<PokerCard>(self.lock());
             if (!card) return;
             // The turn-out left the back at 90 degrees; both sides return to 0 so that each is
             // face-on when next attached.
             if (card->back_) card->back_->setTurnY(0);
             if (card->face_) card->face_->setTurnY(0);
         })});
    turnIn->setTag(FLIP_TAG);
    face_->runAction(turnIn);
}

PokerCard& PokerCard::showDark() {
    // One dark overlay at most; as a child of the face it is seen only while the face is attached.
    if (!face_ || darkOverlay_) return *this;
    darkOverlay_ = engine::Sprite::create("#poker_dark.png");
    darkOverlay_->setPosition(0, 0);
    face_->addChild(darkOverlay_);
    return *this;
}

void PokerCard::hideDark() {
    if (!darkOverlay_) return;
    darkOverlay_->removeFromParent();
    darkOverlay_.reset();
}

PokerCard& PokerCard::addDark() {
    // Kept in its own pointer, so this overlay and the one from showDark come and go
    // independently.
    if (!face_ || lightOverlay_) return *this;
    lightOverlay_ = engine::Sprite::create("#poker_light_overlay.png");
    lightOverlay_->setPosition(1.5f, -1);
    lightOverlay_->setScale(0.98f);
    face_->addChild(lightOverlay_);
    return *this;
}

void PokerCard::removeDark() {
    if (!lightOverlay_) return;
    lightOverlay_->removeFromParent();
    lightOverlay_.reset();
}

PokerCard& PokerCard::shake() {
    if (!face_) return *this;
    shaking_ = true;
    // Scheduling again replaces the running update, so a second shake restarts it.
    scheduleUpdateWithCallback([this](float) {
        if (face_) jitterStep(*face_);
    });
    return *this;
}

PokerCard& PokerCard::stopShake() {
    unscheduleUpdate();
    shaking_ = false;
    // The jitter moves the face inside the card, not the card itself, so putting the face back at
    // the origin undoes it.
    if (face_) face_->setPosition(0, 0);
    return *this;
}

void PokerCard::dispose() {
    unscheduleUpdate();
    shaking_ = false;
    back_.reset();
    face_.reset();
}

void PokerCard::cleanup() {
    // Comes before the sides are released, because stopShake and the overlay removal still work on
    // the face.
    stopShake();
    removeDark();
    for (const engine::NodePtr& side : {engine::NodePtr(back_), face_}) {
        if (!side) continue;
        // The side that is not attached still holds the flip's pending steps.
        side->cleanup();
        detachSide(side);
    }
    back_.reset();
    face_.reset();
    Node::cleanup();
}

}  // namespace rdv
