#pragma once
// The store purchase manager (registry entry PurchaseManager): the pay plug-ins by id. Making it
// opens no store connection; the login scene makes the store-billing plug-in, the lobby starts
// every plug-in made so far, and an order of the store-billing mode buys through it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rdv {

// One way of paying. A plug-in that is started reports once whether it is ready and then each
// purchase's result.
class PayPlugin {
public:
    // Whether billing is supported.
    using SetupCallback = std::function<void(bool supported)>;
    // success, and on failure the reason ("canceled", or "" for any other failure).
    using PurchaseResultCallback = std::function<void(bool success, const std::string& reason)>;

    virtual ~PayPlugin() = default;
    // Keeps the two callbacks (replacing earlier ones) and sets the store up when it is not yet.
    virtual void startup(SetupCallback onSetupComplete, PurchaseResultCallback onPurchaseResult) = 0;
    virtual bool canMakePurchases() = 0;
    // Buys the store product `sku` for the server's order `orderId`.
    virtual void excutePay(const std::string& orderId, const std::string& sku, const std::string& uid,
                           const std::string& channel) = 0;
};

class PurchaseManager {
public:
    static constexpr int CHECKOUT = 2;

    // Looks up the failure text of a purchase in the active language.
    PurchaseManager();

    // Makes a new store-billing plug-in for CHECKOUT, replacing an earlier one; other ids are
    // ignored.
    void initPayPlugin(int pluginId);
    // Starts the plug-in of that id, or every plug-in when no id is given, with the two callbacks.
    void setup(std::optional<int> pluginId, PayPlugin::SetupCallback onSetupComplete,
               PayPlugin::PurchaseResultCallback onPurchaseResult);
    // Buys the store product for the server's order through the plug-in of that id, for the
    // logged-in player on the app's channel; a plug-in that is not ready shows the failure tip.
    // Nothing for an id without a plug-in.
    void makePurchase(int pluginId, const std::string& productId, const std::string& orderId);
    // The plug-in of that id, the store-billing one made first when CHECKOUT has none.
    PayPlugin* getPayPlugin(int pluginId);

    PayPlugin* plugin(int pluginId) const;
    bool hasPayPlugin(int pluginId) const { return plugins_.count(pluginId) != 0; }
    const std::string& getFailureText() const { return failureText_; }

private:
    std::string failureText_;
    std::map<int, std::unique_ptr<PayPlugin>> plugins_;
};

}  // namespace rdv
