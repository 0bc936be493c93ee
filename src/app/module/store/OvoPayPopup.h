#pragma once
// The e-wallet form (pay mode 31): the payer's name and e-wallet phone number. "Tetap" stores what
// was typed, checks that neither is blank, writes `ovo` onto the order item, pushes
// MALL_CREATE_ORDER with it and closes. It asks nothing of the backend.
#include <memory>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class OvoPayPopup : public Panel {
public:
    explicit OvoPayPopup(Json item);

    void show() override;
    void onConfirm();

    const Json& item() const { return item_; }
    EditBox& nameInput() { return *nameInput_; }
    EditBox& phoneInput() { return *phoneInput_; }

private:
    Json item_;
    std::shared_ptr<EditBox> nameInput_;
    std::shared_ptr<EditBox> phoneInput_;
};

}  // namespace rdv
