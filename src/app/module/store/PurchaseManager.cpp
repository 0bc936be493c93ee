/*
 * Keeps at most one pay plug-in per id and routes start-up and purchases to it. A plug-in has to
 * be made by initPayPlugin or getPayPlugin before setup can start it, since setup makes none. The
 * map owns the plug-ins, so a pointer handed out earlier dangles once initPayPlugin replaces that
 * plug-in.
 */
#include "app/module/store/PurchaseManager.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/module/store/InAppBillingPlugin.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"

namespace rdv {

PurchaseManager::PurchaseManager() {
    Json text = poker().LangUtil->getText("MALL", "PURCHASE_FAILED_MSG");
    // If the lookup gives anything but a string, the failure text stays empty.
    if (text.is_string()) failureText_ = text.get<std::string>();
}

void PurchaseManager::initPayPlugin(int pluginId) {
    if (pluginId != CHECKOUT) return;
    // The old plug-in goes first: the new one registers its callbacks with the store in its place.
    plugins_.erase(pluginId);
    plugins_[pluginId] = std::make_unique<InAppBillingPlugin>();
}

void PurchaseManager::setup(std::optional<int> pluginId, PayPlugin::SetupCallback onSetupComplete,
                            PayPlugin::PurchaseResultCallback onPurchaseResult) {
    if (pluginId) {
        // An id without a plug-in ends here and does not fall through to starting them all.
        if (auto* p = plugin(*pluginId)) p->startup(std::move(onSetupComplete), std::move(onPurchaseResult));
        return;
    }
    // The callbacks are copied, not moved, because each plug-in in the loop needs its own.
    for (auto& [id, p] : plugins_) p->startup(onSetupComplete, onPurchaseResult);
}

void PurchaseManager::makePurchase(int pluginId, const std::string& productId, const std::string& orderId) {
    PayPlugin* p = plugin(pluginId);
    if (!p) return;
    if (!p->canMakePurchases()) {
        PopupKit::showTip(failureText_);
        return;
    }
    const auto& q = qz();
    p->excutePay(orderId, productId, std::to_string(q.PlayerManager->getUid()), q.Const->appid);
}

PayPlugin* PurchaseManager::getPayPlugin(int pluginId) {
    if (pluginId == CHECKOUT && !hasPayPlugin(CHECKOUT)) initPayPlugin(CHECKOUT);
    return plugin(pluginId);
}

PayPlugin* PurchaseManager::plugin(int pluginId) const {
    auto it = plugins_.find(pluginId);
    return it == plugins_.end() ? nullptr : it->second.get();
}

}  // namespace rdv
