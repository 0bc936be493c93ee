#pragma once
// The code-payment form (pay modes 24 and 30): the payer's name and the payment method. The
// methods come from "Pay-flinPayMethod" once the form has appeared; the first becomes the choice,
// the drop-down under the method field lists the others, and a method stored by an earlier
// confirm is chosen again. "Tetap" stores what was typed, checks it, writes `coda` onto the order
// item, pushes MALL_CREATE_ORDER with it and closes.
#include <memory>
#include <optional>
#include <string>

#include "app/module/store/MallUtil.h"
#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"
#include "engine/Label.h"

namespace rdv {

class CodePayPopup : public Panel {
public:
    // The method id mode 24 is cut down to (Alfamart).
    static constexpr int ALFAMART_ID = 11;

    explicit CodePayPopup(Json item);

    void show() override;
    void onShowed() override;
    void onClearPopup() override;
    // Closing removes it at once.
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    void listCallback(const Json& reply);
    void onConfirm();
    void toggleDropDown();
    // Chooses the method at `index` of the list.
    void choose(size_t index);

    // ---- the rules ----
    // The methods offered for the mode: for mode 24 only the (last) entry of id 11 when there is one.
    static Json methodsFor(int mode, const Json& list);
    // The method chosen from the list: the last entry named `stored` when one is, else the first.
    static std::optional<size_t> chosenIndex(const Json& methods, const std::string& stored);

    const Json& item() const { return item_; }
    const Json& methods() const { return methods_; }
    std::optional<size_t> chosen() const { return chosen_; }
    EditBox& nameInput() { return *nameInput_; }
    const std::shared_ptr<engine::Label>& methodText() const { return methodText_; }
    const UIButtonPtr& methodField() const { return methodField_; }
    bool dropDownOpen() const { return dropDown_ && dropDown_->isVisible(); }
    const engine::NodePtr& dropDown() const { return dropDown_; }

private:
    void buildDropDown();

    Json item_;
    Json methods_ = Json::array();
    std::optional<size_t> chosen_;
    bool fixedMethod_;
    std::shared_ptr<EditBox> nameInput_;
    std::shared_ptr<engine::Label> methodText_;
    UIButtonPtr methodField_;
    engine::NodePtr dropDown_;
    MallUtil mall_;
};

}  // namespace rdv
