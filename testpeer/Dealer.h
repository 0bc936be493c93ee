#pragma once
// The local peer's dealer: the game server's side of the login, the lobby's table requests and the
// card tables (five seats, bots on some of them) of the chip game and the gold game.
//
// It knows players by the uid their connection logged in with; the uid inside a later request is
// not trusted, so one connection can only ever act for its own player. Its clock is its own: a test
// calls `advance`, the program lets a thread advance it by the wall clock (`realTime`). Requests
// are handled at once, and whatever falls due at the same moment (a bot that thinks for 0 s) runs
// before the call returns.
//
// Every method may be called from any thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/Account.h"
#include "testpeer/BotPlayer.h"
#include "testpeer/CardTable.h"
#include "testpeer/DealerSettings.h"
#include "testpeer/HandEvaluator.h"

namespace testpeer {

class Dealer {
public:
    // Hands a message to a player's connection.
    using Send = std::function<void(int connection, int cmd, const rdv::Json& values)>;

    struct Sent {
        int uid = 0;  // 0 for an answer to a connection that has not logged in
        int cmd = 0;
        rdv::Json values;
    };

    struct Bot {
        int uid = 0;
        std::string nickName{};
        // 0: the settings' `botMoney`.
        std::int64_t money = 0;
        BotScript script{};
    };

    // Uids of the bots the dealer seats itself: this base plus ten times the table id plus the seat.
    static constexpr int BOT_UID_BASE = 90000000;

    explicit Dealer(DealerSettings settings = {}, Send send = {});
    ~Dealer();
    Dealer(const Dealer&) = delete;
    Dealer& operator=(const Dealer&) = delete;

    const DealerSettings& settings() const { return settings_; }
    // The port handed out with the address in the login and table replies.
    void setServerPort(int port);

    // The transport's side: a decoded request and the connection it came on (any number but 0).
    void receive(int connection, const rdv::Json& request);
    void disconnected(int connection);

    void advance(double seconds);
    double now() const;

    // Sends a message to every person connected (a backend push, say).
    void pushToPeople(int cmd, const rdv::Json& values);

    // Balances of a player, known or not yet.
    void setAccount(int uid, std::int64_t money, std::int64_t gold);
    // A copy; an unknown uid gives an account of uid 0.
    Account account(int uid) const;

    // Table ids of a level, in the order the lobby fills them.
    std::vector<int> tableIds(int gameId, int level) const;
    CardTable::View view(int tid) const;
    // A bot on a free seat; throws when the seat is taken or the uid is a person's.
    void seatBot(int tid, int seatId, Bot bot);
    // Replaces what a bot plays next.
    void scriptBot(int uid, BotScript script);
    // The bot goes the way a person does: leaving the table, or standing up to watch.
    void botLeaves(int uid);
    void botStandsUp(int uid);
    // A bot's common broadcast (the gift relay's SVR_COMMON_BROADCAST with the bot's uid and the
    // message text) to everyone at its table, as a person's CLI_COMMON_BROADCAST is relayed;
    // throws for a uid that is no seated bot.
    void botBroadcast(int uid, const std::string& msg);
    // The cards of the next hand of a table, by seat; seats not given draw from the shuffled deck.
    void dealNext(int tid, std::map<int, Cards> bySeat);
    // The cards of the hands that follow, in order (after a `dealNext` that is still waiting).
    void dealHands(int tid, std::vector<std::map<int, Cards>> hands);

    // A message to a person from outside the tables (the backend's pushes); dropped for a bot or a
    // person not connected.
    void pushTo(int uid, int cmd, const rdv::Json& values);

    // Sees every request from a person's connection (`received` true) and every message the
    // dealer sends to a person, in order, as it happens, on the thread that caused it and under
    // the dealer's lock (so it must not call the dealer back).
    using Observer = std::function<void(bool received, int uid, int cmd, const rdv::Json& values)>;
    void observe(Observer observer);

    // Every message sent so far, to people and bots, in order (with `keepTranscript`).
    std::vector<Sent> sent() const;
    std::vector<Sent> sentTo(int uid) const;

private:
    using Handler = void (Dealer::*)(Account& player, const rdv::Json& request);
    struct Row {
        int cmd;
        Handler handle;
    };
    static const Row ROWS[];

    Account& accountFor(int uid);
    CardTable* table(int tid) const;
    // Throw for an unknown id or a person's uid: a test asked for something that is not there.
    CardTable& existingTable(int tid) const;
    Account& botAccount(int uid);
    CardTable* tableOf(const Account& player) const;
    void deliver(int uid, int cmd, const rdv::Json& values);
    void reply(int connection, int uid, int cmd, const rdv::Json& values);
    void runUntil(double target);
    Bot defaultBot(int tid, int seat) const;
    void placeBot(CardTable& table, int seatId, Bot bot);

    void onLogin(int connection, const rdv::Json& request);
    void onGetTable(Account& player, const rdv::Json& request);
    void onLoginRoom(Account& player, const rdv::Json& request);
    void onExitRoom(Account& player, const rdv::Json& request);
    void onChangeTable(Account& player, const rdv::Json& request);
    void onRequestSeat(Account& player, const rdv::Json& request);
    void onStandUp(Account& player, const rdv::Json& request);
    void onSeeCard(Account& player, const rdv::Json& request);
    void onAction(Account& player, const rdv::Json& request);
    void onVsUser(Account& player, const rdv::Json& request);
    void onVsUserReply(Account& player, const rdv::Json& request);
    void onTip(Account& player, const rdv::Json& request);
    void onProp(Account& player, const rdv::Json& request);
    void onChat(Account& player, const rdv::Json& request);
    void onFace(Account& player, const rdv::Json& request);
    void onAddFriend(Account& player, const rdv::Json& request);
    void onCommonBroadcast(Account& player, const rdv::Json& request);
    void onUpdateUserinfo(Account& player, const rdv::Json& request);

    const DealerSettings settings_;
    Send send_;
    Observer observer_;
    mutable std::mutex mutex_;
    double now_ = 0;
    int port_ = 0;
    std::map<int, Account> accounts_;
    std::map<int, int> uidByConnection_;
    std::vector<std::unique_ptr<CardTable>> tables_;
    std::vector<Sent> sent_;

    std::condition_variable stopTicking_;
    bool stopping_ = false;
    std::thread ticker_;
};

}  // namespace testpeer
