#pragma once
// The store purchase manager (registry entry PurchaseManager): the pay plug-ins by id. Making it
// opens no store connection; the login scene starts the billing plug-in later. So far no plug-in
// exists, so the set stays empty.
#include <string>

namespace rdv {

class PurchaseManager {
public:
    static constexpr int CHECKOUT = 2;

    // Looks up the failure text of a purchase in the active language.
    PurchaseManager();

    const std::string& getFailureText() const { return failureText_; }

private:
    std::string failureText_;
};

}  // namespace rdv
