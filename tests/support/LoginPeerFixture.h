#pragma once
// The app shell against the local peer's gateway, login endpoint and game server, for the start
// scene's roads: the settings point the live and the test gateway at the peer with a signing
// suffix of the test's own, the native bridge answers as LoginBridge scripts it, and the debug
// level is the case's. The peer answers in real time from its threads, so the waits run frames
// until what they wait for has happened; engine time only moves when a test advances it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/BootedApp.h"
#include "support/LoginBridge.h"
#include "testpeer/GameServer.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/LoginPeer.h"

namespace rdv {
class LoginScene;
class LoginView;
}  // namespace rdv

namespace testsupport {

class LoginPeerFixture {
public:
    // Not the shipped one, so that a client signing with anything but the setting fails.
    static constexpr const char* SIGN_SUFFIX = "t3St#9q";

    struct Options {
        std::string platform = "linux";
        int debug = 0;
        bool bootNow = true;
    };

    explicit LoginPeerFixture(Options options);
    LoginPeerFixture() : LoginPeerFixture(Options{}) {}
    ~LoginPeerFixture();

    // Boots the shell (again after shutdown, on the same writable folder) and waits until the
    // gateway's answer has shown the login buttons.
    void boot();
    void shutdown() { shell.shutdown(); }

    bool waitUntil(const std::function<bool()>& done);
    bool waitForLoginButtons();
    bool waitForLogins(size_t count);
    bool waitForGateways(size_t count);
    bool waitForLobby();

    bool inLobby() const;
    // The running start scene, or null.
    rdv::LoginScene* loginScene();
    rdv::LoginView& view();
    // The tip showing and those waiting, in order.
    std::vector<std::string> tips() const;
    bool spinnerShown() const;

private:
    struct SavedSettings {
        SavedSettings();
        ~SavedSettings();
        std::string live, test, suffix;
        int debug;
    };
    SavedSettings saved_;

public:
    testpeer::HttpPeer http;
    testpeer::GameServer game;
    testpeer::LoginPeer login{http, SIGN_SUFFIX, "127.0.0.1:" + std::to_string(game.port())};
    std::shared_ptr<LoginBridgeScript> loginBridge = std::make_shared<LoginBridgeScript>();
    BootedApp shell;
};

}  // namespace testsupport
