#pragma once
// A scripted native bridge for the lobby: the push token and the launch notification that a phone's
// bridge gives (the desktop's never calls back and has no notification), with a record of the
// attribution events, the store-purchase hooks and the shares asked of it.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/BootedApp.h"
#include "support/ScriptedBridge.h"

namespace testsupport {

struct LobbyScript {
    // Answers.
    std::optional<std::string> notifyId;
    // What the app handed to gcm, waiting for the test to give a token.
    rdv::NativeBridge::TextCallback gcmCallback;
    // Records.
    int gcmAsks = 0;
    int notifyReads = 0;
    std::vector<std::pair<std::string, std::string>> afEvents;
    int payDelegates = 0;
    int verifyPays = 0;
    int finishPays = 0;
    std::vector<std::pair<std::string, std::string>> shares;
};

class LobbyBridge : public ScriptedBridge {
public:
    LobbyBridge(std::shared_ptr<BridgeScript> script, std::shared_ptr<LobbyScript> lobby)
        : ScriptedBridge(std::move(script)), lobby_(std::move(lobby)) {}

    void gcm(TextCallback callback) override {
        ++lobby_->gcmAsks;
        lobby_->gcmCallback = std::move(callback);
    }
    std::optional<std::string> getNotifyId() override {
        ++lobby_->notifyReads;
        return lobby_->notifyId;
    }
    void AFTrackEvent(const std::string& type, const std::string& data) override {
        lobby_->afEvents.emplace_back(type, data);
    }
    void registerPayDelegate(PayCallback) override { ++lobby_->payDelegates; }
    void verifyIosPay() override { ++lobby_->verifyPays; }
    void finishPay() override { ++lobby_->finishPays; }
    void socialShare(const std::string& title, const std::string& message) override {
        lobby_->shares.emplace_back(title, message);
    }

private:
    std::shared_ptr<LobbyScript> lobby_;
};

// Boots the shell with a LobbyBridge over `lobby` (the shell must outlive every bridge made).
inline void bootWithLobbyBridge(BootedApp& shell, const std::shared_ptr<LobbyScript>& lobby) {
    auto script = std::shared_ptr<BridgeScript>(std::shared_ptr<void>(), &shell.bridge());
    rdv::Qz::nativeBridgeFactory = [script, lobby] { return std::make_unique<LobbyBridge>(script, lobby); };
    shell.boot();
}

}  // namespace testsupport
