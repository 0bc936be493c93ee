/*
 * Runs one card table as a state machine over phase_: IDLE, COUNTDOWN, DEALING, TURN, ANSWER, OVER
 * and back to IDLE. nextEventAt tells when the next timed step is due and fire performs it;
 * requests such as act, requestVs, answerVs and leave change the same state in between. seats_
 * holds who sits where now, while hand_ holds who was dealt into the hand, so the two can differ
 * once somebody leaves or sits down. Bets go from the account's balance into pot_, and finish pays
 * the pot out.
 */
#include "testpeer/CardTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"

namespace testpeer {

using rdv::Json;
using P = rdv::SocketProtocol;

namespace {

constexpr int PTYPE_FOLD = 1;
constexpr int PTYPE_BET = 2;
// A player's `state` in the table's records.
constexpr int STATE_SEATED = 0;
constexpr int STATE_PLAYING = 1;
constexpr int STATE_FOLDED = 2;

// A card list as the writer takes it: one record per card under the element's field name.
Json cardList(const Cards& cards, const char* key, bool shown = true) {
    Json list = Json::array();
    // A hidden hand still gives a list, an empty one, so the field stays in the message without
    // giving a card away.
    if (!shown) return list;
    for (std::uint8_t c : cards) list.push_back({{key, c}});
    return list;
}

}  // namespace

CardTable::CardTable(int tid, LevelSettings level, const DealerSettings& settings, Accounts& accounts,
                     const double& clock, Send send)
    : tid_(tid), level_(std::move(level)), settings_(settings), accounts_(accounts), now_(clock),
      send_(std::move(send)), deck_(settings.seed + static_cast<std::uint32_t>(tid)) {
    // With a boot of 0 the stake would stay 0 however often it doubled, and no bet would add to
    // the pot.
    if (level_.boot <= 0) throw std::invalid_argument("CardTable: a boot must be above 0");
}

// --- seats --------------------------------------------------------------------------------------

std::int64_t& CardTable::balance(Account& player) const { return isGold() ? player.gold : player.money; }

// The read-only twin of balance, which returns a reference so that bets and winnings change the
// account itself.
std::int64_t CardTable::balanceOf(const Account& player) const { return isGold() ? player.gold : player.money; }

bool CardTable::hasFreeSeat() const { return freeSeat() >= 0; }

// The lowest empty seat, or -1 when the table is full; a uid of 0 marks a seat as empty.
int CardTable::freeSeat() const {
    for (int seat = 0; seat < SEATS; ++seat) {
        if (seats_[seat] == 0) return seat;
    }
    return -1;
}

int CardTable::seatOf(int uid) const {
    for (int seat = 0; seat < SEATS; ++seat) {
        // Uid 0 is ruled out because it would match the first empty seat.
        if (uid != 0 && seats_[seat] == uid) return seat;
    }
    return -1;
}

// Members are the people and bots that get the table's messages; a member who stood up has no
// seat.
bool CardTable::isMember(int uid) const { return std::find(members_.begin(), members_.end(), uid) != members_.end(); }

// Answers 0 when the player may sit. A balance equal to either limit passes, and a maxMoney of 0
// means there is no upper limit.
int CardTable::refuseToSeat(const Account& player) const {
    const std::int64_t money = balanceOf(player);
    if (money < level_.minMoney) return RET_TOO_LITTLE_MONEY;
    if (level_.maxMoney > 0 && money > level_.maxMoney) return RET_TOO_MUCH_MONEY;
    return 0;
}

CardTable::View CardTable::view() const {
    View v;
    v.phase = phase_;
    v.seats = seats_;
    v.members = members_;
    v.dealerSeat = dealerSeat_;
    v.pot = pot_;
    v.stake = stake_;
    for (int seat = 0; seat < SEATS; ++seat) {
        if (isActive(seat)) v.inHand.push_back(hand_[seat].uid);
    }
    if (phase_ == Phase::TURN) v.turnUid = hand_[turnSeat_].uid;
    // During a side show the table waits for the player who was asked, though turnSeat_ still
    // names the requester.
    if (phase_ == Phase::ANSWER) v.turnUid = hand_[vsAsked_].uid;
    return v;
}

// The seat must be taken, since its uid is looked up without a test.
Json CardTable::playerRecord(int seat) const {
    const Account& player = account(seats_[seat]);
    int state = STATE_SEATED;
    // The uids are compared because a player who sat down after the deal holds a seat but no
    // cards; such a player is reported as seated, not as playing.
    if (handRunning() && hand_[seat].uid == player.uid) state = hand_[seat].folded ? STATE_FOLDED : STATE_PLAYING;
    return {{"uid", player.uid},
            {"seatId", seat},
            {"money", balanceOf(player)},
            {"gold", player.gold},
            {"userinfo", player.userinfo},
            {"gameinfo", ""},
            {"state", state}};
}

void CardTable::broadcast(int cmd, const Json& values) {
    for (int uid : members_) sendTo(uid, cmd, values);
}

void CardTable::sendOthers(int uid, int cmd, const Json& values) {
    for (int other : members_) {
        if (other != uid) sendTo(other, cmd, values);
    }
}

int CardTable::login(Account& player) {
    int seat = seatOf(player.uid);
    // A reconnecting player kept the seat, which the others already see.
    const bool sitsDown = seat < 0;
    if (sitsDown) {
        // A newcomer is checked for money and a free seat before anything changes, so a refusal
        // leaves neither a seat nor a membership behind. A reconnecting player skips these checks.
        int refused = refuseToSeat(player);
        if (!refused && !hasFreeSeat()) refused = RET_TABLE_FULL;
        if (refused) {
            sendTo(player.uid, P::SVR_REDOREV_LOGIN_ROOM, {{"ret", refused}});
            return refused;
        }
        seat = freeSeat();
        seats_[seat] = player.uid;
    }
    // A reconnecting player may still be listed, and a second entry would deliver each broadcast
    // twice.
    if (!isMember(player.uid)) members_.push_back(player.uid);
    player.tid = tid_;
    sendTo(player.uid, P::SVR_REDOREV_LOGIN_ROOM, loginReply(player));
    if (sitsDown) sendOthers(player.uid, P::SVR_REDOREV_BROADCAST_DOWN, playerRecord(seat));
    // Comes after the login reply, so the client knows the table before a countdown message
    // reaches it.
    maybeCountdown();
    return 0;
}

// Gives the table and its seats, and while a hand is running also what a client needs to rejoin it
// in the middle.
Json CardTable::loginReply(const Account& player) const {
    Json players = Json::array();
    for (int seat = 0; seat < SEATS; ++seat) {
        if (seats_[seat] != 0) players.push_back(playerRecord(seat));
    }
    const bool running = handRunning();
    Json reply = {{"ret", 0},
                  {"tid", tid_},
                  {"level", level_.level},
                  {"state", running ? 1 : 0},
                  {"smallbet", level_.boot},
                  {"dSeatId", dealerSeat_},
                  {"maxBlindCount", level_.maxBlindCount},
                  {"potLimit", level_.potLimit},
                  {"chaalLimit", level_.chaalLimit},
                  {"players", players}};
    if (!running) return reply;

    const int own = seatOf(player.uid);
    // Null for a player who is not in this hand, for example one who sat down after the deal; the
    // own-hand fields below then become 0 or an empty list.
    const HandSeat* mine = own >= 0 && hand_[own].uid == player.uid ? &hand_[own] : nullptr;
    Json users = Json::array();
    for (int seat = 0; seat < SEATS; ++seat) {
        const HandSeat& in = hand_[seat];
        // Leaves out a dealt player whose seat has since been emptied or taken by somebody else.
        if (in.uid == 0 || seats_[seat] != in.uid) continue;
        users.push_back({{"uid", in.uid}, {"isFold", in.folded ? 1 : 0}, {"isSeen", in.seen ? 1 : 0}, {"betNum", in.bet}});
    }
    // During a side show the turn is still the requester's, and the time left is the answer's.
    const bool timed = phase_ == Phase::TURN || phase_ == Phase::ANSWER;
    reply["totalBet"] = pot_;
    reply["blindBet"] = stake_;
    reply["vsUid"] = phase_ == Phase::ANSWER ? hand_[vsAsked_].uid : 0;
    reply["operSeatId"] = timed ? turnSeat_ : -1;
    reply["vsNum"] = phase_ == Phase::TURN ? vsNumFor(turnSeat_) : 0;
    reply["isSeen"] = mine && mine->seen ? 1 : 0;
    reply["isFold"] = mine && mine->folded ? 1 : 0;
    // The wait for a side-show answer runs on past turnEndsAt_ by the grace time, so the
    // difference can be negative and is held at 0.
    reply["leftOperSec"] = timed ? seconds(std::max(0.0, turnEndsAt_ - now_)) : 0;
    // The player's own cards go out after they have been seen; before that the reply gives an
    // empty list, as in the hand itself.
    reply["mCards"] = cardList(mine ? mine->cards : Cards{}, "cardId", mine && mine->seen);
    reply["cardType"] = mine && mine->seen ? mine->value.cardType : 0;
    reply["users"] = users;
    return reply;
}

void CardTable::leave(Account& player) {
    // Removed first, so the leaver gets none of the broadcasts that follow.
    std::erase(members_, player.uid);
    if (player.tid == tid_) player.tid = 0;
    const int seat = seatOf(player.uid);
    if (seat < 0) return;
    // Read before the fold, because isActive answers false afterwards.
    const bool wasIn = isActive(seat);
    if (wasIn) foldOut(seat);
    seats_[seat] = 0;
    broadcast(P::SVR_REDOREV_BROADCAST_LEAVE, {{"uid", player.uid}, {"seatId", seat}});
    // Runs last, so the others learn of the fold and the empty seat before the next turn or the
    // end of the hand is announced.
    if (wasIn) afterFold(seat);
}

// Seats a member who is standing. The membership is tested first, then the seat, then the money,
// and the first failure is the one reported.
int CardTable::requestSeat(Account& player, int seatId) {
    int refused = 0;
    if (!isMember(player.uid)) refused = RET_TABLE_NOT_EXIST;
    else if (seatOf(player.uid) >= 0 || seatId < 0 || seatId >= SEATS || seats_[seatId] != 0) refused = RET_SEAT_TAKEN;
    else refused = refuseToSeat(player);
    if (refused) {
        sendTo(player.uid, P::SVR_REDOREV_REQUEST_SEAT, {{"ret", refused}});
        return refused;
    }
    seats_[seatId] = player.uid;
    const std::int64_t money = balance(player);
    sendTo(player.uid, P::SVR_REDOREV_REQUEST_SEAT, {{"ret", 0}, {"seatId", seatId}, {"money", money}, {"carry", money}});
    sendOthers(player.uid, P::SVR_REDOREV_BROADCAST_DOWN, playerRecord(seatId));
    maybeCountdown();
    return 0;
}

// Unlike leave, this keeps the membership: the player goes on getting the table's messages and can
// ask for a seat again.
int CardTable::standUp(Account& player) {
    const int seat = seatOf(player.uid);
    if (seat < 0) {
        sendTo(player.uid, P::SVR_REDOREV_REQ_STAND, {{"ret", RET_NOT_YOUR_TURN}});
        return RET_NOT_YOUR_TURN;
    }
    const bool wasIn = isActive(seat);
    if (wasIn) foldOut(seat);
    seats_[seat] = 0;
    const std::int64_t money = balance(player);
    sendTo(player.uid, P::SVR_REDOREV_REQ_STAND, {{"ret", 0}, {"money", money}, {"carry", money}});
    sendOthers(player.uid, P::SVR_REDOREV_STAND_UP, {{"uid", player.uid}, {"seatId", seat}});
    if (wasIn) afterFold(seat);
    return 0;
}

// A wrong seat throws, as there is no client to send a refusal to. The bot's balance is not tested
// here because startHand fills it up when it is short.
void CardTable::seatBot(Account& bot, int seatId) {
    if (seatId < 0 || seatId >= SEATS || seats_[seatId] != 0) {
        throw std::invalid_argument("CardTable: seat " + std::to_string(seatId) + " of table " + std::to_string(tid_) +
                                    " is not free");
    }
    seats_[seatId] = bot.uid;
    if (!isMember(bot.uid)) members_.push_back(bot.uid);
    bot.tid = tid_;
    sendOthers(bot.uid, P::SVR_REDOREV_BROADCAST_DOWN, playerRecord(seatId));
    maybeCountdown();
}

namespace {

void checkDeal(const std::map<int, Cards>& bySeat) {
    std::set<std::uint8_t> given;
    for (const auto& [seat, cards] : bySeat) {
        if (seat < 0 || seat >= CardTable::SEATS) throw std::invalid_argument("CardTable: no seat " + std::to_string(seat));
        for (std::uint8_t c : cards) {
            // The set spans all the seats, so a card given twice is caught even when the two
            // copies are in different hands.
            if (!HandEvaluator::isCard(c) || !given.insert(c).second) {
                throw std::invalid_argument("CardTable: cannot deal " + HandEvaluator::text(cards));
            }
        }
    }
}

}  // namespace

void CardTable::dealNext(std::map<int, Cards> bySeat) {
    // Checked before it is stored, so a deal that throws leaves the earlier one in place.
    checkDeal(bySeat);
    nextDeal_ = std::move(bySeat);
}

void CardTable::dealHands(std::vector<std::map<int, Cards>> hands) {
    // The whole batch is checked before any of it is queued.
    for (const auto& hand : hands) checkDeal(hand);
    queuedDeals_.insert(queuedDeals_.end(), std::make_move_iterator(hands.begin()), std::make_move_iterator(hands.end()));
}

// --- the hand -----------------------------------------------------------------------------------

bool CardTable::handRunning() const {
    // OVER does not count although hand_ still holds the cards, so leaving in the pause after a
    // hand folds nobody.
    return phase_ == Phase::DEALING || phase_ == Phase::TURN || phase_ == Phase::ANSWER;
}

bool CardTable::isActive(int seat) const {
    // The test for a negative seat comes first, so the -1 of seatOf can be passed in directly.
    return seat >= 0 && handRunning() && hand_[seat].uid != 0 && !hand_[seat].folded;
}

int CardTable::activeCount() const {
    int count = 0;
    for (int seat = 0; seat < SEATS; ++seat) count += isActive(seat) ? 1 : 0;
    return count;
}

// Play goes round by rising seat numbers.
int CardTable::nextActive(int seat) const {
    // The last step comes back to `seat` itself, so a lone remaining player is found from any
    // seat; -1 means nobody is in.
    for (int step = 1; step <= SEATS; ++step) {
        const int next = (seat + step) % SEATS;
        if (isActive(next)) return next;
    }
    return -1;
}

int CardTable::previousActive(int seat) const {
    for (int step = 1; step < SEATS; ++step) {
        // SEATS is added to keep the remainder from going negative: one step back from seat 0
        // gives SEATS - 1.
        const int previous = (seat - step + SEATS) % SEATS;
        if (isActive(previous)) return previous;
    }
    return -1;
}

// 2: a show, once two players are left; 1: a side show with the player before, when both have
// seen their cards; 0: neither.
int CardTable::vsNumFor(int seat) const {
    if (!isActive(seat)) return 0;
    if (activeCount() == 2) return 2;
    // previousActive skips folded seats and stops short of `seat`, so a player is not paired with
    // himself.
    const int previous = previousActive(seat);
    return hand_[seat].seen && previous >= 0 && hand_[previous].seen ? 1 : 0;
}

// Seen players pay double: at a stake of 10 the chaal is 10 blind and 20 seen.
std::int64_t CardTable::chaalOf(int seat) const { return hand_[seat].seen ? 2 * stake_ : stake_; }

// Rounded up, so a clock with 0.2 seconds left shows 1 and not 0.
int CardTable::seconds(double length) const { return static_cast<int>(std::ceil(length)); }

// Called whenever a seat is filled and after the pause. Outside IDLE it does nothing, so a second
// arrival does not restart a countdown.
void CardTable::maybeCountdown() {
    if (phase_ != Phase::IDLE) return;
    int ready = 0;
    bool person = false;
    for (int uid : seats_) {
        if (uid == 0) continue;
        Account& player = account(uid);
        // A bot is ready whatever its balance, since startHand fills it up.
        if (player.isBot() || balance(player) >= level_.boot) ++ready;
        person = person || !player.isBot();
    }
    if (ready < 2 || !(person || settings_.botsPlayAlone)) return;
    phase_ = Phase::COUNTDOWN;
    broadcast(P::SVR_REDOREV_COUNTDOWN, {{"leftSec", seconds(settings_.countdownSeconds)}});
    wait(settings_.countdownSeconds);
}

void CardTable::startHand() {
    // Set first, so that the early return below leaves the table idle and the next player to sit
    // down can start a new countdown.
    phase_ = Phase::IDLE;
    // A bot that ran short gets its stake back; a person who cannot pay the boot is stood up,
    // so that the hand deals every seated player.
    for (int seat = 0; seat < SEATS; ++seat) {
        if (seats_[seat] == 0) continue;
        Account& player = account(seats_[seat]);
        if (balance(player) >= level_.boot) continue;
        if (player.isBot()) {
            balance(player) = std::max(settings_.botMoney, level_.minMoney);
        } else {
            // The seat is lost but not the membership, so the player also gets this broadcast.
            seats_[seat] = 0;
            broadcast(P::SVR_REDOREV_STAND_UP, {{"uid", player.uid}, {"seatId", seat}});
        }
    }
    // Counted again because seats may have emptied during the countdown or in the loop above.
    int seated = 0;
    bool person = false;
    for (int uid : seats_) {
        seated += uid != 0 ? 1 : 0;
        person = person || (uid != 0 && !account(uid).isBot());
    }
    if (seated < 2 || !(person || settings_.botsPlayAlone)) return;

    // A deal set by dealNext goes before the queue, which gives up one hand at a time.
    if (nextDeal_.empty() && !queuedDeals_.empty()) {
        nextDeal_ = std::move(queuedDeals_.front());
        queuedDeals_.pop_front();
    }
    std::vector<std::uint8_t> given;
    for (const auto& [seat, cards] : nextDeal_) given.insert(given.end(), cards.begin(), cards.end());
    // Fixed cards are kept out of the deck, so a drawn hand cannot repeat one. Cards fixed for an
    // empty seat are withheld too and reach nobody in this hand.
    deck_.shuffle(given);
    hand_ = {};
    pot_ = 0;
    stake_ = level_.boot;
    Json users = Json::array();
    for (int seat = 0; seat < SEATS; ++seat) {
        if (seats_[seat] == 0) continue;
        Account& player = account(seats_[seat]);
        HandSeat& in = hand_[seat];
        in.uid = player.uid;
        auto dealt = nextDeal_.find(seat);
        in.cards = dealt != nextDeal_.end() ? dealt->second : deck_.drawHand();
        in.value = HandEvaluator::evaluate(in.cards);
        in.bet = level_.boot;
        // Cannot go below 0: the first loop left no seated player with less than the boot.
        balance(player) -= level_.boot;
        pot_ += level_.boot;
        users.push_back({{"uid", player.uid}, {"money", balance(player)}, {"betNum", level_.boot}});
    }
    nextDeal_.clear();
    // Must come before nextActive, which finds nobody unless a hand is running. In the first hand
    // the search starts from the last seat, so seat 0 is looked at first.
    phase_ = Phase::DEALING;
    // The button moves one seated player round each hand.
    dealerSeat_ = nextActive(dealerSeat_ < 0 ? SEATS - 1 : dealerSeat_);
    broadcast(P::SVR_REDOREV_GAME_START, {{"state", 1},
                                          {"dUid", hand_[dealerSeat_].uid},
                                          {"dSeatId", dealerSeat_},
                                          {"smallbet", level_.boot},
                                          {"totalBet", pot_},
                                          {"users", users}});
    wait(settings_.dealSeconds);
}

// Opens a turn and forgets the side show and the bot's wait of the turn before. The seat must be
// active, as its uid is used directly.
void CardTable::beginTurn(int seat) {
    phase_ = Phase::TURN;
    turnSeat_ = seat;
    vsAsked_ = -1;
    botWaits_ = false;
    // Kept apart from the time of the next event, because a bot's move comes before its turn runs
    // out.
    turnEndsAt_ = now_ + settings_.turnSeconds;
    broadcast(P::SVR_REDOREV_BROADCAST_BET, {{"uid", hand_[seat].uid},
                                             {"time", seconds(settings_.turnSeconds)},
                                             {"blindBet", stake_},
                                             {"totalBet", pot_},
                                             {"vsNum", vsNumFor(seat)}});
    const bool bot = account(hand_[seat].uid).isBot();
    // A bot is woken after its thinking time, at the latest when its turn ends; a person gets the
    // whole turn.
    wait(bot ? std::min(settings_.botThinkSeconds, settings_.turnSeconds) : settings_.turnSeconds);
}

std::optional<double> CardTable::nextEventAt() const {
    if (phase_ == Phase::IDLE) return std::nullopt;
    return eventAt_;
}

// Performs the one step that is due in the current phase. The caller must wait for nextEventAt, as
// the time is not tested here.
void CardTable::fire() {
    switch (phase_) {
        case Phase::IDLE: return;
        case Phase::COUNTDOWN: startHand(); return;
        // The player after the dealer acts first.
        case Phase::DEALING: beginTurn(nextActive(dealerSeat_)); return;
        case Phase::TURN:
            // A bot that chose to wait is due a second time at the end of its turn, and is then
            // folded like a person.
            if (account(hand_[turnSeat_].uid).isBot() && !botWaits_) {
                playBot();
            } else {
                // The client sends no fold when its time runs out: the dealer folds for it.
                const int seat = turnSeat_;
                foldOut(seat);
                afterFold(seat);
            }
            return;
        case Phase::ANSWER: {
            Account& asked = account(hand_[vsAsked_].uid);
            // For a person the time has run out, which counts as a refusal. A bot is asked at this
            // moment, and an answer is taken off its script only here.
            answerSideShow(asked.isBot() && !botWaits_ && asked.bot->agrees());
            return;
        }
        case Phase::OVER:
            // Idle before maybeCountdown, which returns at once in the other phases.
            phase_ = Phase::IDLE;
            maybeCountdown();
            return;
    }
}

void CardTable::playBot() {
    Account& bot = account(hand_[turnSeat_].uid);
    const int seat = turnSeat_;
    // A scripted move the table refuses gives way to the bot's own game for the rest of the turn,
    // and a refused move of its own to a fold. A SEE leaves the turn to the next move; a script
    // that keeps looking is cut short.
    bool scripted = true;
    // The bound ends a script made of nothing but looks and gifts; after eight moves the bot
    // folds.
    for (int moves = 0; moves < 8; ++moves) {
        // Rebuilt for each move, since a SEE changes the seen flag, the chaal and perhaps the side
        // show.
        const BotTurn turn{.seen = hand_[seat].seen, .cards = hand_[seat].cards, .vsNum = vsNumFor(seat),
                           .canRaise = canRaise(seat)};
        const BotMove move = scripted ? bot.bot->next(turn) : BotPlayer::ownMove(turn);
        if (move == BotMove::SEE) {
            see(bot);
            continue;
        }
        if (move == BotMove::GIFT) {
            sendBotGift(bot);
            continue;
        }
        if (move == BotMove::WAIT) {
            botWaits_ = true;
            // Moves the event to the end of the turn, where fire finds botWaits_ set and folds the
            // bot.
            eventAt_ = turnEndsAt_;
            return;
        }
        // An accepted move has already started the next turn or ended the hand, so nothing about
        // this seat may be touched afterwards.
        if (playBotMove(bot, move) == 0) return;
        if (!scripted) break;
        // A scripted SHOW with three players in and an unseen neighbour is refused, for example;
        // the next round then asks ownMove.
        scripted = false;
    }
    playBotMove(bot, BotMove::FOLD);
}

// Returns 0 when the table accepts the move, else the refusal code, so bots pass the same checks
// as people.
int CardTable::playBotMove(Account& bot, BotMove move) {
    const int seat = seatOf(bot.uid);
    switch (move) {
        case BotMove::CHAAL: return act(bot, PTYPE_BET, chaalOf(seat));
        case BotMove::RAISE: return act(bot, PTYPE_BET, 2 * chaalOf(seat));
        case BotMove::FOLD: return act(bot, PTYPE_FOLD, 0);
        case BotMove::SHOW: return requestVs(bot);
        case BotMove::SEE:
        case BotMove::GIFT:
        case BotMove::WAIT: break;
    }
    // These moves are handled in playBot before it calls this method.
    return RET_WRONG_AMOUNT;
}

void CardTable::sendBotGift(Account& bot) {
    const auto gift = bot.bot->nextGift();
    // With no gift left the move has no effect and the turn goes on.
    if (!gift) return;
    std::vector<int> people;
    for (int uid : seats_)
        if (uid != 0 && !account(uid).isBot()) people.push_back(uid);
    // The backend hook runs before the broadcast, so a bought gift is handed over before a client
    // reads about it.
    if (gift->bought && settings_.onBotGift) settings_.onBotGift(bot.uid, people, gift->giftId);
    const Json msg = {{"msgType", 1}, {"from", bot.uid}, {"to", people}, {"giftId", gift->giftId}};
    broadcast(P::SVR_COMMON_BROADCAST, {{"uid", bot.uid}, {"msg", rdv::json::encode(msg)}});
}

// Allowed at any time while the player is in the hand, not just on the own turn. Asking again
// sends the cards once more, but the others are told the first time only.
void CardTable::see(Account& player) {
    const int seat = seatOf(player.uid);
    if (!isActive(seat) || hand_[seat].uid != player.uid) return;
    HandSeat& in = hand_[seat];
    const bool first = !in.seen;
    // Set before the reply is built, because vsNumFor depends on it.
    in.seen = true;
    sendTo(player.uid, P::SVR_REDOREV_SEE_CARD,
           {{"mCards", cardList(in.cards, "mCard")}, {"cardType", in.value.cardType}, {"vsNum", vsNumFor(seat)}});
    if (first) sendOthers(player.uid, P::SVR_REDOREV_BROADCAST_SEE_CARD, {{"uid", player.uid}});
}

// Takes a bet or a fold on the player's turn. The checks come first, so a refused action changes
// nothing and is answered to that player alone.
int CardTable::act(Account& player, int ptype, std::int64_t amount) {
    const int seat = seatOf(player.uid);
    int refused = 0;
    if (phase_ != Phase::TURN || seat != turnSeat_ || hand_[seat].uid != player.uid) {
        refused = RET_NOT_YOUR_TURN;
    } else if (ptype == PTYPE_BET) {
        const std::int64_t chaal = chaalOf(seat);
        // Two amounts are valid: at a stake of 10 a seen player bets 20, or 40 where canRaise
        // allows it.
        if (amount != chaal && !(amount == 2 * chaal && canRaise(seat))) refused = RET_WRONG_AMOUNT;
        else if (balance(player) < amount) refused = RET_LOW_BALANCE;
    } else if (ptype != PTYPE_FOLD) {
        refused = RET_WRONG_AMOUNT;
    }
    if (refused) {
        sendTo(player.uid, P::SVR_REDOREV_ACTION, {{"ret", refused}});
        return refused;
    }

    HandSeat& in = hand_[seat];
    const bool blind = !in.seen;
    const std::int64_t bet = ptype == PTYPE_BET ? amount : 0;
    if (ptype == PTYPE_BET) {
        // Compared against the old stake before it doubles. A seen raise of 40 at stake 10 makes
        // the stake 20, so the next seen chaal is 40 and the next blind one 20.
        if (amount == 2 * chaalOf(seat)) stake_ *= 2;
        balance(player) -= bet;
        in.bet += bet;
        pot_ += bet;
    } else {
        in.folded = true;
    }
    const std::int64_t money = balance(player);
    sendTo(player.uid, P::SVR_REDOREV_ACTION,
           {{"ret", 0}, {"ptype", ptype}, {"betMoney", bet}, {"money", money}, {"betAll", pot_}});
    broadcast(P::SVR_REDOREV_BROADCAST_ACTION, {{"uid", player.uid},
                                                {"ptype", ptype},
                                                {"betMoney", bet},
                                                {"money", money},
                                                {"betAll", pot_},
                                                {"isBlindBet", blind ? 1 : 0}});
    // The pot limit is tested after the bet has been announced, so the clients see the last bet
    // before the result.
    if (ptype == PTYPE_FOLD) afterFold(seat);
    else if (pot_ >= level_.potLimit) finishByComparison();
    else beginTurn(nextActive(seat));
    return 0;
}

int CardTable::requestVs(Account& player) {
    const int seat = seatOf(player.uid);
    int refused = 0;
    const int vsNum = vsNumFor(seat);
    // A player without a seat has index -1, which chaalOf must not be given.
    const std::int64_t fee = seat >= 0 ? chaalOf(seat) : 0;
    if (phase_ != Phase::TURN || seat != turnSeat_) refused = RET_NOT_YOUR_TURN;
    else if (vsNum == 0) refused = RET_WRONG_AMOUNT;
    else if (balance(player) < fee) refused = RET_SHOW_LOW_BALANCE;
    if (refused) {
        sendTo(player.uid, P::SVR_REDOREV_VS_USER, {{"ret", refused}});
        return refused;
    }

    const bool show = vsNum == 2;
    // A show is against the one other player left, a side show against the nearest active player
    // before the requester.
    const int asked = show ? nextActive(seat) : previousActive(seat);
    // The fee is an ordinary bet of one chaal; it stays in the pot even when the side show is
    // refused.
    balance(player) -= fee;
    hand_[seat].bet += fee;
    pot_ += fee;
    sendTo(player.uid, P::SVR_REDOREV_VS_USER, {{"ret", 0}});
    broadcast(P::SVR_REDOREV_BROADCAST_VS_USER, {{"srcUid", player.uid},
                                                 {"destUid", hand_[asked].uid},
                                                 {"money", balance(player)},
                                                 {"fee", fee},
                                                 {"isForce", show ? 1 : 0},
                                                 {"leftOperSec", show ? 0 : seconds(settings_.answerSeconds)},
                                                 {"betAll", pot_}});
    if (show) {
        // The loser is not folded, so finish reports both hands with their cards.
        finish({showdownWinner(seat, asked)});
        return 0;
    }
    // At the pot limit the side show is skipped and all hands still in are compared.
    if (pot_ >= level_.potLimit) {
        finishByComparison();
        return 0;
    }
    // turnSeat_ keeps the requester, which answerSideShow and afterFold rely on.
    phase_ = Phase::ANSWER;
    vsAsked_ = asked;
    botWaits_ = false;
    turnEndsAt_ = now_ + settings_.answerSeconds;
    const bool bot = account(hand_[asked].uid).isBot();
    // A person gets some time beyond what the client shows, so an answer sent at the last moment
    // still counts.
    wait(bot ? std::min(settings_.botThinkSeconds, settings_.answerSeconds)
             : settings_.answerSeconds + settings_.answerGraceSeconds);
    return 0;
}

void CardTable::answerVs(Account& player, int op) {
    // An answer that comes late or from the wrong player is dropped without a reply.
    if (phase_ != Phase::ANSWER || hand_[vsAsked_].uid != player.uid || seatOf(player.uid) != vsAsked_) return;
    answerSideShow(op == 0);
}

// The house's rule for equal hands: the player who asked for the comparison loses it.
int CardTable::showdownWinner(int requester, int asked) const {
    // The strict comparison gives a tie to the asked player.
    return hand_[requester].value.strength > hand_[asked].value.strength ? requester : asked;
}

// Settles the side show and passes the turn on from the requester, whose fee was the bet for this
// turn. On a refusal nobody folds and winUid stays 0.
void CardTable::answerSideShow(bool agree) {
    const int requester = turnSeat_;
    const int asked = vsAsked_;
    const HandSeat& src = hand_[requester];
    const HandSeat& dest = hand_[asked];
    int winUid = 0;
    if (agree) {
        const int winner = showdownWinner(requester, asked);
        winUid = hand_[winner].uid;
        // Folded without the usual action broadcast; the reply below tells the table who won.
        hand_[winner == requester ? asked : requester].folded = true;
    }
    broadcast(P::SVR_REDOREV_BROADCAST_VS_USER_REP, {{"ret", 0}, {"uid", dest.uid}, {"op", agree ? 0 : 1}, {"winUid", winUid}});
    if (agree) {
        const Json result = {{"srcUid", src.uid},
                             {"srcCardType", src.value.cardType},
                             {"srcCards", cardList(src.cards, "card")},
                             {"destUid", dest.uid},
                             {"destCardType", dest.value.cardType},
                             {"destCards", cardList(dest.cards, "card")},
                             {"winUid", winUid}};
        // The cards go to the two players concerned, while the table hears just the outcome.
        sendTo(src.uid, P::SVR_REDOREV_VS_USER_RESULT, result);
        sendTo(dest.uid, P::SVR_REDOREV_VS_USER_RESULT, result);
    }
    // A side show needs three players in, so two are left whoever lost it.
    beginTurn(nextActive(requester));
}

// Folds a player the client did not ask for: a turn run out, a player who leaves the hand.
void CardTable::foldOut(int seat) {
    // Marks and announces the fold but does not move the game on; the caller follows it with
    // afterFold.
    HandSeat& in = hand_[seat];
    in.folded = true;
    broadcast(P::SVR_REDOREV_BROADCAST_ACTION, {{"uid", in.uid},
                                                {"ptype", PTYPE_FOLD},
                                                {"betMoney", 0},
                                                {"money", balance(account(in.uid))},
                                                {"betAll", pot_},
                                                {"isBlindBet", in.seen ? 0 : 1}});
}

void CardTable::afterFold(int seat) {
    if (!handRunning()) return;
    // The last player in takes the pot without a comparison.
    if (activeCount() == 1) {
        finish({nextActive(seat)});
        return;
    }
    // A side show whose requester or asked player left is dropped; the turn goes on.
    const bool turnGone = phase_ == Phase::TURN && seat == turnSeat_;
    const bool sideShowGone = phase_ == Phase::ANSWER && (seat == turnSeat_ || seat == vsAsked_);
    // A fold by somebody who is not being waited for leaves the running turn and its clock alone.
    if (turnGone || sideShowGone) beginTurn(nextActive(turnSeat_));
}

// The pot limit compares every hand still in; equal best hands share the pot.
void CardTable::finishByComparison() {
    std::int32_t best = -1;
    for (int seat = 0; seat < SEATS; ++seat) {
        if (isActive(seat)) best = std::max(best, hand_[seat].value.strength);
    }
    std::vector<int> winners;
    for (int seat = 0; seat < SEATS; ++seat) {
        // Equal strength is the test for sharing, so several seats can be collected.
        if (isActive(seat) && hand_[seat].value.strength == best) winners.push_back(seat);
    }
    finish(winners);
}

void CardTable::finish(const std::vector<int>& winners) {
    // Shares of a split pot are whole; the odd chips go to the first winner after the dealer.
    std::vector<int> order = winners;
    // Distance from the seat after the dealer: that seat gives 0 and the dealer SEATS - 1. The
    // added 2 * SEATS keeps the value positive before the remainder.
    auto afterDealer = [&](int seat) { return (seat - dealerSeat_ - 1 + 2 * SEATS) % SEATS; };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return afterDealer(a) < afterDealer(b); });
    std::map<int, std::int64_t> shares;
    const auto count = static_cast<std::int64_t>(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A pot of 100 among three winners is paid as 34, 33 and 33.
        shares[order[i]] = pot_ / count + (i == 0 ? pot_ % count : 0);
    }

    Json users = Json::array();
    for (int seat = 0; seat < SEATS; ++seat) {
        HandSeat& in = hand_[seat];
        if (in.uid == 0) continue;
        // Goes by the hand and not by the seats, so a player who has left still gets the
        // experience and the lost round.
        Account& player = account(in.uid);
        const bool won = shares.count(seat) > 0;
        const int gainExp = won ? 2 : 1;
        player.exp += gainExp;
        (won ? player.winRounds : player.loseRounds) += 1;
        if (won) balance(player) += shares[seat];
        // Folded players are counted above but left out of the report, which would otherwise show
        // their cards.
        if (in.folded) continue;
        users.push_back({{"uid", in.uid},
                         {"exp", player.exp},
                         {"loseRounds", player.loseRounds},
                         {"winRounds", player.winRounds},
                         {"gainExp", gainExp},
                         {"money", balance(player)},
                         {"gold", player.gold},
                         {"winMoney", won ? shares[seat] : -in.bet},
                         {"cards", cardList(in.cards, "card")},
                         {"cardType", in.value.cardType}});
    }
    // From here on no seat is active, so whoever leaves during the pause is not folded and cannot
    // end the hand twice.
    phase_ = Phase::OVER;
    broadcast(P::SVR_REDOREV_GAME_OVER, {{"betAll", pot_}, {"users", users}});
    turnSeat_ = -1;
    vsAsked_ = -1;
    wait(settings_.pauseSeconds);
}

// Open to members in any phase, seated or not. The tip leaves the balance without entering the
// pot; a success is shown to the table, a refusal to the player alone.
int CardTable::tipDealer(Account& player, std::int64_t fee) {
    const bool ok = isMember(player.uid) && fee > 0 && fee <= balance(player);
    if (ok) balance(player) -= fee;
    const Json reply = {{"ret", ok ? 0 : 1}, {"uid", player.uid}, {"money", balance(player)}, {"tips", ok ? fee : 0}};
    if (ok) broadcast(P::SVR_REWAED_DEALER, reply);
    else sendTo(player.uid, P::SVR_REWAED_DEALER, reply);
    return ok ? 0 : 1;
}

int CardTable::sendProp(Account& player, int targetUid, int propId, std::int64_t fee) {
    // 1 is the client's "balance too low"; a prop thrown at nobody here is refused apart.
    int refused = 0;
    // A negative fee would add money to the balance, so it is refused; a fee of 0 passes.
    if (!isMember(player.uid) || !isMember(targetUid) || fee < 0) refused = 2;
    else if (fee > balance(player)) refused = 1;
    sendTo(player.uid, P::SVR_SEND_PRO, {{"ret", refused}});
    if (refused) return refused;
    // Charged after the checks and before the broadcast, so that the message carries the new
    // balance.
    balance(player) -= fee;
    // The table shows the thrower what he has left.
    broadcast(P::SVR_DICE_PROP, {{"uid", player.uid}, {"tuid", targetUid}, {"money", balance(player)}, {"id", propId}});
    return 0;
}

}  // namespace testpeer
