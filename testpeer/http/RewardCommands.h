#pragma once
// The backend commands of the player's rewards, answered by the local peer: the mail box in pages
// ("Msg-messageByPage"), its claims ("Msg-receiveMessage"), the notices ("Msg-notice"), the daily
// sign-in ("Sign-reward"), and the goods exchange with the stored delivery address
// ("Pointshop-exchange", "Pointshop-myAddress"). A phone card exchanged puts its pin-code mail in
// the box and tells the player through `onNewMail` (the program pushes the backend's new-mail
// message, kind 3, over the game server). Every command answers the `ret` a test sets instead.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class RewardCommands {
public:
    static constexpr int PAGE_SIZE = 3;
    static constexpr long long CLAIM_ADD = 5000;
    static constexpr long long SIGN_ADD = 3000;

    struct State {
        std::mutex mutex;
        std::vector<rdv::Json> mails;  // the box, in the server's order
        int pageSize = PAGE_SIZE;
        rdv::Json notices;
        rdv::Json address = rdv::Json::object();  // the stored delivery address
        long long money = 20000;
        long long gold = 0;
        bool signedToday = false;
        std::map<std::string, int> rets;  // a `ret` other than 0 answers the command with it alone
        std::function<void()> onNewMail;
    };

    // Seven mails (three pages): two with a reward to claim, a phone card's pin code, plain ones.
    static std::vector<rdv::Json> defaultMails();
    static rdv::Json defaultNotices();

    // Installs the commands over a fresh state (or the one given), which the peer's handlers share.
    static std::shared_ptr<State> install(HttpPeer& peer, std::shared_ptr<State> state = nullptr);
};

}  // namespace testpeer
