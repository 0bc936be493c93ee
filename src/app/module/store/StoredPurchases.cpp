/*
 * Keeps store purchases in GameState until they are erased by id: the newest in three plain text
 * keys, the others in one JSON object keyed by id. storeNewest fills the plain keys and moves the
 * previous purchase into the waiting object if it is still unaccepted, while all, find and erase
 * cover both places. Each changing method collects its edits and passes them to putStrings in a
 * single call, so the keys are handed over together.
 */
#include "app/module/store/StoredPurchases.h"

#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "engine/Md5.h"

namespace rdv {

// The MD5 of the record text alone. The sku and signature play no part, so a record has the same
// id in the plain keys as in the waiting object.
std::string StorePurchase::id() const { return engine::Md5::fromText(record); }

std::optional<StorePurchase> StoredPurchases::newest() const {
    StorePurchase purchase{state_.getString(Const::KEY_SKU), state_.getString(Const::KEY_PURCHAS),
                           state_.getString(Const::KEY_SIGNATURE)};
    // A record without its signature cannot be checked by the backend, so it is no purchase to
    // deliver (the keys are only ever changed together, but an older client wrote them apart).
    if (purchase.record.empty() || purchase.signature.empty()) return std::nullopt;
    return purchase;
}

Json StoredPurchases::pending() const {
    const std::string text = state_.getString(Const::KEY_PURCHAS_PENDING);
    if (text.empty()) return Json::object();
    Json decoded = json::decode(text);
    // Callers insert, erase and iterate by key, and erasing by key throws on JSON that is not an
    // object. Text of any other kind therefore counts as nothing waiting, and the log gives its
    // size, not its content.
    if (decoded.is_object()) return decoded;
    logger_.errorf("the waiting purchases are not a JSON record (%s bytes)", text.size());
    return Json::object();
}

std::optional<StorePurchase> StoredPurchases::fromPending(const Json& entry) {
    StorePurchase purchase{field<std::string>(entry, "sku"), field<std::string>(entry, "purchase"),
                           field<std::string>(entry, "signature")};
    // The same rule as in newest(): record and signature are both required, while an empty sku is
    // let through.
    if (purchase.record.empty() || purchase.signature.empty()) return std::nullopt;
    return purchase;
}

std::vector<StorePurchase> StoredPurchases::all() const {
    std::vector<StorePurchase> out;
    // A named local, because items() only refers to the JSON it walks; calling it on the temporary
    // from pending() would leave the loop with a dangling reference.
    const Json waiting = pending();
    for (const auto& [id, entry] : waiting.items())
        if (auto purchase = fromPending(entry)) out.push_back(std::move(*purchase));
    if (auto latest = newest()) out.push_back(std::move(*latest));
    return out;
}

std::optional<StorePurchase> StoredPurchases::find(const std::string& id) const {
    for (auto& purchase : all())
        if (purchase.id() == id) return purchase;
    return std::nullopt;
}

void StoredPurchases::storeNewest(const StorePurchase& purchase, const IsUnaccepted& isUnaccepted) {
    const std::string id = purchase.id();
    Json waiting = pending();
    const bool waitedBefore = !waiting.empty();
    // Taken out first so that a purchase is never both waiting and newest. With B newest and A
    // waiting, storing A again removes A here, moves B to waiting if it is unaccepted, and leaves
    // A in the plain keys.
    waiting.erase(id);
    if (auto previous = newest()) {
        const std::string previousId = previous->id();
        // A purchase reported twice has the same id as the previous one and must not be put to
        // wait behind itself.
        if (previousId != id && isUnaccepted(previousId)) {
            waiting[previousId] = {{"sku", previous->sku},
                                   {"purchase", previous->record},
                                   {"signature", previous->signature}};
            logger_.infof("purchase %s of %s waits for its check behind %s", previousId, previous->sku, id);
        }
    }
    GameState::TextChange change = {{std::string(Const::KEY_PURCHAS), purchase.record},
                                    {std::string(Const::KEY_SIGNATURE), purchase.signature},
                                    {std::string(Const::KEY_SKU), purchase.sku}};
    // With nothing waiting before or after, the pending key is left out of the change. When the
    // last entry has gone, it is passed as nullopt and not as the text "{}".
    if (waitedBefore || !waiting.empty())
        change.emplace_back(std::string(Const::KEY_PURCHAS_PENDING),
                            waiting.empty() ? std::optional<std::string>() : json::encode(waiting));
    state_.putStrings(change);
}

void StoredPurchases::erase(const std::set<std::string>& ids) {
    if (ids.empty()) return;
    GameState::TextChange change;
    if (auto latest = newest(); latest && ids.count(latest->id())) {
        // The sku key can stay, since newest() reports no purchase once the record is empty.
        change.emplace_back(std::string(Const::KEY_PURCHAS), "");
        change.emplace_back(std::string(Const::KEY_SIGNATURE), "");
    }
    Json waiting = pending();
    size_t removed = 0;
    // Erasing by key returns 0 or 1, so ids that are not waiting add nothing and cause no write of
    // the pending key.
    for (const auto& id : ids) removed += waiting.erase(id);
    if (removed > 0)
        change.emplace_back(std::string(Const::KEY_PURCHAS_PENDING),
                            waiting.empty() ? std::optional<std::string>() : json::encode(waiting));
    if (!change.empty()) state_.putStrings(change);
}

}  // namespace rdv
