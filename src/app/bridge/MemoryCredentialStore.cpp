/*
 * Keeps secrets in a map and hands back copies, so a looked-up value stays valid after its entry
 * is replaced or erased.
 */
#include "app/bridge/MemoryCredentialStore.h"

namespace rdv {

bool MemoryCredentialStore::store(std::string_view key, std::string_view secret) {
    // A second store under the same key replaces the first.
    secrets_.insert_or_assign(std::string(key), std::string(secret));
    return true;
}

std::optional<std::string> MemoryCredentialStore::lookup(std::string_view key) {
    auto it = secrets_.find(key);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::erase(std::string_view key) {
    auto it = secrets_.find(key);
    if (it != secrets_.end()) secrets_.erase(it);
    return true;
}

}  // namespace rdv
