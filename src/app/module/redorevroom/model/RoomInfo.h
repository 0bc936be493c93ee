#pragma once
// The room's model of the table as it concerns the player: the own seat and the dealer's, the own
// cards, who has seen their cards, the pot, the table's limits and the amounts the player's turn
// offers. It holds the betting rule that turns the server's blind amount into the chaal and raise
// amounts, the show permission of a turn and the low-balance rule; the server decides everything
// else. One model for the process; the room resets it when it closes, and `reset` keeps the bet
// amounts, the permissions, the limits and the side-show requester of the last table.
//
// Uids are compared as numbers, whether a packet carries them as numbers or as texts.
#include <optional>
#include <vector>

#include "core/util/Json.h"

namespace rdv {

class RoomInfo {
public:
    // The table limits of the table login reply; each is unknown until a reply gave it.
    struct TableInfo {
        std::optional<long long> smallbet;
        std::optional<long long> maxBlindCount;
        std::optional<long long> potLimit;
        std::optional<long long> chaalLimit;

        static TableInfo fromLoginReply(const Json& reply);
        bool empty() const { return !smallbet && !maxBlindCount && !potLimit && !chaalLimit; }
        bool operator==(const TableInfo&) const = default;
    };

    // What the low-balance rule asks of the warning.
    enum class BalanceWarning {
        WARN,       // the bubble for 3 s and the icon
        HIDE_ICON,  // the icon goes
        LEAVE,      // the icon stays as it is
    };

    static RoomInfo& getInstance();

    // The card bytes of a packet's list of cards; none for anything that is not a list.
    static std::vector<int> cardsFrom(const Json& list);

    void reset();

    void setMSeatId(int seat) { mSeatId_ = seat; }
    int getMSeatId() const { return mSeatId_; }
    void setDSeatId(int seat) { dSeatId_ = seat; }
    int getDSeatId() const { return dSeatId_; }
    void setSmallBet(long long boot) { smallBet_ = boot; }
    long long getSmallBet() const { return smallBet_; }
    void setMCards(std::vector<int> cards = {}) { mCards_ = std::move(cards); }
    const std::vector<int>& getMCards() const { return mCards_; }
    void clearMCards() { mCards_.clear(); }
    void setMCardType(int type) { mCardType_ = type; }
    int getMCardType() const { return mCardType_; }
    void setTotalPots(long long pot) { totalPots_ = pot; }
    long long getTotalPots() const { return totalPots_; }
    void setSeeCardUidList(std::vector<long long> uids) { seeCardUidList_ = std::move(uids); }
    const std::vector<long long>& getSeeCardUidList() const { return seeCardUidList_; }
    void setMContinueBet(long long amount) { continueBet_ = amount; }
    long long getMContinueBet() const { return continueBet_; }
    void setMRaiseBet(long long amount) { raiseBet_ = amount; }
    long long getMRaiseBet() const { return raiseBet_; }
    void setBlindBet(std::optional<long long> amount) { blindBet_ = amount; }
    std::optional<long long> getBlindBet() const { return blindBet_; }
    void setMCanShow(bool can = false) { isCanShow_ = can; }
    bool isMCanShow() const { return isCanShow_; }
    void setMCanSideShow(bool can = false) { isCanSideShow_ = can; }
    bool isMCanSideShow() const { return isCanSideShow_; }
    void setTableInfo(TableInfo info) { tableInfo_ = info; }
    const TableInfo& getTableInfo() const { return tableInfo_; }
    void setReqVsUid(long long uid) { reqVsUid_ = uid; }
    std::optional<long long> getReqVsUid() const { return reqVsUid_; }
    // The player's own bet of the current turn has been shown: it comes twice, as the reply and
    // as the table's broadcast, and flies once. Each own turn starts without it.
    void setOwnBetShown(bool shown) { ownBetShown_ = shown; }
    bool isOwnBetShown() const { return ownBetShown_; }

    // A uid as a packet carries it: a number or a numeric text. Anything else marks nothing and
    // has not seen.
    void markUserSeeCard(const Json& uid);
    bool isUserSeeCard(const Json& uid) const;

    // The betting rule: blind, a chaal of the blind amount and a raise of twice it; seen, twice and
    // four times it.
    void calcMyCurRoundBetInfo(bool isSeen, long long blindBet);
    // The show permission of a turn's vsNum: 2 a show, 1 a side show, anything else neither.
    void setShowPermission(int vsNum);
    // The raise button is hidden while the raise amount is above the known chaal limit.
    bool isRaiseAboveChaalLimit() const;
    // The low-balance rule for the player's balance after an own bet or side-show request.
    BalanceWarning balanceWarning(long long money) const;
    // The game over's pot reached the known pot limit.
    bool reachesPotLimit(long long finalPot) const;

private:
    RoomInfo() = default;

    int mSeatId_ = -1;
    int dSeatId_ = -1;
    long long smallBet_ = 1;
    std::vector<int> mCards_;
    int mCardType_ = 0;
    long long totalPots_ = 0;
    std::vector<long long> seeCardUidList_;
    long long continueBet_ = 0;
    long long raiseBet_ = 0;
    std::optional<long long> blindBet_;
    bool isCanShow_ = false;
    bool isCanSideShow_ = false;
    TableInfo tableInfo_;
    std::optional<long long> reqVsUid_;
    bool ownBetShown_ = false;
};

}  // namespace rdv
