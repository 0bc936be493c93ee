#include "app/popup/PopupRegistry.h"

#include "app/popup/CommonPopup.h"

namespace rdv {

const std::vector<PopupRegistration>& popupRegistry() {
    static const std::vector<PopupRegistration> registry = {
        {"CommonPopup",
         [] {
             return std::make_shared<CommonPopup>("Are you sure?", CommonPopup::TWOBTN, [] {}, [] {}, [] {});
         }},
    };
    return registry;
}

}  // namespace rdv
