#pragma once
// One seat of the table, bound for life to the server seat of its index: it shows whoever holds
// that seat, or nobody (uid -1, server seat NoPlayerSeatId). It draws the player's avatar, name and
// balance, the three cards with the hand-type badge, the bet box with its chip pile, the seen sign
// and the fold text, runs the turn ring with its late warning, the turn pulse and the winner
// effect; it holds no rule of the game and shows only what the seat manager tells it. It sends
// nothing and calls no manager: what starts here (a tap on an empty seat or on a player, the late
// warning of the own turn, the own win) goes up through the callbacks the seat manager gives it.
//
// The view keeps one flag of the table current: whenever the state of the view holding the player
// is set, isMeInGames becomes whether that state is USER_PLAY.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/pokerUI/AvatarLoader.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/audio/AudioEngine.h"

namespace rdv {

class HeaderNode;
class PokerCard;
class SeatCircleProgress;
class UIButton;

class SeatView : public engine::Node {
public:
    using Callback = std::function<void()>;
    // What the view reports up. An empty one is not called.
    struct Reports {
        std::function<void(int seat)> sitDownTapped;     // an empty seat tapped while the user holds none
        std::function<void(long long uid)> playerTapped;  // a seated player tapped
        Callback lateWarning;                             // the own turn's last quarter began
        Callback ownWin;                                  // the own view won the hand
        std::function<void(long long uid)> giftTapped;    // the gift button of a seated player
    };

    // Stands at the spot of its index on the scene's seat layer.
    SeatView(const RoomContext& ctx, int index, Reports reports = {});
    // A picture still on its way is withdrawn from the image cache.
    ~SeatView() override;

    int getIndex() const { return index_; }
    void setUid(long long uid) { uid_ = uid; }
    long long getUid() const { return uid_; }
    // A player sits here: the view stands for its server seat, which is its index.
    void takeSeat() { seated_ = true; }
    // The index while a player sits here, NoPlayerSeatId while the seat is empty.
    int getServerSeatId() const { return seated_ ? index_ : RedorevConst::NoPlayerSeatId; }
    void setUState(int state);
    int getUState() const { return uState_; }
    // The balance in the room's money format; a negative amount shows "0", an empty seat nothing.
    void updateMoney(long long money);
    long long getMoney() const { return money_; }
    const std::string& getMoneyText() const;
    // Another player's name and balance under the avatar, and the own balance's larger box (null
    // until the own view first shows a balance).
    const engine::NodePtr& miniInfoPanel() const { return miniInfo_; }
    const engine::NodePtr& ownMoneyBox() const { return mCoinBg_; }
    void setVip(int vip) { vip_ = vip; }
    int getVip() const { return vip_; }
    void updateGiftIcon(int giftId) { giftId_ = giftId; }
    int getGiftId() const { return giftId_; }
    void showInviteSeat() {}
    void hideInviteSeat() {}
    void setNowPos(int spot) { nowPos_ = spot; }
    int getNowPos() const { return nowPos_; }
    // The spot of the index under the current mapping.
    int getFixSeatId() const;
    // Re-lays cards, badge and bet box for the current spot, and the marker and touch area for who
    // sits where.
    void updateSeatConfig();
    bool sitDownMarkerVisible() const { return sitdown_->isVisible(); }
    const std::shared_ptr<UIButton>& seatButton() const { return seatBtn_; }
    // The transparent gift button beside the avatar; made hidden, and nothing shows it.
    const std::shared_ptr<UIButton>& giftButton() const { return giftBtn_; }
    // A tap on the seat: an empty seat while the user holds none reports a sit-down tap, a seat with
    // a player reports that player, anything else does nothing.
    void dealSeatClick();

    void setNickName(const std::string& name);
    const std::string& getNickName() const { return nickName_->getString(); }
    void showHeader() { header_->setVisible(true); }
    void hideHeader() { header_->setVisible(false); }
    // Starts an avatar load for a new generation: the default picture for the gender shows at once,
    // the player's icon comes through the avatar cache (at once when it is on disk, later when it
    // is downloaded).
    void setHeaderConfig(const std::string& icon, int lid, std::optional<int> gender);
    // A picture for generation `generation` is shown only while no newer load has started.
    void updateHeader(int generation, const engine::SpritePtr& picture);
    int getLoadIndex() const { return loadIndex_; }
    // The picture the avatar shows: its file, or the address it was downloaded from.
    const std::string& getHeaderPicture() const { return headerPicture_; }
    const std::shared_ptr<HeaderNode>& headerImage() const { return headerImage_; }
    void setHeadBright();
    void setHeadDark();
    bool isHeadDark() const { return headMask_->isVisible(); }

    // The chip pile for the amount, laid at once / flying from the seat.
    void posBet(long long amount);
    void moveBet(long long amount);
    void setBet(long long amount);
    long long getBet() const { return bet_; }
    const std::string& getBetText() const { return betNum_->getString(); }
    const engine::Scale9SpritePtr& betBox() const { return betBg_; }
    const std::shared_ptr<engine::Label>& betLabel() const { return betNum_; }
    const std::vector<engine::SpritePtr>& getCoins() const { return coins_; }
    // Forgets the pile (its pictures stay on the chip layer) and sets the bet to 0.
    void clearCoins();

    // Card n (1-3) back up, unless the cards are face up; then done.
    void dealCards(const Json& message, int n, Callback done = nullptr);
    void showCardBack(int n);
    // The own cards face up, at once with `immediate`.
    void seeCardAnim(bool immediate = false);
    // A player's result {cards, cardType}: face up / back down again.
    void showCard(const Json& result);
    void shownCardToCardBack(const Json& result);
    void foldCard();
    void clearTable();
    void setIsShow(bool show) { isShow_ = show; }
    bool getIsShow() const { return isShow_; }
    void showSeeCardSign();
    void hideSeeCardSign();
    bool seeCardSignVisible() const { return seeCardSign_ && seeCardSign_->isVisible(); }
    bool foldTextVisible() const { return foldTxt_ && foldTxt_->isVisible(); }
    void showCardType(int type);
    void hideCardType();
    int getShownCardType() const { return shownType_; }
    const std::shared_ptr<PokerCard>& card(int n) const { return cards_[static_cast<std::size_t>(n - 1)]; }

    // The turn ring for the seat's turn. A given done becomes the ring's finish callback; without
    // one the ring keeps the callback it had. On the own view the last quarter of the time sounds
    // the late warning.
    void startCountDown(float seconds, Callback done = nullptr);
    // The ring stops and hides and runs its finish callback, also when no countdown was running.
    void stopCountDown();
    bool isCountingDown() const;
    const std::shared_ptr<SeatCircleProgress>& circleProgress() const { return circleProgress_; }
    // The late warning of the own turn: the first call while armed plays the countdown sound and
    // has the dealer knock on the table; later calls wait for stopShakeCard to arm it again.
    void shakeCard();
    // Arms the warning again and stops its sound.
    void stopShakeCard();
    bool isShakeArmed() const { return needShake_; }
    // The turn pulse of the two lights round the avatar.
    void userTurnsAnim();
    const engine::SpritePtr& turnLight(int n) const { return n == 1 ? headCircleLight1_ : headCircleLight2_; }
    // Stars, sparkle and light burst at the seat, with the winner banner for two seconds.
    void showWinnerAnim();
    // The five particle effects of the winner effect, null until its first use (n 1 to 5).
    const engine::ParticleSystemPtr& emitter(int n) const { return emitters_[static_cast<std::size_t>(n - 1)]; }
    void hideAllEmitters();
    // On the own view a win above 0 shows the you-win banner.
    void playGameResultAnim(long long winMoney);

    // Nobody sits here any more.
    void standUp();
    // Whether the view holds the player using the app.
    bool isOwnSeat() const;
    // The own seat number points at this view.
    bool isOwnView() const;

    const RoomContext* ctx = nullptr;

    // Avatar, mask and turn-light scales of the current layout (all 1 until the first one).
    float getHeadScale() const { return headScale_; }

private:
    void layCoins(long long amount, bool fly);
    // The panel that shows this view's balance: the own box on the own view, else the mini panel.
    void showMoneyPanel();
    void layMoneyRow();
    void layBetBox();
    void loadHeaderImage(int generation, const std::string& icon, int lid);
    void pressAvatar(bool pressed);

    int index_;
    long long uid_ = -1;
    bool seated_ = false;
    Reports reports_;
    int uState_ = RedorevConst::USER_STAND;
    long long money_ = 0;
    int vip_ = 0;
    int giftId_ = 0;
    int nowPos_;
    long long bet_ = 0;
    bool isShow_ = false;
    bool needShake_ = true;
    std::optional<engine::AudioEngine::Handle> shakeHandle_;
    int shownType_ = 0;
    int loadIndex_ = 0;
    float headScale_ = 1;
    float headMaskScale_ = 1;
    float headCircleLightScale_ = 1;
    std::string headerPicture_;
    std::vector<engine::SpritePtr> coins_;
    AvatarLoader avatar_;

    engine::NodePtr sitdown_;
    engine::NodePtr header_;
    std::shared_ptr<HeaderNode> headerImage_;
    engine::SpritePtr headFrame_;
    engine::NodePtr headMask_;
    engine::SpritePtr headCircleLight1_;
    engine::SpritePtr headCircleLight2_;
    std::shared_ptr<UIButton> seatBtn_;
    std::shared_ptr<UIButton> giftBtn_;
    std::shared_ptr<SeatCircleProgress> circleProgress_;
    engine::NodePtr miniInfo_;
    std::shared_ptr<engine::Label> nickName_;
    engine::SpritePtr smoneyIcon_;
    std::shared_ptr<engine::Label> money_label_;
    engine::NodePtr mCoinBg_;
    engine::SpritePtr mCoinIcon_;
    std::shared_ptr<engine::Label> mMoney_;
    engine::Scale9SpritePtr betBg_;
    std::shared_ptr<engine::Label> betNum_;
    std::array<engine::ParticleSystemPtr, 5> emitters_{};
    std::array<std::shared_ptr<PokerCard>, 3> cards_{};
    engine::NodePtr typeImg_;
    engine::NodePtr seeCardSign_;
    engine::NodePtr foldTxt_;
};

using SeatViewPtr = std::shared_ptr<SeatView>;

}  // namespace rdv
