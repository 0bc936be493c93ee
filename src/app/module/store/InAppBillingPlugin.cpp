/*
 * Carries a purchase from the store to the backend and back. Reports from the billing class pass
 * through deliverReport to delivery, which stores the purchase before payComplete sends its check;
 * onAccepted then asks for the consume, and onConsumeComplete_ erases the stored record.
 * purchases_ holds what is not finished, and consuming_ marks the part of it that is accepted and
 * waiting for the store's consume report. A check that fails or is refused leaves both untouched,
 * so a later delivery can repeat it. startup has to run before a purchase so that the result
 * callbacks are in place.
 */
#include "app/module/store/InAppBillingPlugin.h"

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/PopupKit.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

using StaticArg = NativeBridge::StaticArg;

bool simulatesStore() { return settings::PLATFORM == "windows"; }

}  // namespace

// self_ has to be filled in the initializer list, because callback() takes its weak reference from
// it in the body.
InAppBillingPlugin::InAppBillingPlugin()
    : purchases_(*qz().GameState), self_(std::make_shared<InAppBillingPlugin*>(this)) {
    if (settings::PLATFORM == "android") {
        // In a JNI signature "(I)V" means one int argument and no result, so the Java side
        // receives each callback as an int.
        callNative("setSetupCompleteCallback", {callback(&InAppBillingPlugin::onSetupComplete_)}, "(I)V");
        callNative("setLoadProductsCompleteCallback", {callback(&InAppBillingPlugin::onLoadProductsComplete_)},
                   "(I)V");
        callNative("setPurchaseCompleteCallback", {callback(&InAppBillingPlugin::onPurchaseComplete_)}, "(I)V");
        callNative("setDeliveryMethod", {callback(&InAppBillingPlugin::doDelivery_)}, "(I)V");
        callNative("setConsumeCompleteCallback", {callback(&InAppBillingPlugin::onConsumeComplete_)}, "(I)V");
    }
    // With both flags set from the start, startup on the simulated store answers at once and does
    // not go through setup().
    if (simulatesStore()) isSetupCompleted_ = isSupported_ = true;
}

InAppBillingPlugin::~InAppBillingPlugin() {
    *self_ = nullptr;
    // The reply handlers made in payComplete hold a bare `this`, so they must not run once the
    // plug-in is gone.
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
}

// The weak reference does not keep the shared pointer box alive. Both tests are needed: the box
// may be gone, or it may still exist with the null that the destructor wrote. In either case the
// text is dropped.
NativeBridge::TextCallback InAppBillingPlugin::callback(void (InAppBillingPlugin::*handler)(const std::string&)) {
    return [self = std::weak_ptr<InAppBillingPlugin*>(self_), handler](const std::string& text) {
        auto alive = self.lock();
        if (alive && *alive) ((**alive).*handler)(text);
    };
}

std::optional<Json> InAppBillingPlugin::callNative(const char* method, const std::vector<StaticArg>& args,
                                                   const char* signature) {
    const auto& native = qz().Native;
    if (!native) return std::nullopt;
    NativeBridge::StaticCall call = native->callStaticMethod(BRIDGE_CLASS, method, args, signature);
    // A successful call to a "V" method returns an optional that holds a null value, which differs
    // from nullopt. consume() relies on this to tell "asked" from "could not ask".
    if (call.ok()) return call.value;
    // A missing class is the normal state on platforms without store billing, so it is logged for
    // debugging only, while other failures count as errors.
    if (call.code == NativeBridge::StaticCall::NO_SUCH_CLASS)
        logger_.debugf("%s: no billing class on this platform", method);
    else
        logger_.errorf("%s failed: %s (%s)", method, call.code, NativeBridge::StaticCall::reason(call.code));
    return std::nullopt;
}

bool InAppBillingPlugin::askNative(const char* method) {
    if (simulatesStore()) return true;
    auto answer = callNative(method, {}, "()Z");
    // Only a real boolean true counts. No answer, null or a number all give false.
    return answer && answer->is_boolean() && answer->get<bool>();
}

bool InAppBillingPlugin::isSetupComplete() { return askNative("isSetupComplete"); }

bool InAppBillingPlugin::isSupported() { return askNative("isSupported"); }

void InAppBillingPlugin::setup() {
    if (simulatesStore()) {
        onSetupComplete_("true");
        return;
    }
    callNative("setup", {}, "()V");
}

void InAppBillingPlugin::makePurchase(const std::string& orderId, const std::string& sku, const std::string& uid,
                                      const std::string& channel) {
    if (simulatesStore()) {
        // The text "{}" does not begin with "fail", so it counts as a purchase and shows the
        // success tip. It decodes to a record without a sku, and delivery() returns before storing
        // or checking anything.
        onPurchaseComplete_("{}");
        return;
    }
    callNative("makePurchase", {orderId, sku, uid, channel},
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
}

bool InAppBillingPlugin::consume(const std::string& sku) {
    if (simulatesStore()) return false;
    // True says only that the call went through. Whether the product was consumed is reported
    // later through onConsumeComplete_.
    return callNative("consume", {sku}, "(Ljava/lang/String;)V").has_value();
}

void InAppBillingPlugin::startup(SetupCallback onSetupComplete, PurchaseResultCallback onPurchaseResult) {
    // Both callbacks are stored before setup() is asked for, so an answer that arrives during that
    // call already finds them.
    setupCallback_ = std::move(onSetupComplete);
    purchaseResultCallback_ = std::move(onPurchaseResult);
    // The own flag is tested first and spares the native call. The native question covers a
    // billing class that was set up before this plug-in existed.
    if (!isSetupCompleted_ && !isSetupComplete()) {
        // The answer comes through onSetupComplete_.
        setup();
        return;
    }
    isSupported_ = isSupported();
    if (setupCallback_) setupCallback_(isSupported_);
}

// Setup is asked of the store afresh, but support comes from the stored flag, which is false on a
// real store until startup or onSetupComplete_ has set it.
bool InAppBillingPlugin::canMakePurchases() { return isSetupComplete() && isSupported_; }

void InAppBillingPlugin::excutePay(const std::string& orderId, const std::string& sku, const std::string& uid,
                                   const std::string& channel) {
    // These checks run alongside the new purchase; each answer decides for its own purchase only.
    for (const auto& stored : purchases_.all())
        if (!consuming_.count(stored.id())) payComplete(stored);
    makePurchase(orderId, sku, uid, channel);
}

// A cancel is "fail", two more characters, then exactly "canceled" from position 6 on. A plain
// "fail" has only 4 characters, and the size test keeps compare() from throwing on it; it gives
// FAILED. Text that does not begin with "fail" is taken as a purchase report.
InAppBillingPlugin::Result InAppBillingPlugin::resultOf(const std::string& text) {
    if (text.rfind("fail", 0) != 0) return Result::PURCHASED;
    return text.size() >= 6 && text.compare(6, std::string::npos, "canceled") == 0 ? Result::CANCELED : Result::FAILED;
}

void InAppBillingPlugin::onPurchaseComplete_(const std::string& text) {
    switch (resultOf(text)) {
    case Result::PURCHASED:
        PopupKit::showTip("MALL", "PURCHASE_SUCCESS_MSG");
        // The purchase is stored before the caller hears of the success, so whatever the callback
        // does, the record is already kept.
        deliverReport(text);
        if (purchaseResultCallback_) purchaseResultCallback_(true, "");
        break;
    case Result::CANCELED:
        PopupKit::showTip("MALL", "PURCHASE_CANCELED_MSG");
        if (purchaseResultCallback_) purchaseResultCallback_(false, "canceled");
        break;
    case Result::FAILED:
        PopupKit::showTip("MALL", "PURCHASE_FAILED_MSG");
        if (purchaseResultCallback_) purchaseResultCallback_(false, "");
        break;
    }
}

void InAppBillingPlugin::onSetupComplete_(const std::string& text) {
    // Set even when billing is unsupported: setup has ended, and support is a separate answer. A
    // later startup then asks isSupported() again and does not repeat the setup.
    isSetupCompleted_ = true;
    isSupported_ = text == "true";
    if (setupCallback_) setupCallback_(isSupported_);
}

void InAppBillingPlugin::doDelivery_(const std::string& report) { deliverReport(report); }

void InAppBillingPlugin::onLoadProductsComplete_(const std::string& text) {
    // Only the exact word "fail" is dropped here. Other text must be a single JSON record; a JSON
    // array, for instance, is logged by deliverReport and ignored.
    if (text != "fail") deliverReport(text);
}

void InAppBillingPlugin::deliverReport(const std::string& report) {
    // The report holds the receipt and its signature: it is never written to the log.
    const Json decoded = json::decode(report);
    if (!decoded.is_object()) {
        logger_.warnf("a purchase report that is not a JSON record (%s bytes)", report.size());
        return;
    }
    delivery(field<std::string>(decoded, "sku"), field<std::string>(decoded, "originalJson"),
             field<std::string>(decoded, "signature"));
}

void InAppBillingPlugin::delivery(const std::string& sku, const std::string& receipt, const std::string& signature) {
    if (sku.empty() || receipt.empty() || signature.empty()) return;
    const StorePurchase purchase{sku, receipt, signature};
    // Stored before the check is sent, so a lost reply or a closed app does not lose the purchase.
    // The predicate is false for purchases whose consume is under way.
    purchases_.storeNewest(purchase, [this](const std::string& id) { return !consuming_.count(id); });
    payComplete(purchase);
}

Json InAppBillingPlugin::checkOutParams(const StorePurchase& purchase, int gid) {
    return {{"purchase", poker().ToBase64(purchase.record)},
            {"signature", poker().encodeURI(purchase.signature)},
            {"gid", gid}};
}

void InAppBillingPlugin::payComplete(const StorePurchase& purchase) {
    const std::string id = purchase.id();
    logger_.infof("checking purchase %s of %s", id, purchase.sku);
    PopupKit::busyRequest(
        this, m_canceled,
        {.params = {{"cmd", "Pay-checkOut"}, {"param", checkOutParams(purchase, qz().PlayerManager->getGid())}},
         .onReply =
             [this, id](const Json& reply) {
                 // A reply without an integer ret counts as not accepted, so an unclear answer
                 // does not lead to a consume.
                 const auto ret = fieldIf<int>(reply, "ret");
                 if (ret && acceptsPurchase(*ret)) {
                     onAccepted(id);
                 } else {
                     logger_.infof("purchase %s not accepted (ret %s): kept for the next delivery", id,
                                   ret ? std::to_string(*ret) : std::string("missing"));
                 }
             },
         .onFailure = [this, id](int code) {
             logger_.infof("check of purchase %s failed (%s): kept for the next delivery", id, code);
         }});
}

void InAppBillingPlugin::onAccepted(const std::string& id) {
    // A second acceptance of one purchase (it was reported twice) must not consume twice: the
    // second consume of that product could take a newer, unchecked purchase of it.
    if (consuming_.count(id)) return;
    // Gone already: consumed while this answer was on the way.
    auto stored = purchases_.find(id);
    if (!stored || stored->sku.empty()) return;
    // The store consumes by product, not by purchase: while another purchase of the same product
    // waits for its check, a consume could take that one instead. This one is credited and stays
    // stored; it is delivered again (answered 2) and consumed once the other has gone.
    for (const auto& other : purchases_.all()) {
        const std::string otherId = other.id();
        if (otherId != id && other.sku == stored->sku && !consuming_.count(otherId)) {
            logger_.infof("purchase %s accepted; %s waits behind purchase %s of the same product", id, stored->sku,
                          otherId);
            return;
        }
    }
    // Marked before the store is asked, so a consume report that arrives during the call already
    // finds the id.
    consuming_.insert(id);
    logger_.infof("purchase %s accepted: consuming %s", id, stored->sku);
    // A consume that could not be asked for leaves the purchase as it was, to be checked again.
    if (!consume(stored->sku)) consuming_.erase(id);
}

void InAppBillingPlugin::onConsumeComplete_(const std::string&) {
    // The report names no product: it can only end the purchases that were accepted and are being
    // consumed. One the backend has not accepted stays stored, whatever the report says.
    purchases_.erase(consuming_);
    // Cleared only after the erase, which reads the ids from this set.
    consuming_.clear();
}

}  // namespace rdv
