#pragma once
// A double of the phone's billing class "com/mossvek/th/core/iab/InAppBillingBridge" behind a
// lobby bridge: it records every static call made of it (method, signature, text arguments) and
// answers it as a store would. It keeps the five callbacks registered with it, owns the purchases
// bought and not yet consumed, and reports through those callbacks only when the test says so
// (`report`), as the phone's store answers on its own time. What it owns outlives the app: a
// client booted again on the same state finds the store as it was left, and `setup` reports every
// owned purchase again through the load-products callback.
//
// Records and signatures are made as the peer's "Pay-checkOut" checks them (PayCommands).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Qz.h"
#include "app/module/store/InAppBillingPlugin.h"
#include "core/util/JsonCodec.h"
#include "support/LobbyBridge.h"
#include "testpeer/http/PayCommands.h"

namespace testsupport {

struct BillingStore {
    struct Call {
        std::string method;
        std::string signature;
        std::vector<std::string> texts;  // the text arguments, in order
        int callbacks = 0;               // the callback arguments
    };
    struct Owned {
        std::string sku;
        std::string record;
        std::string signature;
        // The report the store gives of it: sku, originalJson and signature.
        std::string report() const {
            return rdv::json::encode(rdv::Json{{"sku", sku}, {"originalJson", record}, {"signature", signature}});
        }
    };

    // Answers.
    bool setupComplete = false;
    bool supported = true;
    // What `setup` reports through the setup callback ("true" when supported); nothing when empty.
    std::string setupAnswer = "true";
    // Methods that fail, with the native layer's code.
    std::map<std::string, int> failures;
    // Whether makePurchase buys at once (the report waits in `queued`); else the test answers it.
    bool buys = true;

    // Records.
    std::vector<Call> calls;
    std::map<std::string, rdv::NativeBridge::TextCallback> registered;
    std::vector<Owned> owned;  // bought and not consumed
    std::vector<Owned> history;  // every purchase ever bought
    std::vector<std::string> consumed;  // skus, in order
    // Callback reports waiting to be delivered: the registering method, the text, and what the
    // store does as it reports (a consume takes effect only then).
    struct Report {
        std::string method;
        std::string text;
        std::function<void()> effect;
    };
    std::deque<Report> queued;
    // Called at each static call, before it is answered (a test looks at the app at that moment).
    std::function<void(const Call&)> onCall;
    int bought = 0;

    std::vector<Call> callsOf(const std::string& method) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.method == method) out.push_back(c);
        return out;
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }

    // A purchase the store made: owned until consumed.
    Owned buy(const std::string& orderId, const std::string& sku, const std::string& uid) {
        const std::string record =
            testpeer::PayCommands::purchaseRecord(orderId, sku, uid, "token-" + orderId + "-" + std::to_string(++bought));
        Owned purchase{sku, record, testpeer::PayCommands::signatureOf(record)};
        owned.push_back(purchase);
        history.push_back(purchase);
        return purchase;
    }
    // Queues a report of a callback, registered with `method`.
    void queue(const std::string& method, const std::string& text, std::function<void()> effect = nullptr) {
        queued.push_back({method, text, std::move(effect)});
    }
    // The app's process died: reports on the way are lost, and so is a consume not yet done; the
    // next process registers its callbacks and sets the store up anew.
    void processDied() {
        queued.clear();
        registered.clear();
        setupComplete = false;
    }
    // Delivers the queued reports in order (reports they cause wait for the next call). False
    // when one of them found no callback registered.
    bool report() {
        auto now = std::move(queued);
        queued.clear();
        bool all = true;
        for (auto& [method, text, effect] : now) {
            if (effect) effect();
            auto it = registered.find(method);
            if (it == registered.end() || !it->second) {
                all = false;
                continue;
            }
            auto callback = it->second;  // a callback may register anew
            callback(text);
        }
        return all;
    }

    rdv::NativeBridge::StaticCall call(const std::string& method, const std::vector<rdv::NativeBridge::StaticArg>& args,
                                       const std::string& signature) {
        Call record{method, signature, {}, 0};
        rdv::NativeBridge::TextCallback callback;
        for (const auto& arg : args) {
            if (auto* text = std::get_if<std::string>(&arg)) record.texts.push_back(*text);
            if (auto* f = std::get_if<rdv::NativeBridge::TextCallback>(&arg)) {
                ++record.callbacks;
                callback = *f;
            }
        }
        calls.push_back(record);
        if (onCall) onCall(record);
        if (auto failing = failures.find(method); failing != failures.end()) return {failing->second, nullptr};
        if (signature == "(I)V" && record.callbacks == 1) {
            registered[method] = callback;
            return {};
        }
        if (method == "isSetupComplete" && signature == "()Z") return {0, setupComplete};
        if (method == "isSupported" && signature == "()Z") return {0, supported};
        if (method == "setup" && signature == "()V") {
            setupComplete = true;
            if (!setupAnswer.empty()) queue("setSetupCompleteCallback", setupAnswer);
            // A store that sets up reports the purchases it still owns.
            for (const auto& purchase : owned) queue("setLoadProductsCompleteCallback", purchase.report());
            return {};
        }
        if (method == "makePurchase" &&
            signature == "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V" &&
            record.texts.size() == 4) {
            if (buys) queue("setPurchaseCompleteCallback", buy(record.texts[0], record.texts[1], record.texts[2]).report());
            return {};
        }
        if (method == "consume" && signature == "(Ljava/lang/String;)V" && record.texts.size() == 1) {
            // The store consumes the product it owns under that sku, whichever purchase it is, and
            // it is gone only once the consume is reported.
            const std::string sku = record.texts[0];
            queue("setConsumeCompleteCallback", "consumed " + sku, [this, sku] {
                for (auto it = owned.begin(); it != owned.end(); ++it) {
                    if (it->sku == sku) {
                        owned.erase(it);
                        consumed.push_back(sku);
                        return;
                    }
                }
            });
            return {};
        }
        return {rdv::NativeBridge::StaticCall::METHOD_NOT_FOUND, nullptr};
    }
};

// A bridge of the tests (LobbyBridge, LoginBridge, ...) with the billing class added.
template <class Bridge>
class WithBillingClass : public Bridge {
public:
    using StaticCall = rdv::NativeBridge::StaticCall;
    using StaticArg = rdv::NativeBridge::StaticArg;

    template <class... Args>
    explicit WithBillingClass(std::shared_ptr<BillingStore> store, Args&&... args)
        : Bridge(std::forward<Args>(args)...), store_(std::move(store)) {}

    StaticCall callStaticMethod(const std::string& className, const std::string& method,
                                const std::vector<StaticArg>& args, const std::string& signature) override {
        if (className != rdv::InAppBillingPlugin::BRIDGE_CLASS)
            return Bridge::callStaticMethod(className, method, args, signature);
        return store_->call(method, args, signature);
    }

private:
    std::shared_ptr<BillingStore> store_;
};

// Makes the shell's bridges lobby bridges with the billing class, over `lobby` and `store`, from
// its next boot on (the shell must outlive every bridge made).
inline void useBillingBridge(BootedApp& shell, const std::shared_ptr<LobbyScript>& lobby,
                             const std::shared_ptr<BillingStore>& store) {
    auto script = std::shared_ptr<BridgeScript>(std::shared_ptr<void>(), &shell.bridge());
    rdv::Qz::nativeBridgeFactory = [script, lobby, store] {
        return std::make_unique<WithBillingClass<LobbyBridge>>(store, script, lobby);
    };
}

}  // namespace testsupport
