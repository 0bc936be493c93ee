#pragma once
// One playing card drawn from its card byte: a back, a face put together from frames of the card
// sheet, the flip from back to face, a dark and a light overlay, and a jitter of the face. The card
// owns its back and its face for its whole life and attaches at most one of them at a time, so the
// side that is not shown waits detached until showFront, showBack or flip brings it in.
#include <memory>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

class PokerCard : public engine::Node {
public:
    static constexpr float CARD_WIDTH = 91;
    static constexpr float CARD_HEIGHT = 124;
    static constexpr float DEFAULT_FLIP_TIME = 0.25f;
    // How long the face takes to turn in from its slant once the back has gone edge-on.
    static constexpr float FACE_TURN_TIME = 0.06f;
    static constexpr float FACE_START_TURN = -15;
    // The depth of whichever side is attached.
    static constexpr int SIDE_DEPTH = 5;
    static constexpr int INITIAL_CARD = 0x2E;  // the ace of hearts

    PokerCard();
    ~PokerCard() override;
    static std::shared_ptr<PokerCard> create() { return std::make_shared<PokerCard>(); }

    // Shows that card on the face; nothing when it is the current byte.
    PokerCard& setCard(int byte);
    int getCard() const { return card_; }
    int getValue() const { return value_; }
    int getSuit() const { return suit_; }

    PokerCard& showFront();
    // `duration` only sets how long the back's face-on reset lasts; nothing visible changes.
    void showBack(float duration = 0);
    // Turns the back edge-on over `time`, then brings the face in from a slant.
    PokerCard& flip(float time = DEFAULT_FLIP_TIME);
    bool isBack() const { return isBack_; }

    // The face background picture.
    const engine::SpritePtr& getFrontSprite() const { return frontBg_; }
    const engine::SpritePtr& getBack() const { return back_; }
    const engine::NodePtr& getFace() const { return face_; }

    PokerCard& showDark();
    void hideDark();
    // The light overlay, whatever the names say.
    PokerCard& addDark();
    void removeDark();

    PokerCard& shake();
    PokerCard& stopShake();
    bool isShaking() const { return shaking_; }

    static float getCardWidth() { return CARD_WIDTH; }
    static float getCardHeight() { return CARD_HEIGHT; }

    // Ends the per-frame work and lets go of the back and the face; the card is not used after.
    void dispose();
    // Leaving the tree for good: the shake stops, the light overlay goes and both sides are detached
    // and let go.
    void cleanup() override;

private:
    void attachSide(const engine::NodePtr& side);
    void detachSide(const engine::NodePtr& side);
    void stopFlip();
    // After the back went edge-on in a flip.
    void turnInFace();
    void placeBigPicture();

    int card_ = INITIAL_CARD;
    int value_ = INITIAL_CARD % 16;
    int suit_ = INITIAL_CARD >> 4;
    bool isBack_ = true;
    bool shaking_ = false;

    engine::SpritePtr back_;
    engine::NodePtr face_;
    engine::SpritePtr frontBg_;
    engine::SpritePtr bigPicture_;
    engine::SpritePtr smallSuit_;
    engine::SpritePtr valuePicture_;
    engine::SpritePtr darkOverlay_;
    engine::SpritePtr lightOverlay_;
};

using PokerCardPtr = std::shared_ptr<PokerCard>;

}  // namespace rdv
