#include "app/module/store/PurchaseManager.h"

#include "core/Poker.h"

namespace rdv {

PurchaseManager::PurchaseManager() {
    Json text = poker().LangUtil->getText("MALL", "PURCHASE_FAILED_MSG");
    if (text.is_string()) failureText_ = text.get<std::string>();
}

void PurchaseManager::initPayPlugin(int id) {
    if (id == CHECKOUT) plugins_[id] = PayPlugin{};
}

}  // namespace rdv
