#pragma once
// The store purchase manager (registry entry PurchaseManager): the pay plug-ins by id. Making it
// opens no store connection; the login scene starts the billing plug-in later. The desktop has no
// store, so a plug-in is an empty slot holder: it only records that the slot was started.
#include <map>
#include <string>

namespace rdv {

class PurchaseManager {
public:
    static constexpr int CHECKOUT = 2;

    // Looks up the failure text of a purchase in the active language.
    PurchaseManager();

    const std::string& getFailureText() const { return failureText_; }

    // Makes a new store-billing plug-in in that slot, replacing an earlier one; ids other than
    // CHECKOUT are ignored.
    void initPayPlugin(int id);
    bool hasPayPlugin(int id) const { return plugins_.count(id) != 0; }

private:
    struct PayPlugin {};

    std::string failureText_;
    std::map<int, PayPlugin> plugins_;
};

}  // namespace rdv
