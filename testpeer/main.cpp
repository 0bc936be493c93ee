// The local peer as a program, for the desktop demo and the end-to-end tests: the game server,
// whose dealer answers the login, the heartbeat and the tables' requests and plays hands in real
// time, and the HTTP side (the gateway, the login endpoint, the backend API), each on a port of its
// own on 127.0.0.1, printed at start. The login signature's suffix comes from res/settings.json,
// with a settings file of the run laid over it (--settings), as the client reads it. Runs until
// SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/SettingsFile.h"
#include "testpeer/GameServer.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/InviteAndBonusCommands.h"
#include "testpeer/http/LobbyBarsCommands.h"
#include "testpeer/http/LobbyCommands.h"
#include "testpeer/http/PlayerCardCommands.h"
#include "testpeer/http/RoomCommands.h"
#include "testpeer/http/LoginPeer.h"

int main(int argc, char** argv) {
    std::uint16_t port = 0;
    std::vector<std::string> settingsFiles = {std::string(REDOREV_RES_DIR) + "/" + rdv::SettingsFile::FILE_NAME};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
            settingsFiles.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--settings FILE]\n", argv[0]);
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
    testpeer::DealerSettings dealing;
    dealing.realTime = true;
    dealing.keepTranscript = false;
    server.runDealer(dealing);
    std::printf("game server listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));

    testpeer::HttpPeer http;
    testpeer::LoginPeer login(http, rdv::settings::LOGIN_SIGN_SUFFIX,
                              "127.0.0.1:" + std::to_string(static_cast<unsigned>(server.port())));
    testpeer::LobbyCommands::install(http);
    testpeer::LobbyBarsCommands::install(http);
    testpeer::RoomCommands::install(http);
    testpeer::PlayerCardCommands::install(http);
    testpeer::InviteAndBonusCommands::install(http);
    std::printf("http listening on %s\n", http.baseUrl().c_str());
    std::printf("gateway: %s\n", login.gatewayBase().c_str());
    std::printf("login: %s\n", login.loginUrl().c_str());
    std::printf("api: %s\n", http.apiUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    return 0;
}
