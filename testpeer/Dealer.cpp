/*
 * Plays the server's side of a card game: it ties connections to players, routes their requests to
 * handlers and drives the tables on one clock of its own. A request enters through receive, finds
 * its account by connection, runs its row of ROWS and usually ends in a call on the CardTable the
 * player is at. Messages go back through deliver, addressed by player, or reply, addressed by
 * connection. The public calls take mutex_ and the private helpers rely on it being held, so a
 * helper must not call a public method that locks. Requests and bot moves finish with runUntil,
 * which fires table events in time order.
 */
#include "testpeer/Dealer.h"

#include <chrono>
#include <stdexcept>

#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace testpeer {

using rdv::field;
using rdv::Json;
using P = rdv::SocketProtocol;

namespace {

// Refusals of the login: a player without an id cannot be told apart from the next one.
constexpr int LOGIN_AT_TABLE = 1;
constexpr int LOGIN_REFUSED = 3;
// Refusals of the lobby's table request and of a change of table.
constexpr int NO_TABLE = 1;
constexpr int CHANGE_TOO_LITTLE_MONEY = 3;

// More events than this at one moment means a table that plays with no time passing at all
// (every delay set to 0 with bots playing alone): a settings mistake, not a game.
constexpr int EVENTS_AT_ONE_MOMENT = 100000;

constexpr const char* BOT_NAMES[] = {"Amber", "Basil", "Coral", "Dune", "Ember"};

}  // namespace

// Maps a command to its handler; receive takes the first row that matches, so a command belongs
// here once. A command without a row is shown to the observer and then ignored. The heartbeat and
// the login have no row because both must work on a connection that has no player yet.
const Dealer::Row Dealer::ROWS[] = {
    {P::CLI_GET_TABLEID, &Dealer::onGetTable},
    {P::CLI_REDOREV_LOGIN_ROOM, &Dealer::onLoginRoom},
    {P::CLI_REDOREV_EXIT_ROOM, &Dealer::onExitRoom},
    {P::CLI_REDOREV_CHG_TABLE, &Dealer::onChangeTable},
    {P::CLI_REDOREV_REQUEST_SEAT, &Dealer::onRequestSeat},
    {P::CLI_REDOREV_REQ_STAND, &Dealer::onStandUp},
    {P::CLI_REDOREV_SEE_CARD, &Dealer::onSeeCard},
    {P::CLI_REDOREV_ACTION, &Dealer::onAction},
    {P::CLI_REDOREV_VS_USER, &Dealer::onVsUser},
    {P::CLI_REDOREV_VS_USER_REP, &Dealer::onVsUserReply},
    {P::CLI_REWAED_DEALER, &Dealer::onTip},
    {P::CLI_SEND_PRO, &Dealer::onProp},
    {P::CLI_SEND_CHAT, &Dealer::onChat},
    {P::CLI_SEND_FACE, &Dealer::onFace},
    {P::CLI_ADD_FRIEND, &Dealer::onAddFriend},
    {P::CLI_COMMON_BROADCAST, &Dealer::onCommonBroadcast},
    {P::CLI_UPDATE_USERINFO, &Dealer::onUpdateUserinfo},
};

// Builds the tables level by level, and that order is kept: the lobby, the change of table and the
// tie-break in runUntil all walk tables_ from the front. No lock is taken here, because the ticker
// thread, the only other user of the object at this point, starts last.
Dealer::Dealer(DealerSettings settings, Send send) : settings_(std::move(settings)), send_(std::move(send)) {
    if (settings_.botsPerTable < 0 || settings_.botsPerTable >= CardTable::SEATS) {
        throw std::invalid_argument("Dealer: a table keeps a seat for the player, so at most four bots");
    }
    for (const LevelSettings& level : settings_.levels) {
        for (int index = 1; index <= settings_.tablesPerLevel; ++index) {
            // The level number followed by the table's index, counted from 1: level 2001 gives
            // tables 20011 and 20012. An index above 10 would run into the ids of the next level
            // number, since 2001 * 10 + 11 equals 2002 * 10 + 1.
            const int tid = level.level * 10 + index;
            tables_.push_back(std::make_unique<CardTable>(
                tid, level, settings_, accounts_, now_,
                [this](int uid, int cmd, const Json& values) { deliver(uid, cmd, values); }));
            for (int seat = 0; seat < settings_.botsPerTable; ++seat) placeBot(*tables_.back(), seat, defaultBot(tid, seat));
        }
    }
    if (settings_.realTime) {
        ticker_ = std::thread([this] {
            using Clock = std::chrono::steady_clock;
            Clock::time_point last = Clock::now();
            std::unique_lock lock(mutex_);
            // The wait gives the mutex up while it sleeps, so requests get in between ticks. It
            // returns true only when stopping_ is set, which ends the loop; a plain time-out of 50
            // ms runs the body.
            while (!stopTicking_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; })) {
                const Clock::time_point now = Clock::now();
                // Advances by the time measured, not by the nominal 50 ms: a wake-up after 63 ms
                // moves the clock by 0.063 s, so late wake-ups do not make the clock lag. The time
                // spent inside runUntil is counted by the next tick, as now was read before it.
                runUntil(now_ + std::chrono::duration<double>(now - last).count());
                last = now;
            }
        });
    }
}

Dealer::~Dealer() {
    {
        // Setting the flag under the mutex keeps the ticker from checking it, missing the change
        // and then sleeping through the notification. The block ends before the join because the
        // ticker needs the mutex to wake up and leave.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopTicking_.notify_all();
    // Without realTime no thread was started, and joining it would throw.
    if (ticker_.joinable()) ticker_.join();
}

// Until this is called the replies hand out port 0.
void Dealer::setServerPort(int port) {
    std::lock_guard lock(mutex_);
    port_ = port;
}

// --- players and messages ------------------------------------------------------------------------

Account& Dealer::accountFor(int uid) {
    // try_emplace leaves a known account alone, so the starting balances are given only once.
    // Accounts live in a map, whose references stay valid when others are added; the handlers
    // depend on that.
    auto [it, added] = accounts_.try_emplace(uid);
    if (added) {
        it->second.uid = uid;
        it->second.money = settings_.startMoney;
        it->second.gold = settings_.startGold;
    }
    return it->second;
}

// Returns null for an unknown id. Use existingTable where a missing table is the caller's mistake
// and should throw.
CardTable* Dealer::table(int tid) const {
    for (const auto& t : tables_) {
        if (t->tid() == tid) return t.get();
    }
    return nullptr;
}

CardTable& Dealer::existingTable(int tid) const {
    CardTable* t = table(tid);
    if (!t) throw std::invalid_argument("Dealer: no table " + std::to_string(tid));
    return *t;
}

// A tid of 0 means the player is at no table.
CardTable* Dealer::tableOf(const Account& player) const { return player.tid ? table(player.tid) : nullptr; }

// The order of the steps decides who learns of a message: the transcript takes it for any uid, the
// observer only for people, connected or not, and the connection comes last. send_ runs with
// mutex_ held, so it must not call back into the dealer.
void Dealer::deliver(int uid, int cmd, const Json& values) {
    if (settings_.keepTranscript) sent_.push_back({uid, cmd, values});
    auto it = accounts_.find(uid);
    if (it == accounts_.end() || it->second.isBot()) return;
    if (observer_) observer_(false, uid, cmd, values);
    if (it->second.connection == 0 || !send_) return;
    send_(it->second.connection, cmd, values);
}

void Dealer::pushToPeople(int cmd, const Json& values) {
    std::lock_guard lock(mutex_);
    // Filtering here, and not leaving it to deliver, keeps messages to bots and absent players out
    // of the transcript. pushTo has no such filter, so its message is recorded even when nobody is
    // connected to hear it.
    for (const auto& [uid, account] : accounts_)
        if (!account.isBot() && account.connection != 0) deliver(uid, cmd, values);
}

void Dealer::pushTo(int uid, int cmd, const Json& values) {
    std::lock_guard lock(mutex_);
    deliver(uid, cmd, values);
}

// Answers a connection directly, which is needed when no player is bound to it yet; uid is then 0
// and the observer is not told. Heartbeats are withheld from the observer too, but the transcript
// keeps them.
void Dealer::reply(int connection, int uid, int cmd, const Json& values) {
    if (settings_.keepTranscript) sent_.push_back({uid, cmd, values});
    if (observer_ && uid != 0 && cmd != P::SVR_HEART_BEAT) observer_(false, uid, cmd, values);
    if (send_) send_(connection, cmd, values);
}

void Dealer::receive(int connection, const Json& request) {
    std::lock_guard lock(mutex_);
    // A request without a command becomes -1 and is looked up like any other number.
    const int cmd = field<int>(request, "cmd", -1);
    if (cmd == P::CLI_SVR_HEART_BEAT) {
        // The heartbeat's answer returns the first element of the "random" array: [7, 9] is
        // answered with [7]'s value, 7. An empty array, a missing field or a value that is no
        // array is answered with 0.
        const Json& values = request.contains("random") ? request["random"] : Json::array();
        auto bound = uidByConnection_.find(connection);
        reply(connection, bound == uidByConnection_.end() ? 0 : bound->second, P::SVR_HEART_BEAT,
              {{"random", values.is_array() && !values.empty() ? values[0] : Json(0)}});
        return;
    }
    if (cmd == P::CLI_LOGIN) {
        onLogin(connection, request);
        return;
    }
    // Nothing but the login and the heartbeat before a login.
    auto bound = uidByConnection_.find(connection);
    // Requests on an unbound connection are dropped without an answer. That also covers a
    // connection whose player has since logged in on another one.
    if (bound == uidByConnection_.end()) return;
    if (observer_) observer_(true, bound->second, cmd, request);
    for (const Row& row : ROWS) {
        if (row.cmd != cmd) continue;
        (this->*row.handle)(accounts_.at(bound->second), request);
        break;
    }
    // The target is the present moment, so the clock stands still while everything the request
    // made due at once is fired.
    runUntil(now_);
}

void Dealer::disconnected(int connection) {
    std::lock_guard lock(mutex_);
    // A connection replaced by a newer login was unbound in onLogin, so its late disconnect stops
    // here and cannot cut off the player's current connection.
    auto bound = uidByConnection_.find(connection);
    if (bound == uidByConnection_.end()) return;
    Account& player = accounts_.at(bound->second);
    // The player keeps the seat: turns run out and fold until the player comes back.
    if (player.connection == connection) player.connection = 0;
    uidByConnection_.erase(bound);
}

void Dealer::onLogin(int connection, const Json& request) {
    const int uid = field<int>(request, "uid");
    auto known = accounts_.find(uid);
    // Bots share the uid space with people, so a login under a bot's uid must be refused before
    // accountFor returns that account. The refusal goes out through reply with uid 0, as the
    // connection may have no player.
    if (uid <= 0 || (known != accounts_.end() && known->second.isBot())) {
        reply(connection, 0, P::SVR_LOGIN, {{"ret", LOGIN_REFUSED}});
        return;
    }
    // A connection may log in again as someone else. Its earlier player has to forget the
    // connection first, or the messages of both players would go to it.
    if (auto previous = uidByConnection_.find(connection); previous != uidByConnection_.end()) {
        accounts_.at(previous->second).connection = 0;
    }
    Account& player = accountFor(uid);
    // The newest connection of a player is the one that hears the tables.
    if (player.connection != 0) uidByConnection_.erase(player.connection);
    // Both directions change together: the account's connection carries what is sent to the
    // player, and uidByConnection_ tells whose requests arrive. disconnected looks at both to undo
    // them.
    player.connection = connection;
    uidByConnection_[connection] = uid;
    // A player who dropped out still has a tid, so the login reports the table and the client can
    // return to it.
    const CardTable* at = tableOf(player);
    reply(connection, uid, P::SVR_LOGIN,
          {{"ret", at ? LOGIN_AT_TABLE : 0},
           {"table", at ? at->tid() : 0},
           {"GameId", at ? at->level().gameId : 0},
           {"IP", settings_.address},
           {"port", port_},
           {"level", at ? at->level().level : 0}});
}

// --- the lobby -----------------------------------------------------------------------------------

void Dealer::onGetTable(Account& player, const Json& request) {
    const int gameId = field<int>(request, "gameId");
    const int level = field<int>(request, "level");
    CardTable* chosen = nullptr;
    // The player's present table is preferred even when it has no free seat, provided game and
    // level match. Without this a returning player could be sent to another table while still
    // holding a place at this one.
    if (CardTable* at = tableOf(player); at && at->level().gameId == gameId && at->level().level == level) {
        chosen = at;
    }
    for (const auto& t : tables_) {
        if (chosen) break;
        // The first table with room wins: with 20011 full and 20012 open the answer is 20012. No
        // seat is reserved, so the table may have filled up by the time the player enters.
        if (t->level().gameId == gameId && t->level().level == level && t->hasFreeSeat()) chosen = t.get();
    }
    if (!chosen) {
        deliver(player.uid, P::SVR_GET_TABLE, {{"ret", NO_TABLE}});
        return;
    }
    deliver(player.uid, P::SVR_GET_TABLE, {{"ret", 0},
                                           {"tid", chosen->tid()},
                                           {"gameId", gameId},
                                           {"level", level},
                                           {"ip", settings_.address},
                                           {"port", port_}});
}

// --- the card table ------------------------------------------------------------------------------

void Dealer::onLoginRoom(Account& player, const Json& request) {
    CardTable* target = table(field<int>(request, "tid"));
    // The table's id alone is not enough; the request must also name the game the table belongs
    // to.
    if (!target || target->level().gameId != field<int>(request, "gameId")) {
        deliver(player.uid, P::SVR_REDOREV_LOGIN_ROOM, {{"ret", CardTable::RET_TABLE_NOT_EXIST}});
        return;
    }
    player.userinfo = field<std::string>(request, "userinfo");
    // The old table is left before the new one is entered, so a player is never at two. Logging in
    // again at the same table skips the leave, which lets a returning player keep the place.
    if (CardTable* before = tableOf(player); before && before != target) before->leave(player);
    target->login(player);
}

void Dealer::onExitRoom(Account& player, const Json&) {
    // Leaving comes first so that the balances in the reply are read afterwards. A player at no
    // table gets the same successful answer.
    if (CardTable* at = tableOf(player)) at->leave(player);
    deliver(player.uid, P::SVR_REDOREV_EXIT_ROOM, {{"ret", 0}, {"money", player.money}, {"gold", player.gold}});
}

void Dealer::onChangeTable(Account& player, const Json&) {
    CardTable* at = tableOf(player);
    CardTable* next = nullptr;
    for (const auto& t : tables_) {
        // With no present table the loop ends at once and next stays null. That makes the request
        // refused below, which is what allows at to be used unchecked after the refusal.
        if (!at || next) break;
        if (t.get() != at && t->level().gameId == at->level().gameId && t->level().level == at->level().level &&
            t->hasFreeSeat()) {
            next = t.get();
        }
    }
    // The gold game is paid in gold and every other game in money, so the balance compared with
    // minMoney must be the matching one.
    const std::int64_t money = at && at->level().gameId == DealerSettings::GOLD_GAME ? player.gold : player.money;
    int refused = 0;
    if (!next) refused = NO_TABLE;
    else if (money < next->level().minMoney) refused = CHANGE_TOO_LITTLE_MONEY;
    if (refused) {
        deliver(player.uid, P::SVR_REDOREV_CHG_TABLE, {{"ret", refused}});
        return;
    }
    // The client sees the change confirmed before the new table's login messages, so the leave,
    // the reply and the login must keep this order.
    at->leave(player);
    deliver(player.uid, P::SVR_REDOREV_CHG_TABLE, {{"ret", 0}, {"tid", next->tid()}});
    // The client waits for the new table's login reply without asking for it.
    next->login(player);
}

void Dealer::onRequestSeat(Account& player, const Json& request) {
    CardTable* at = tableOf(player);
    if (!at) {
        deliver(player.uid, P::SVR_REDOREV_REQUEST_SEAT, {{"ret", CardTable::RET_TABLE_NOT_EXIST}});
        return;
    }
    // A request that names no seat is passed on as -1 and left to the table to judge.
    at->requestSeat(player, field<int>(request, "seatId", -1));
}

void Dealer::onStandUp(Account& player, const Json&) {
    if (CardTable* at = tableOf(player)) at->standUp(player);
    else deliver(player.uid, P::SVR_REDOREV_REQ_STAND, {{"ret", CardTable::RET_NOT_YOUR_TURN}});
}

void Dealer::onSeeCard(Account& player, const Json&) {
    if (CardTable* at = tableOf(player)) at->see(player);
}

void Dealer::onAction(Account& player, const Json& request) {
    const int ptype = field<int>(request, "ptype");
    const auto amount = field<std::int64_t>(request, "money");
    if (CardTable* at = tableOf(player)) at->act(player, ptype, amount);
    else deliver(player.uid, P::SVR_REDOREV_ACTION, {{"ret", CardTable::RET_NOT_YOUR_TURN}});
}

void Dealer::onVsUser(Account& player, const Json&) {
    if (CardTable* at = tableOf(player)) at->requestVs(player);
    else deliver(player.uid, P::SVR_REDOREV_VS_USER, {{"ret", CardTable::RET_NOT_YOUR_TURN}});
}

void Dealer::onVsUserReply(Account& player, const Json& request) {
    // An answer without "op" counts as 1. At no table nothing is sent back, unlike the request for
    // a side show above.
    if (CardTable* at = tableOf(player)) at->answerVs(player, field<int>(request, "op", 1));
}

void Dealer::onTip(Account& player, const Json& request) {
    const auto fee = field<std::int64_t>(request, "fee");
    // The refusal still carries the unchanged balance and a tip of 0, so the reply has its full
    // set of fields.
    if (CardTable* at = tableOf(player)) at->tipDealer(player, fee);
    else deliver(player.uid, P::SVR_REWAED_DEALER, {{"ret", 1}, {"uid", player.uid}, {"money", player.money}, {"tips", 0}});
}

void Dealer::onProp(Account& player, const Json& request) {
    const int target = field<int>(request, "duid");
    const int id = field<int>(request, "id");
    const auto fee = field<std::int64_t>(request, "money");
    if (CardTable* at = tableOf(player)) at->sendProp(player, target, id, fee);
    else deliver(player.uid, P::SVR_SEND_PRO, {{"ret", 2}});
}

void Dealer::onChat(Account& player, const Json& request) {
    if (CardTable* at = tableOf(player)) {
        // The sender's uid is taken from the account and not from the request, and the same goes
        // for the three relays below. At no table the message is dropped without an answer.
        at->broadcast(P::SVR_SEND_CHAT, {{"uid", player.uid}, {"message", field<std::string>(request, "chatInfo")}});
    }
}

void Dealer::onFace(Account& player, const Json& request) {
    if (CardTable* at = tableOf(player)) {
        at->broadcast(P::SVR_SEND_FACE, {{"uid", player.uid}, {"info", field<std::string>(request, "info")}});
    }
}

void Dealer::onAddFriend(Account& player, const Json& request) {
    if (CardTable* at = tableOf(player)) {
        at->broadcast(P::SVR_ADD_FRIEND, {{"sendUid", player.uid}, {"toUid", field<int>(request, "toUid")}});
    }
}

void Dealer::onCommonBroadcast(Account& player, const Json& request) {
    if (CardTable* at = tableOf(player)) {
        at->broadcast(P::SVR_COMMON_BROADCAST, {{"uid", player.uid}, {"msg", field<std::string>(request, "msg")}});
    }
}

void Dealer::botBroadcast(int uid, const std::string& msg) {
    std::lock_guard lock(mutex_);
    CardTable* at = tableOf(botAccount(uid));
    if (!at) throw std::invalid_argument("bot " + std::to_string(uid) + " sits at no table");
    at->broadcast(P::SVR_COMMON_BROADCAST, {{"uid", uid}, {"msg", msg}});
}

void Dealer::onUpdateUserinfo(Account& player, const Json& request) {
    player.userinfo = field<std::string>(request, "userinfo");
}

// --- time ----------------------------------------------------------------------------------------

void Dealer::advance(double seconds) {
    std::lock_guard lock(mutex_);
    // A negative step counts as 0, so the clock cannot run backwards. advance(0) still fires what
    // is due now.
    runUntil(now_ + std::max(0.0, seconds));
}

double Dealer::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

// Fires events one at a time up to and including target, asking all tables again after each,
// because an event may schedule another. With events at 3 and 7 and a target of 10, the clock
// stops at 3; if that event sets a new one for 5, it is fired before the one at 7.
void Dealer::runUntil(double target) {
    int atThisMoment = 0;
    for (;;) {
        CardTable* due = nullptr;
        double dueAt = target;
        for (const auto& t : tables_) {
            const std::optional<double> at = t->nextEventAt();
            // The first candidate may fall exactly on target, but a later table must be strictly
            // earlier to replace it. On a tie the table built first goes first, which keeps the
            // order repeatable.
            if (at && *at <= dueAt && (!due || *at < dueAt)) {
                due = t.get();
                dueAt = *at;
            }
        }
        if (!due) break;
        // An event that is overdue or due now leaves the clock alone and counts towards the limit.
        // Only when time moves does the count start again.
        if (dueAt > now_) {
            now_ = dueAt;
            atThisMoment = 0;
        }
        if (++atThisMoment > EVENTS_AT_ONE_MOMENT) {
            throw std::logic_error("Dealer: tables play without time passing; give some delay a length");
        }
        due->fire();
    }
    // After the last event the clock covers the rest of the way: from 7 to 10 in a run to 10.
    now_ = std::max(now_, target);
}

// --- tests' side ---------------------------------------------------------------------------------

void Dealer::setAccount(int uid, std::int64_t money, std::int64_t gold) {
    std::lock_guard lock(mutex_);
    // Creates the account if needed, so balances set before a first login are the ones the player
    // starts with.
    Account& player = accountFor(uid);
    player.money = money;
    player.gold = gold;
}

Account Dealer::account(int uid) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(uid);
    return it == accounts_.end() ? Account{} : it->second;
}

std::vector<int> Dealer::tableIds(int gameId, int level) const {
    std::lock_guard lock(mutex_);
    std::vector<int> ids;
    for (const auto& t : tables_) {
        if (t->level().gameId == gameId && t->level().level == level) ids.push_back(t->tid());
    }
    return ids;
}

CardTable::View Dealer::view(int tid) const {
    std::lock_guard lock(mutex_);
    return existingTable(tid).view();
}

Dealer::Bot Dealer::defaultBot(int tid, int seat) const {
    Bot bot;
    // Table 20011, seat 1 gives 90000000 + 200110 + 1 = 90200111. The factor of ten leaves one
    // digit for the seat, so uids of different tables do not collide.
    bot.uid = BOT_UID_BASE + tid * 10 + seat;
    bot.nickName = BOT_NAMES[seat % std::size(BOT_NAMES)];
    return bot;
}

void Dealer::placeBot(CardTable& table, int seatId, Bot bot) {
    auto known = accounts_.find(bot.uid);
    // Checked before anything is changed: a person's account must not turn into a bot, nor may a
    // bot sit at two tables. A bot that has left its table has a tid of 0 and may be seated again
    // under the same uid.
    if (bot.uid <= 0 || (known != accounts_.end() && (!known->second.isBot() || known->second.tid != 0))) {
        throw std::invalid_argument("Dealer: uid " + std::to_string(bot.uid) + " cannot be seated as a bot");
    }
    Account& account = accountFor(bot.uid);
    // Money and gold get the same sum, so the bot can play at a table of either game.
    const std::int64_t money = bot.money > 0 ? bot.money : settings_.botMoney;
    account.money = money;
    account.gold = money;
    account.userinfo = Json{{"nickName", bot.nickName}, {"icon", ""}, {"gender", 1}, {"gid", bot.uid},
                            {"exp", 0}, {"money", money}, {"gold", money}, {"lid", 2}}.dump();
    // emplace replaces any player object from an earlier seating, so a bot seated again starts
    // fresh with the script given here. The account is complete before the table sees it.
    account.bot.emplace();
    account.bot->setScript(std::move(bot.script));
    table.seatBot(account, seatId);
}

void Dealer::seatBot(int tid, int seatId, Bot bot) {
    std::lock_guard lock(mutex_);
    placeBot(existingTable(tid), seatId, std::move(bot));
    runUntil(now_);
}

// Returns a reference into accounts_, so the caller must hold the mutex for as long as it uses it.
Account& Dealer::botAccount(int uid) {
    auto it = accounts_.find(uid);
    if (it == accounts_.end() || !it->second.isBot()) throw std::invalid_argument("Dealer: no bot " + std::to_string(uid));
    return it->second;
}

void Dealer::scriptBot(int uid, BotScript script) {
    std::lock_guard lock(mutex_);
    botAccount(uid).bot->setScript(std::move(script));
}

void Dealer::botLeaves(int uid) {
    std::lock_guard lock(mutex_);
    Account& bot = botAccount(uid);
    // A bot that is at no table is left as it is, without an error; only an unknown uid or a
    // person's throws.
    if (CardTable* at = tableOf(bot)) at->leave(bot);
    runUntil(now_);
}

void Dealer::botStandsUp(int uid) {
    std::lock_guard lock(mutex_);
    Account& bot = botAccount(uid);
    if (CardTable* at = tableOf(bot)) at->standUp(bot);
    runUntil(now_);
}

void Dealer::dealNext(int tid, std::map<int, Cards> bySeat) {
    std::lock_guard lock(mutex_);
    existingTable(tid).dealNext(std::move(bySeat));
}

void Dealer::dealHands(int tid, std::vector<std::map<int, Cards>> hands) {
    std::lock_guard lock(mutex_);
    existingTable(tid).dealHands(std::move(hands));
}

void Dealer::observe(Observer observer) {
    std::lock_guard lock(mutex_);
    // Replaces the observer set before; an empty function switches observing off.
    observer_ = std::move(observer);
}

std::vector<Dealer::Sent> Dealer::sent() const {
    std::lock_guard lock(mutex_);
    // A copy, so the caller can read it while the dealer goes on sending. It is empty when
    // keepTranscript is off.
    return sent_;
}

std::vector<Dealer::Sent> Dealer::sentTo(int uid) const {
    std::lock_guard lock(mutex_);
    std::vector<Sent> out;
    for (const Sent& s : sent_) {
        if (s.uid == uid) out.push_back(s);
    }
    return out;
}

}  // namespace testpeer
