#pragma once
// One seat of the table, bound for life to the server seat of its index: it shows whoever holds
// that seat, or nobody (uid -1, server seat NoPlayerSeatId). It draws the player's avatar, name and
// balance, the three cards with the hand-type badge, the bet box with its chip pile, the seen sign
// and the fold text, and runs the turn ring; it holds no rule of the game and shows only what the
// seat manager tells it.
//
// The view keeps one flag of the table current: whenever the state of the view holding the player
// is set, isMeInGames becomes whether that state is USER_PLAY.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

class PokerCard;

class SeatView : public engine::Node {
public:
    using Callback = std::function<void()>;

    // Stands at the spot of its index on the scene's seat layer.
    SeatView(const RoomContext& ctx, int index);

    int getIndex() const { return index_; }
    void setUid(long long uid) { uid_ = uid; }
    long long getUid() const { return uid_; }
    void setServerSeatId(int seat) { serverSeatId_ = seat; }
    int getServerSeatId() const { return serverSeatId_; }
    void setUState(int state);
    int getUState() const { return uState_; }
    // The balance in the room's money format; a negative amount shows "0", an empty seat nothing.
    void updateMoney(long long money);
    long long getMoney() const { return money_; }
    const std::string& getMoneyText() const;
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
    // Re-lays cards, badge and bet box for the current spot, and the marker for who sits where.
    void updateSeatConfig();
    bool sitDownMarkerVisible() const { return sitdown_->isVisible(); }

    void setNickName(const std::string& name);
    const std::string& getNickName() const { return nickName_->getString(); }
    void showHeader() { header_->setVisible(true); }
    void hideHeader() { header_->setVisible(false); }
    // Starts an avatar load for a new generation; the default picture for the gender shows at once.
    void setHeaderConfig(const std::string& icon, int lid, int gender);
    // A picture for generation `generation` is shown only while no newer load has started.
    void updateHeader(int generation, const std::string& picture);
    int getLoadIndex() const { return loadIndex_; }
    const std::string& getHeaderPicture() const { return headerPicture_; }
    void setHeadBright();
    void setHeadDark();
    bool isHeadDark() const { return headMask_->isVisible(); }

    // The chip pile for the amount, laid at once / flying from the seat.
    void posBet(long long amount);
    void moveBet(long long amount);
    void setBet(long long amount);
    long long getBet() const { return bet_; }
    const std::string& getBetText() const { return betNum_->getString(); }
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

    // The turn ring; stopping it runs its last done callback, also when none was running.
    void startCountDown(float seconds, Callback done = nullptr);
    void stopCountDown();
    bool isCountingDown() const { return countingDown_; }
    void stopShakeCard() { needShake_ = true; }
    void userTurnsAnim();
    void showWinnerAnim() { ++winnerEffects_; }
    int winnerEffects() const { return winnerEffects_; }
    void hideAllEmitters() {}
    void playGameResultAnim(long long winMoney);

    // Nobody sits here any more.
    void standUp();
    // Whether the view holds the player using the app.
    bool isOwnSeat() const;
    // The own seat number points at this view.
    bool isOwnView() const;

    const RoomContext* ctx = nullptr;

private:
    void layCoins(long long amount, bool fly);

    int index_;
    long long uid_ = -1;
    int serverSeatId_ = RedorevConst::NoPlayerSeatId;
    int uState_ = RedorevConst::USER_STAND;
    long long money_ = 0;
    int vip_ = 0;
    int giftId_ = 0;
    int nowPos_;
    long long bet_ = 0;
    bool isShow_ = false;
    bool needShake_ = true;
    bool countingDown_ = false;
    int winnerEffects_ = 0;
    int shownType_ = 0;
    int loadIndex_ = 0;
    std::string headerPicture_;
    std::vector<engine::SpritePtr> coins_;
    Callback countDownDone_;

    engine::NodePtr sitdown_;
    engine::NodePtr header_;
    engine::NodePtr headMask_;
    engine::NodePtr ring_;
    engine::NodePtr miniInfo_;
    std::shared_ptr<engine::Label> nickName_;
    std::shared_ptr<engine::Label> money_label_;
    engine::NodePtr betBg_;
    std::shared_ptr<engine::Label> betNum_;
    std::array<std::shared_ptr<PokerCard>, 3> cards_{};
    engine::NodePtr typeImg_;
    engine::NodePtr seeCardSign_;
    engine::NodePtr foldTxt_;
};

using SeatViewPtr = std::shared_ptr<SeatView>;

}  // namespace rdv
