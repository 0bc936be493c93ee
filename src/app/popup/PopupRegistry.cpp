#include "app/popup/PopupRegistry.h"

#include "app/popup/CommonPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/popup/SendLabaPopup.h"

namespace rdv {

const std::vector<PopupRegistration>& popupRegistry() {
    static const std::vector<PopupRegistration> registry = {
        {"CommonPopup",
         [] {
             return std::make_shared<CommonPopup>("Are you sure?", CommonPopup::TWOBTN, [] {}, [] {}, [] {});
         }},
        {"GetRewardPopup",
         [] { return std::make_shared<GetRewardPopup>(12500, 30, 250, [] {}, nullptr, 1000); }},
        {"SendLabaPopup", [] { return std::make_shared<SendLabaPopup>(); }},
    };
    return registry;
}

}  // namespace rdv
