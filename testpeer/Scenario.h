#pragma once
// A scenario for the peer program: what its dealer plays, read from a JSON file, so that an
// end-to-end run knows every hand before it is dealt.
//
//   {
//     "dealer": {"countdownSeconds": 1, "botThinkSeconds": 0.2, "answerGraceSeconds": 20, ...},
//     "tables": {
//       "20011": {
//         "bots": [{"seat": 0, "name": "Amber", "money": 500000,
//                   "moves": ["see", "chaal", "fold"], "answers": ["agree"]}],
//         "hands": [{"0": "AS AH AD", "2": "2C 3D 5H"}]
//       }
//     }
//   }
//
// "login" lays fields over the login endpoint's user record (such as the gold a guest starts with);
// the peer program's dealer starts a new player with its "money" and "gold" too.
// "dealer" sets any of the dealer's delays (seconds), its tables and stakes of money, by the names
// of `DealerSettings`. A table (by id: the level times ten plus its number, 20011 for the first of
// level 2001) that names "bots" holds exactly those bots instead of the usual ones; a bot's uid is
// the usual one of its seat unless "uid" gives one. "moves" are played one a turn (see, chaal,
// raise, fold, show, wait; a see does not end the turn), "answers" are given to side shows in order
// (agree, refuse); after them the bot plays its own game. A "gift" move sends the next of the
// bot's "gifts" ([{"giftId": 3}, {"giftId": 5, "bought": false}]) to the people seated at the
// table without ending the turn: a bought gift becomes theirs at the backend, one not bought is
// only the message. "hands" are the cards of the table's
// next hands, one record per hand by seat; a seat not named draws from the shuffled deck.
// "hotUpdate" makes the gateway name the peer's hot-update server, which serves a resource list
// for the app version "appVersion" (1.0.2, the desktop's, when absent) with the version "ver" and
// one "replace" entry for each of "replace": the file read from "file" (read when the scenario is),
// stored by the client at "path" and "name":
//   "hotUpdate": {"ver": "1.0.2.1", "replace": [{"path": "res/resource/login/",
//                 "name": "btn_guest.png", "file": "/tmp/guest.png"}]}
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "testpeer/Dealer.h"

namespace testpeer {

struct Scenario {
    struct SeatedBot {
        int seat = 0;
        Dealer::Bot bot;
    };
    struct TableSetup {
        int tid = 0;
        std::optional<std::vector<SeatedBot>> bots;
        std::vector<std::map<int, Cards>> hands;
    };

    struct HotUpdate {
        struct File {
            std::string path, name, content;
        };
        std::string appVersion = "1.0.2";
        std::string ver;
        std::vector<File> replace;
    };

    DealerSettings dealer;
    std::optional<HotUpdate> hotUpdate;
    std::vector<TableSetup> tables;
    // Fields laid over the user record of every good login ("login": {"gold": 500000}).
    rdv::Json login = rdv::Json::object();

    // The message says what is wrong, with its place in the file.
    static engine::Result<Scenario> parse(const std::string& jsonText);
    static engine::Result<Scenario> load(const std::string& path);

    // Seats the bots and queues the hands on a dealer made with `dealer`; throws for a table
    // the dealer does not have.
    void apply(Dealer& dealer) const;
};

}  // namespace testpeer
