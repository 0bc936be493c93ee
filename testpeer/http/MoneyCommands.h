#pragma once
// The backend commands of the lobby's money screens, answered by the local peer: the monthly card
// ("Gift-monthCardInfo", "Gift-giveCard"), the gold bankruptcy offers and relief ("Config-goldBankrupt",
// "Task-bankrupt"), the safe box ("Rule-savebox", "User-safebox", whose `gold` carries the chips
// of the wallet) and the coin records ("Gold-actidList", "Gold-recordList"). The chips moved are
// kept in a ledger that the program shares with the dealer, so that the next "User-info" and the
// next table tell the same balance; `userInfoFields` gives what the peer's "User-info" adds for
// the player (the safe box and the withdrawable gold `isGiveGold`). Every command answers the
// `ret` a test sets instead, and tests change any state under its mutex.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class MoneyCommands {
public:
    // Chips and gold (hundredths) of a player, by uid; the program's ledger is the dealer's.
    struct Ledger {
        std::function<std::pair<long long, long long>(long long uid)> get;
        std::function<void(long long uid, long long money, long long gold)> set;
    };

    static constexpr long long CARD_DAILY = 3000;
    static constexpr int CARD_DAYS = 30;
    static constexpr long long RELIEF_ADD = 2000;
    static constexpr const char* FEE_NOTE = "Saving and taking out are free of charge.";

    struct State {
        std::mutex mutex;
        // Used when no ledger is given (the tests' own peer).
        long long money = 20000;
        long long gold = 0;
        long long safebox = 0;
        // Left out of "User-info" when none.
        std::optional<long long> isGiveGold;
        // The card: the pay entries, the card's terms, and the holder's counts when one is held.
        rdv::Json cardModes;
        rdv::Json cardInfo;
        bool holdsCard = false;
        int receiveCount = 0;
        int notReceiveCount = 0;
        int isGive = 1;
        rdv::Json bankruptPay;
        bool reliefClaimed = false;
        rdv::Json recordTypes;
        std::map<std::string, rdv::Json> records;  // by actid as text
        std::map<std::string, int> rets;           // a `ret` other than 0 answers the command with it alone
    };

    // One card pay entry of each kind the client tells apart: store billing, code payment, e-wallet.
    static rdv::Json defaultCardModes();
    static rdv::Json defaultBankruptPay();
    static rdv::Json defaultRecordTypes();
    // Three records of each type: a loss, a zero and a win, and one large win.
    static rdv::Json recordsOf(int actid);

    // Installs the commands over a fresh state; without a ledger the state's own balances serve.
    static std::shared_ptr<State> install(HttpPeer& peer, Ledger ledger = {});
    // The fields the peer's "User-info" lays over the player's record.
    static rdv::Json userInfoFields(State& state);
};

}  // namespace testpeer
