// The local peer as a program, for the desktop demo and the end-to-end tests: the game server,
// whose dealer answers the login, the heartbeat and the tables' requests and plays hands in real
// time, and the HTTP side (the gateway, the login endpoint, the backend API), each on a port of its
// own on 127.0.0.1, printed at start. The login signature's suffix comes from res/settings.json,
// with a settings file of the run laid over it (--settings), as the client reads it. A scenario
// file (--scenario, see testpeer/Scenario.h) sets the dealer's delays, bots and cards; with
// --log-messages every message between the dealer and a person is printed as it goes, one line
// each: "dealer to UID: 0xCMD {fields}" and "dealer from UID: 0xCMD {fields}" (heartbeats left
// out). Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/SettingsFile.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonCodec.h"
#include "testpeer/GameServer.h"
#include "testpeer/Scenario.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/GiftCommands.h"
#include "testpeer/http/InviteAndBonusCommands.h"
#include "testpeer/http/LobbyBarsCommands.h"
#include "testpeer/http/LobbyCommands.h"
#include "testpeer/http/MoneyCommands.h"
#include "testpeer/http/PayCommands.h"
#include "testpeer/http/PlayerCardCommands.h"
#include "testpeer/http/RewardCommands.h"
#include "testpeer/http/ProfileCommands.h"
#include "testpeer/http/UploadPeer.h"
#include "testpeer/http/RoomCommands.h"
#include "testpeer/http/LoginPeer.h"
#include "testpeer/http/UpdateFilesPeer.h"
#include "testpeer/http/ActivityCommands.h"

namespace {

std::string hex(int cmd) {
    char text[16];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(cmd));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint16_t port = 0;
    std::vector<std::string> settingsFiles = {std::string(REDOREV_RES_DIR) + "/" + rdv::SettingsFile::FILE_NAME};
    testpeer::Scenario scenario;
    bool logMessages = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
            settingsFiles.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc) {
            auto loaded = testpeer::Scenario::load(argv[++i]);
            if (!loaded) {
                std::fprintf(stderr, "%s\n", loaded.error.c_str());
                return 2;
            }
            scenario = std::move(loaded.value);
        } else if (std::strcmp(argv[i], "--log-messages") == 0) {
            logMessages = true;
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--settings FILE] [--scenario FILE] [--log-messages]\n",
                         argv[0]);
            return 2;
        }
    }
    if (auto loaded = rdv::SettingsFile::load(settingsFiles); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the servers' threads start, so that only sigwait below receives them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    testpeer::GameServer server(port);
    testpeer::DealerSettings dealing = scenario.dealer;
    // A new player sits down with what the login endpoint gave it, so both sides tell one balance.
    dealing.startMoney = scenario.login.value("money", testpeer::LoginPeer::START_MONEY);
    dealing.startGold = scenario.login.value("gold", 0LL);
    dealing.realTime = true;
    dealing.keepTranscript = false;
    // A scenario bot's bought gift is its receivers' at the gift shop's backend.
    auto gifts = std::make_shared<testpeer::GiftCommands::State>();
    dealing.onBotGift = [gifts](int, const std::vector<int>& to, int giftId) {
        std::lock_guard lock(gifts->mutex);
        for (int uid : to) testpeer::GiftCommands::give(*gifts, uid, giftId);
    };
    testpeer::Dealer& dealer = server.runDealer(dealing);
    try {
        scenario.apply(dealer);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenario: %s\n", e.what());
        return 2;
    }
    if (logMessages) {
        dealer.observe([](bool received, int uid, int cmd, const rdv::Json& values) {
            // One write per line, so that lines from the server's threads never interleave.
            const std::string line = std::string("dealer ") + (received ? "from " : "to ") + std::to_string(uid) +
                                     ": 0x" + hex(cmd) + " " + values.dump() + "\n";
            std::fputs(line.c_str(), stdout);
            std::fflush(stdout);
        });
    }
    std::printf("game server listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));

    testpeer::HttpPeer http;
    testpeer::LoginPeer login(http, rdv::settings::LOGIN_SIGN_SUFFIX,
                              "127.0.0.1:" + std::to_string(static_cast<unsigned>(server.port())));
    login.setUserFields(scenario.login);
    testpeer::LobbyCommands::install(http);
    // The lobby's refresh reads the balances the tables left, or those of the login before any.
    rdv::Json userInfo = testpeer::LobbyCommands::userInfo();
    userInfo["money"] = dealing.startMoney;
    userInfo["gold"] = dealing.startGold;
    for (const auto& [key, value] : scenario.login.items()) userInfo[key] = value;
    // The player's own corner: renames, gender and avatar changes, feedback, and the picture upload
    // with the key the client signs with.
    testpeer::ProfileCommands corner(http);
    corner.setProfile(userInfo);
    testpeer::UploadPeer upload(http, rdv::settings::UPLOAD_KEY);
    // What the table knows of a player: the profile he logged in to it with (made up for a bot).
    auto atTable = [&dealer](int uid) {
        const testpeer::Account known = dealer.account(uid);
        rdv::Json profile = rdv::Json::parse(known.userinfo, nullptr, false);
        return std::make_pair(known, profile.is_object() ? profile : rdv::Json::object());
    };
    // The money screens: the monthly card, the bankruptcy offers, the safe box and the coin
    // records. The chips they move are the dealer's, so that the record and the tables agree.
    auto money = testpeer::MoneyCommands::install(
        http, {.get = [&dealer, dealing](long long uid) {
                   const testpeer::Account known = dealer.account(static_cast<int>(uid));
                   if (known.uid == 0) return std::pair<long long, long long>{dealing.startMoney, dealing.startGold};
                   return std::pair<long long, long long>{known.money, known.gold};
               },
               .set = [&dealer](long long uid, long long chips, long long gold) {
                   dealer.setAccount(static_cast<int>(uid), chips, gold);
               }});
    if (scenario.login.is_object()) {
        money->safebox = scenario.login.value("safebox", 0LL);
        if (scenario.login.contains("isGiveGold")) money->isGiveGold = scenario.login.value("isGiveGold", 0LL);
    }
    // A person asks for his own record (the lobby's refresh); the player card asks for a bot's
    // profile. Either carries the balances the tables left, and a bot keeps the name and gender it
    // has at the table.
    http.answerCommand("User-info", [atTable, userInfo, &corner, money](const testpeer::HttpPeer::ReceivedRequest& request)
                                        -> std::optional<testpeer::HttpPeer::Reply> {
        const rdv::Json param = rdv::Json::parse(request.field("param"), nullptr, false);
        const int uid = param.is_object() ? param.value("other_uid", 0) : 0;
        const bool bot = uid >= testpeer::Dealer::BOT_UID_BASE;
        rdv::Json info = bot ? testpeer::PlayerCardCommands::profileOf(uid, param.value("gameid", 0)) : userInfo;
        if (!bot) {
            const rdv::Json changed = corner.changes();
            for (const auto& [key, value] : changed.items()) info[key] = value;
            // Kept alive while its items are read.
            const rdv::Json moneyFields = testpeer::MoneyCommands::userInfoFields(*money);
            for (const auto& [key, value] : moneyFields.items()) info[key] = value;
        }
        if (const auto& [known, profile] = atTable(uid); known.uid != 0) {
            info["money"] = known.money;
            info["gold"] = known.gold;
            if (bot && profile.contains("nickName")) info["name"] = profile["nickName"];
            if (bot && profile.contains("gender")) info["gender"] = profile["gender"];
        }
        // The small player card names the seventeen fields it shows.
        if (param.is_object() && param.contains("field")) info = testpeer::PlayerCardCommands::detailOf(uid, info);
        return testpeer::HttpPeer::Reply::json({{"ret", 0}, {"info", info}});
    });
    testpeer::LobbyBarsCommands::install(http);
    testpeer::RoomCommands::install(http);
    // The side-show dialog's two players, by the names and pictures they sit at the table with.
    http.answerCommand("User-infoByField", [atTable](const testpeer::HttpPeer::ReceivedRequest& request)
                                               -> std::optional<testpeer::HttpPeer::Reply> {
        const rdv::Json param = rdv::Json::parse(request.field("param"), nullptr, false);
        const int uid = param.is_object() ? param.value("other_uid", 0) : 0;
        rdv::Json info = testpeer::RoomCommands::detailsOf(uid, {});
        const auto& [known, profile] = atTable(uid);
        if (profile.contains("nickName")) info["name"] = profile["nickName"];
        for (const char* key : {"icon", "gender", "lid"})
            if (profile.contains(key)) info[key] = profile[key];
        return testpeer::HttpPeer::Reply::json({{"ret", 0}, {"info", info}});
    });
    testpeer::InviteAndBonusCommands::install(http);
    // The gift shop: purchases paid from the balances the player starts with.
    testpeer::GiftCommands::install(http, gifts);
    gifts->money = dealing.startMoney;
    // The scenario's hot update: its files under their MD5, its list for the app version, and the
    // gateway naming the server, so that the login screen runs a pass before the login.
    testpeer::UpdateFilesPeer updates(http);
    if (scenario.hotUpdate) {
        std::vector<testpeer::UpdateFilesPeer::Entry> stage;
        for (const auto& file : scenario.hotUpdate->replace)
            stage.push_back({"replace", file.name, file.path, updates.addFile(file.content)});
        updates.setResList(scenario.hotUpdate->appVersion,
                           testpeer::UpdateFilesPeer::resListText(scenario.hotUpdate->ver, stage));
        login.setGatewayInfo({{"hotfix", updates.hotfixUrl()}});
        std::printf("hotfix: %s\n", updates.hotfixUrl().c_str());
    }
    // Mail, notices, the sign-in and the goods exchange; a phone card's pin-code mail is announced
    // with the backend's new-mail push.
    auto rewards = testpeer::RewardCommands::install(http);
    rewards->money = dealing.startMoney;
    rewards->gold = dealing.startGold;
    rewards->onNewMail = [&dealer] {
        dealer.pushToPeople(rdv::SocketProtocol::SVR_PHP_MESSAGE, {{"phpType", 3}, {"msg", "{}"}});
    };
    // The activity centre's list, pages, claims and clicks, the gift codes and the pages' pictures.
    auto activities = testpeer::ActivityCommands::install(http);
    activities->money = dealing.startMoney;
    activities->gold = dealing.startGold;
    if (logMessages) {
        // The backend commands by name and parameter record (never the token or a signature), and
        // the other addresses posted to, with the fields that say what was asked.
        http.observe([](const testpeer::HttpPeer::ReceivedRequest& request) {
            std::string line;
            if (request.path == testpeer::HttpPeer::API_PATH) {
                line = "backend: " + request.field("cmd") + " " + request.field("param") + "\n";
            } else if (request.method == "POST") {
                line = "http: POST " + request.path;
                for (const char* key : {"act", "type"})
                    if (!request.field(key).empty()) line += std::string(" ") + key + "=" + request.field(key);
                line += "\n";
            } else {
                return;
            }
            std::fputs(line.c_str(), stdout);
            std::fflush(stdout);
        });
    }
    // Store purchases are checked, credited once and announced to the buyer over the game server.
    testpeer::PayCommands pay(http, [&dealer](long long uid, int phpType, const rdv::Json& message) {
        dealer.pushTo(static_cast<int>(uid), rdv::SocketProtocol::SVR_PHP_MESSAGE,
                      {{"msg", rdv::json::encode(message)}, {"phpType", phpType}});
    });
    std::printf("http listening on %s\n", http.baseUrl().c_str());
    std::printf("gateway: %s\n", login.gatewayBase().c_str());
    std::printf("login: %s\n", login.loginUrl().c_str());
    std::printf("api: %s\n", http.apiUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    return 0;
}
