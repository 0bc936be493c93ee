#pragma once
// Store billing: chips bought through the phone's store. The store's purchase report is stored on
// the device (StoredPurchases) and delivered to the backend ("Pay-checkOut"), which checks it and
// credits the chips; once the backend has accepted a purchase (ret 0, or 2 when it had credited
// it already), the store consumes that purchase's own product so that it can be bought again. A
// purchase the backend has not accepted stays stored and is delivered again before the next
// purchase and whenever the store reports it again; it is never consumed.
//
// The phone's billing class is reached through the native bridge by class name, method and
// signature, and answers through five callbacks registered with it when the plug-in is made. On a
// platform without the class (every one but Android) each call counts as no answer, so a purchase
// ends with the failure tip. The "windows" build simulates a store that sets itself up at once
// and completes every purchase with a report that delivers nothing.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bridge/NativeBridge.h"
#include "app/module/store/PurchaseManager.h"
#include "app/module/store/StoredPurchases.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/Logger.h"

namespace rdv {

class InAppBillingPlugin : public PayPlugin {
public:
    static constexpr const char* BRIDGE_CLASS = "com/mossvek/th/core/iab/InAppBillingBridge";

    // On Android registers the five callbacks with the billing class.
    InAppBillingPlugin();
    // Its checks still on the way are dropped: their purchases stay stored for the next delivery.
    ~InAppBillingPlugin() override;
    InAppBillingPlugin(const InAppBillingPlugin&) = delete;
    InAppBillingPlugin& operator=(const InAppBillingPlugin&) = delete;

    void startup(SetupCallback onSetupComplete, PurchaseResultCallback onPurchaseResult) override;
    // The store says it is set up, and it supports billing.
    bool canMakePurchases() override;
    // Delivers every stored purchase the backend has not accepted yet, each with its own check,
    // then asks the store to buy.
    void excutePay(const std::string& orderId, const std::string& sku, const std::string& uid,
                   const std::string& channel) override;

    // A purchase the store reported: stored as the newest, then checked. A report that lacks one of
    // the three texts is none.
    void delivery(const std::string& sku, const std::string& receipt, const std::string& signature);
    // Posts "Pay-checkOut" for the purchase; an accepting answer consumes it.
    void payComplete(const StorePurchase& purchase);
    // True when the store was asked (never on the simulated store).
    bool consume(const std::string& sku);

    // The native calls, one each; no answer counts as false.
    bool isSetupComplete();
    bool isSupported();
    void setup();
    void makePurchase(const std::string& orderId, const std::string& sku, const std::string& uid,
                      const std::string& channel);

    // What the billing class calls back with, one text each.
    void onSetupComplete_(const std::string& text);
    void onPurchaseComplete_(const std::string& text);
    void doDelivery_(const std::string& report);
    void onLoadProductsComplete_(const std::string& text);
    void onConsumeComplete_(const std::string& text);

    // What a "Pay-checkOut" answer does with the purchase: accepted (0, or 2 for one credited
    // before) consumes it; anything else leaves it stored.
    static bool acceptsPurchase(int ret) { return ret == 0 || ret == 2; }
    // The texts of the purchase check, as the backend reads them: the record in standard Base64,
    // the signature URI-encoded.
    static Json checkOutParams(const StorePurchase& purchase, int gid);
    // A purchase result's kind.
    enum class Result { PURCHASED, CANCELED, FAILED };
    static Result resultOf(const std::string& text);

    // Accepted purchases whose consume has been asked for and not yet reported, by id.
    const std::set<std::string>& consuming() const { return consuming_; }
    StoredPurchases& storedPurchases() { return purchases_; }

private:
    // The native answer (null for a "V" method), or nothing when the call failed (logged with the
    // method).
    std::optional<Json> callNative(const char* method, const std::vector<NativeBridge::StaticArg>& args,
                                   const char* signature);
    // A "()Z" question; no answer is false.
    bool askNative(const char* method);
    // A callback for the billing class that reaches this plug-in only while it lives.
    NativeBridge::TextCallback callback(void (InAppBillingPlugin::*handler)(const std::string&));
    void deliverReport(const std::string& report);
    void onAccepted(const std::string& id);

    bool isSetupCompleted_ = false;
    bool isSupported_ = false;
    SetupCallback setupCallback_;
    PurchaseResultCallback purchaseResultCallback_;
    TimeoutNotice m_canceled;
    StoredPurchases purchases_;
    std::set<std::string> consuming_;
    // Held by the callbacks given to the billing class, which may call after the plug-in is gone.
    std::shared_ptr<InAppBillingPlugin*> self_;
    Logger logger_{"InAppBillingPlugin"};
};

}  // namespace rdv
