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
    // Apple's store: the pay callback (the one slot iosPay and registerPayDelegate share), the
    // products asked for, and the transactions it has not been told to finish, which it reports
    // again through the pay callback when the test says (`reportUnfinished`, as after verifyIosPay).
    rdv::NativeBridge::PayCallback payCallback;
    std::vector<std::string> iosPays;
    std::vector<std::pair<std::string, std::string>> unfinished;
    // The in-app web view: address, view type and title of each page opened.
    std::vector<std::vector<std::string>> openedUrls;

    // The store reports a paid transaction of the product; it stays unfinished until finishPay.
    void reportPaid(const std::string& productId) {
        unfinished.emplace_back(productId, "receipt-" + productId + "-" + std::to_string(unfinished.size() + 1));
        reported_ = unfinished.back();
        if (payCallback) payCallback(reported_.first, reported_.second);
    }
    void reportUnfinished() {
        for (auto transaction : std::vector(unfinished)) {
            reported_ = transaction;
            if (payCallback) payCallback(transaction.first, transaction.second);
        }
    }
    // finishPay names no transaction: it closes the one reported last.
    void finishReported() {
        std::erase(unfinished, reported_);
    }
    // The transaction the store reported last.
    std::pair<std::string, std::string> reported_;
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
    void iosPay(const std::string& productId, PayCallback callback) override {
        lobby_->iosPays.push_back(productId);
        lobby_->payCallback = std::move(callback);
    }
    void registerPayDelegate(PayCallback callback) override {
        ++lobby_->payDelegates;
        lobby_->payCallback = std::move(callback);
    }
    void verifyIosPay() override { ++lobby_->verifyPays; }
    void finishPay() override {
        ++lobby_->finishPays;
        lobby_->finishReported();
    }
    void openURL(const std::string& address, const std::string& type, const std::string& title) override {
        lobby_->openedUrls.push_back({address, type, title});
    }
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
