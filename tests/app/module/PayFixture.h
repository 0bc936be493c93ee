#pragma once
// The payment screens' fixture: the shell booted as "android" on a folder of its own, with a
// double of the phone's billing class and of Apple's store (BillingBridge, LobbyBridge), the
// backend answered by the local peer's lobby and payment commands, the player logged in, and every
// request and reply logged. boot() and restart() start the app again on the same folder and store.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/TopTipManager.h"
#include "app/module/store/InAppBillingPlugin.h"
#include "app/module/store/PurchaseManager.h"
#include "app/popup/PopupKit.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "engine/Base64.h"
#include "engine/audio/SilentAudioEngine.h"
#include "support/BillingBridge.h"
#include "support/BootedApp.h"
#include "support/LogCapture.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/LobbyCommands.h"
#include "testpeer/http/PayCommands.h"

namespace paytest {

using namespace rdv;
using testpeer::HttpPeer;
using testpeer::PayCommands;
using testsupport::BillingStore;
using Answer = PayCommands::Answer;

constexpr int GID = 2004;
constexpr long long UID = 1001;

inline std::string text(const char* section, const char* key) { return PopupKit::text(section, key); }

// The tip showing and those waiting.
inline std::vector<std::string> tips() {
    std::vector<std::string> out;
    const auto& manager = *qz().TopTipManager;
    if (manager.current()) out.push_back(manager.current()->text);
    for (const auto& tip : manager.getQueue()) out.push_back(tip.text);
    return out;
}
inline bool tipShown(const char* section, const char* key) {
    for (const auto& t : tips())
        if (t == text(section, key)) return true;
    return false;
}

inline InAppBillingPlugin& billing() {
    auto* plugin = dynamic_cast<InAppBillingPlugin*>(qz().PurchaseManager->getPayPlugin(PurchaseManager::CHECKOUT));
    if (!plugin) throw std::logic_error("no billing plug-in");
    return *plugin;
}

inline std::string stored(std::string_view key) { return qz().GameState->getString(key); }

class PayFixture : public ::testing::Test {
protected:
    PayFixture() {
        engine::AudioEngine::setInstance(&audio);
        testpeer::LobbyCommands::install(peer);
        pay.expectGid(GID);
        testsupport::useBillingBridge(shell, lobby, store);
        boot();
        settings::DEBUG = 5;  // every request and reply is logged: the mask must hold
    }
    ~PayFixture() override {
        shell.shutdown();
        engine::AudioEngine::setInstance(nullptr);
    }

    // A start of the app on the same folder and with the same store, as far as the lobby's
    // start of the billing plug-ins.
    void boot() {
        shell.boot();
        poker().HttpService->setDefaultURL(peer.apiUrl());
        auto& player = *qz().PlayerManager;
        player.setUid(UID);
        player.setGid(GID);
        qz().Const->appid = "77";
        shell.enterBaseScene("HallScene");
        qz().TopTipManager->clearTips();
    }
    // The app stops: whatever the store was about to report dies with it.
    void restart() {
        shell.shutdown();
        store->processDied();
        boot();
    }
    // What the lobby does at each appearance; the store's answers are then reported.
    void startLobby() {
        qz().PurchaseManager->setup(std::nullopt, [this](bool ok) { setupReports.push_back(ok); },
                                    [this](bool ok, const std::string& why) { results.emplace_back(ok, why); });
        store->report();
    }
    // An order of the store-billing mode for `sku`.
    void order(const std::string& sku, const std::string& orderId) {
        qz().PurchaseManager->makePurchase(PurchaseManager::CHECKOUT, sku, orderId);
    }
    // Every request answered and handled.
    bool settle() {
        return testsupport::runFramesUntil(shell.headless(),
                                           [] { return poker().HttpService->getPendingCount() == 0; });
    }
    // Reports and answers until neither has anything left.
    bool settleAll() {
        for (int i = 0; i < 10; ++i) {
            if (!settle()) return false;
            if (store->queued.empty()) return true;
            store->report();
        }
        return false;
    }
    std::vector<std::string> checkedRecords() const {
        std::vector<std::string> out;
        for (const auto& r : peer.receivedCommand("Pay-checkOut")) {
            const Json param = json::decode(r.field("param"));
            out.push_back(param.is_object() ? engine::Base64::decodeText(param.value("purchase", "")).value : "");
        }
        return out;
    }
    std::set<std::string> storedRecords() {
        std::set<std::string> out;
        for (const auto& p : billing().storedPurchases().all()) out.insert(p.record);
        return out;
    }
    // The log the secrets are looked for in (at TearDown) does hold the checks.
    void expectChecksLogged() { EXPECT_TRUE(log.contains("Pay-checkOut")) << "the requests are in the log"; }

    testsupport::LogCapture log;
    engine::SilentAudioEngine audio;
    HttpPeer peer;
    PayCommands pay{peer};
    std::shared_ptr<testsupport::LobbyScript> lobby = std::make_shared<testsupport::LobbyScript>();
    std::shared_ptr<BillingStore> store = std::make_shared<BillingStore>();
    std::vector<bool> setupReports;
    std::vector<std::pair<bool, std::string>> results;
    testsupport::BootedApp shell{"android", false};
};

}  // namespace paytest
