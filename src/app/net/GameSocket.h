#pragma once
// The one connection to the game server (socket group of the app registry). So far it has no
// transport and no packet codec: it is never connected, so nothing is sent; what it already keeps
// is the pause that holds received packets back while the app is in the background.
#include "core/util/Logger.h"

namespace rdv {

class GameSocket {
public:
    // Connects to IP and PORT of Const when both are set; otherwise nothing.
    void serverConnect();
    void disconnect() {}
    bool isConnected() const { return false; }

    void pause() { isPaused_ = true; }
    void resume() { isPaused_ = false; }
    bool isPaused() const { return isPaused_; }

private:
    bool isPaused_ = false;
    Logger logger_{"GameSocket"};
};

}  // namespace rdv
