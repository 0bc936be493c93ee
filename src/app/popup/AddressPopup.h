#pragma once
// The delivery-address form of a physical prize: name, phone, e-mail, zip code and address. It
// fills itself from the address the server stored ("Pointshop-myAddress") once it has appeared;
// OK hands the record {msisdn, name, email, zipcode, address} to the caller's callback when the
// name, phone, zip code and address are filled (the e-mail may stay empty) and closes. With a
// required field empty OK keeps the form open and tips that row's own hint: the prize is already
// claimed, so a form that closed would lose it. The close mark and a tap beside it close it
// without calling back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

class AddressPopup : public Panel {
public:
    using Callback = std::function<void(const Json& address)>;
    static constexpr float WIDTH = 828;
    static constexpr float HEIGHT = 550;
    static constexpr int INPUTTYPE = 1;
    static constexpr int COMFIRMTYPE = 2;
    // The byte limit of the address.
    static constexpr size_t address_inputNum = 200;
    static constexpr int INPUT_MAX = 120;

    explicit AddressPopup(std::optional<int> popType = std::nullopt, Callback callBack = nullptr);

    void show() override;
    void onShowed() override;

    // The end of an edit of the address row: the typed text becomes the address.
    void setAddress(const std::string& typed);
    const std::string& address() const { return address_; }
    // The record OK hands on.
    Json record() const;
    void onOk();
    // What a "Pointshop-myAddress" reply fills in.
    void onMyAddress(const Json& reply);

    // The address as kept: trimmed of spaces, and cut to its first 200 bytes at the last whole
    // character within them when it is 200 bytes or longer.
    static std::string keptAddress(const std::string& typed);
    // The section-and-key hint of the first required field left empty, or nothing.
    static std::optional<std::pair<const char*, const char*>> missingHint(const Json& record);

    EditBox& nameInput() { return *inputs_[0]; }
    EditBox& phoneInput() { return *inputs_[1]; }
    EditBox& emailInput() { return *inputs_[2]; }
    EditBox& zipInput() { return *inputs_[3]; }
    EditBox& addressInput() { return *addressInput_; }
    const engine::SpritePtr& titlePicture() const { return title_; }

private:
    void showAddress();

    int popType_;
    Callback callBack_;
    std::string address_;
    engine::SpritePtr title_;
    std::shared_ptr<EditBox> inputs_[4];
    std::shared_ptr<EditBox> addressInput_;
    std::shared_ptr<engine::Label> addressLabel_;
};

}  // namespace rdv
