#pragma once
// The store purchase manager (registry entry PurchaseManager): the pay plug-ins by id. Making it
// opens no store connection; the login scene starts the store-billing plug-in later, and the lobby
// starts every plug-in made so far with its two callbacks.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rdv {

// One way of paying. A plug-in that is started reports once that it is ready and then each
// purchase's result.
class PayPlugin {
public:
    using SetupDone = std::function<void(bool ok)>;
    using PurchaseResult = std::function<void(bool ok, const std::string& productId)>;

    virtual ~PayPlugin() = default;
    virtual void setup(SetupDone onSetupDone, PurchaseResult onPurchaseResult) = 0;
};

class PurchaseManager {
public:
    static constexpr int CHECKOUT = 2;

    // Looks up the failure text of a purchase in the active language.
    PurchaseManager();

    // Makes a new store-billing plug-in for CHECKOUT, replacing an earlier one; other ids are
    // ignored.
    void initPayPlugin(int id);
    // Starts the plug-in of that id, or every plug-in when no id is given, with the two callbacks.
    void setup(std::optional<int> id, PayPlugin::SetupDone onSetupDone, PayPlugin::PurchaseResult onPurchaseResult);

    PayPlugin* plugin(int id) const;
    bool hasPayPlugin(int id) const { return plugins_.count(id) != 0; }
    const std::string& getFailureText() const { return failureText_; }

private:
    std::string failureText_;
    std::map<int, std::unique_ptr<PayPlugin>> plugins_;
};

}  // namespace rdv
