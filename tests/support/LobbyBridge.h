#pragma once
// A scripted native bridge for the lobby: the push token and the launch notification that a phone's
// bridge gives (the desktop's never calls back and has no notification), with a record of the
// attribution events, the shares asked of it and the iOS side's store class.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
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
    // Apple's store, as the iOS side's class "OCBridge" plays it for an app run as "ios": the one
    // pay callback (iosPay and registerPayDelegate both set it), the products asked for, and the
    // transactions not yet finished, which it reports again through the pay callback when asked
    // ("restoreProduct"; `reportUnfinished` delivers them, as the store answers in its own time).
    int payDelegates = 0;
    int verifyPays = 0;
    int finishPays = 0;
    rdv::NativeBridge::PayCallback payCallback;
    std::vector<std::string> iosPays;
    std::vector<std::pair<std::string, std::string>> unfinished;
    // Each call of the class: method and the names of its arguments.
    std::vector<std::pair<std::string, std::vector<std::string>>> appleCalls;
    // The in-app web view: address, view type and title of each page opened.
    std::vector<std::vector<std::string>> openedUrls;

    // The store reports a paid transaction of the product; it stays unfinished until finishPay.
    void reportPaid(const std::string& productId) {
        unfinished.emplace_back(productId, "receipt-" + productId + "-" + std::to_string(unfinished.size() + 1));
        if (payCallback) payCallback(unfinished.back().first, unfinished.back().second);
    }
    void reportUnfinished() {
        for (const auto& [id, receipt] : std::vector(unfinished))
            if (payCallback) payCallback(id, receipt);
    }

    rdv::NativeBridge::StaticCall apple(const std::string& method, const rdv::NativeBridge::ObjcArgs& args) {
        std::vector<std::string> names;
        std::map<std::string, std::string> texts;
        rdv::NativeBridge::PayCallback callback;
        for (const auto& [name, value] : args) {
            names.push_back(name);
            if (auto* text = std::get_if<std::string>(&value)) texts[name] = *text;
            if (auto* f = std::get_if<rdv::NativeBridge::PayCallback>(&value)) callback = *f;
        }
        appleCalls.emplace_back(method, names);
        if (method == "iosPay" && texts.count("id") && callback) {
            iosPays.push_back(texts["id"]);
            payCallback = std::move(callback);
        } else if (method == "registerPayDelegate" && callback) {
            ++payDelegates;
            payCallback = std::move(callback);
        } else if (method == "restoreProduct" && args.empty()) {
            ++verifyPays;
        } else if (method == "finishPay" && texts.count("id") && texts.count("receipt")) {
            ++finishPays;
            std::erase(unfinished, std::pair{texts["id"], texts["receipt"]});
        } else {
            return {rdv::NativeBridge::StaticCall::METHOD_NOT_FOUND, nullptr};
        }
        return {};
    }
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
    StaticCall callObjcStaticMethod(const std::string& className, const std::string& method,
                                    const ObjcArgs& args) override {
        if (className != OBJC_BRIDGE_CLASS) return ScriptedBridge::callObjcStaticMethod(className, method, args);
        return lobby_->apple(method, args);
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
