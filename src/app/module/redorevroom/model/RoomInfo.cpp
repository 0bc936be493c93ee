/*
 * Keeps what the packets told about the table and works out the amounts, permissions and warnings
 * of the player's turn. Uids and cards go through jsonNumber, and a value it can't read is
 * dropped. The raise amount has to be set for the turn before isRaiseAboveChaalLimit and
 * balanceWarning are asked, since both judge the stored one.
 */
#include "app/module/redorevroom/model/RoomInfo.h"

#include <algorithm>

#include "core/util/JsonField.h"

namespace rdv {

namespace {

std::optional<long long> uidOf(const Json& uid) {
    auto n = jsonNumber(uid);
    if (!n) return std::nullopt;
    return static_cast<long long>(*n);
}

}  // namespace

RoomInfo::TableInfo RoomInfo::TableInfo::fromLoginReply(const Json& reply) {
    return {fieldIf<long long>(reply, "smallbet"), fieldIf<long long>(reply, "maxBlindCount"),
            fieldIf<long long>(reply, "potLimit"), fieldIf<long long>(reply, "chaalLimit")};
}

RoomInfo& RoomInfo::getInstance() {
    static RoomInfo model;
    return model;
}

void RoomInfo::reset() {
    mSeatId_ = -1;
    dSeatId_ = -1;
    smallBet_ = 1;
    mCards_.clear();
    mCardType_ = 0;
    totalPots_ = 0;
    seeCardUidList_.clear();
    ownBetShown_ = false;
}

void RoomInfo::markUserSeeCard(const Json& uid) {
    auto id = uidOf(uid);
    // A uid enters the list once, however often packets report it.
    if (id && !isUserSeeCard(uid)) seeCardUidList_.push_back(*id);
}

bool RoomInfo::isUserSeeCard(const Json& uid) const {
    auto id = uidOf(uid);
    return id && std::find(seeCardUidList_.begin(), seeCardUidList_.end(), *id) != seeCardUidList_.end();
}

void RoomInfo::calcMyCurRoundBetInfo(bool isSeen, long long blindBet) {
    // With a blind amount of 100, a blind player gets chaal 100 and raise 200, a seen player 200
    // and 400.
    const long long chaal = isSeen ? 2 * blindBet : blindBet;
    continueBet_ = chaal;
    raiseBet_ = 2 * chaal;
}

void RoomInfo::setShowPermission(int vsNum) {
    isCanShow_ = vsNum == 2;
    isCanSideShow_ = vsNum == 1;
}

bool RoomInfo::isRaiseAboveChaalLimit() const {
    return tableInfo_.chaalLimit && raiseBet_ > *tableInfo_.chaalLimit;
}

std::vector<int> RoomInfo::cardsFrom(const Json& list) {
    std::vector<int> cards;
    if (!list.is_array()) return cards;
    for (const auto& card : list)
        if (auto n = jsonNumber(card)) cards.push_back(static_cast<int>(*n));
    return cards;
}

RoomInfo::BalanceWarning RoomInfo::balanceWarning(long long money) const {
    // This test comes first: with a raise of 400 and a chaal limit of 1000, a balance of 900 hides
    // the icon although it is under the limit, and 799 warns. Without a known limit, 799 leaves
    // the icon.
    if (money >= 2 * raiseBet_) return BalanceWarning::HIDE_ICON;
    if (tableInfo_.chaalLimit && money < *tableInfo_.chaalLimit) return BalanceWarning::WARN;
    return BalanceWarning::LEAVE;
}

bool RoomInfo::reachesPotLimit(long long finalPot) const {
    return tableInfo_.potLimit && finalPot >= *tableInfo_.potLimit;
}

}  // namespace rdv
