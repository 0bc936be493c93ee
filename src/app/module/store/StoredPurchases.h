#pragma once
// The store purchases kept on the device until the backend has accepted them and the store has
// consumed them. Real money stands behind each one: a purchase leaves this store only when its
// consume is reported, never because a newer purchase came.
//
// The newest purchase stands in the three keys KEY_PURCHAS (the record as the store gave it),
// KEY_SIGNATURE and KEY_SKU. An unaccepted purchase that a newer one takes those keys from moves,
// under its id, into KEY_PURCHAS_PENDING (a JSON record: id -> {sku, purchase, signature}). Each
// change of these keys is one transaction of the key/value store, so a crash never pairs one
// purchase's record with another's signature.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "core/util/Logger.h"

namespace rdv {

class GameState;

// A purchase as the store reported it.
struct StorePurchase {
    std::string sku;
    std::string record;  // the store's `originalJson`
    std::string signature;

    // What the purchase is known by: the MD5 of its record (the store's reports carry no order id).
    std::string id() const;
};

class StoredPurchases {
public:
    using IsUnaccepted = std::function<bool(const std::string& id)>;

    explicit StoredPurchases(GameState& state) : state_(state) {}

    // Every stored purchase, the oldest first: those in the pending key in the order they moved
    // there, then the newest when both its record and its signature are stored.
    std::vector<StorePurchase> all() const;
    std::optional<StorePurchase> find(const std::string& id) const;

    // Makes `purchase` the newest. The purchase the three keys held before, when it is another
    // one and `isUnaccepted` says so, moves into the pending key; `purchase` itself leaves the
    // pending key if it waited there.
    void storeNewest(const StorePurchase& purchase, const IsUnaccepted& isUnaccepted);
    // Removes these purchases: the newest's record and signature become empty (its sku stays, as
    // the next purchase overwrites it), the others leave the pending key.
    void erase(const std::set<std::string>& ids);

private:
    std::optional<StorePurchase> newest() const;
    // The pending record; empty when none is stored or the stored text is not a JSON record.
    Json pending() const;
    static std::optional<StorePurchase> fromPending(const Json& entry);

    GameState& state_;
    mutable Logger logger_{"StoredPurchases"};
};

}  // namespace rdv
