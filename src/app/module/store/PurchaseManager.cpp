#include "app/module/store/PurchaseManager.h"

#include "core/Poker.h"

namespace rdv {

namespace {

// The store billing of the desktop build: there is no store to connect to, so a started plug-in
// never reports back, as a phone's does not while its store is unreachable.
class DesktopStoreBilling : public PayPlugin {
public:
    void setup(SetupDone, PurchaseResult) override {}
};

}  // namespace

PurchaseManager::PurchaseManager() {
    Json text = poker().LangUtil->getText("MALL", "PURCHASE_FAILED_MSG");
    if (text.is_string()) failureText_ = text.get<std::string>();
}

void PurchaseManager::initPayPlugin(int id) {
    if (id != CHECKOUT) return;
    plugins_[id] = std::make_unique<DesktopStoreBilling>();
}

void PurchaseManager::setup(std::optional<int> id, PayPlugin::SetupDone onSetupDone,
                            PayPlugin::PurchaseResult onPurchaseResult) {
    if (id) {
        if (auto* p = plugin(*id)) p->setup(std::move(onSetupDone), std::move(onPurchaseResult));
        return;
    }
    for (auto& [pluginId, p] : plugins_) p->setup(onSetupDone, onPurchaseResult);
}

PayPlugin* PurchaseManager::plugin(int id) const {
    auto it = plugins_.find(id);
    return it == plugins_.end() ? nullptr : it->second.get();
}

}  // namespace rdv
