#include "app/popup/PopupRegistry.h"

#include "app/module/login/ServerSetPopup.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/popup/SendLabaPopup.h"
#include "app/popup/UpdateWindow.h"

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
        {"ServerSetPopup", [] { return std::make_shared<ServerSetPopup>(); }},
        // The optional prompt: a forced one ends the app on the back key.
        {"UpdateWindow",
         [] {
             return std::make_shared<UpdateWindow>(
                 Json{{"force", 0}, {"content", "Faster tables.\nNew gifts."}, {"url", "https://store.example/app"}});
         }},
    };
    return registry;
}

}  // namespace rdv
