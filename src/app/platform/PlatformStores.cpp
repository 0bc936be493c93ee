/*
 * Keeps one user-defaults store and one credential store for the whole process in a single
 * function-local object, and opens each on demand. The accessors return references into that
 * object, so a reference must not be kept across reset() or a replacement of its store. The hold
 * flag lives beside the stores: it is passed to a store when that store is opened, and it survives
 * reset().
 */
#include "app/platform/PlatformStores.h"

#include "app/bridge/SecretServiceCredentialStore.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace rdv {

namespace {

struct Stores {
    std::unique_ptr<engine::UserDefault> userDefault;
    std::unique_ptr<CredentialStore> credentials;
    bool holdWrites = false;
};

Stores& stores() {
    static Stores s;
    return s;
}

}  // namespace

engine::UserDefault& PlatformStores::userDefault() {
    auto& s = stores();
    std::string path = engine::UserDefault::defaultPath(engine::FileUtils::getInstance());
    if (!s.userDefault || s.userDefault->getPath() != path) {
        // The old store is closed before the new one is constructed; assignment alone would have
        // both open for a moment.
        s.userDefault.reset();
        s.userDefault = std::make_unique<engine::UserDefault>(path, s.holdWrites);
    }
    return *s.userDefault;
}

CredentialStore& PlatformStores::credentials() {
    auto& s = stores();
    if (!s.credentials) s.credentials = std::make_unique<SecretServiceCredentialStore>();
    return *s.credentials;
}

void PlatformStores::setCredentials(std::unique_ptr<CredentialStore> store) { stores().credentials = std::move(store); }

void PlatformStores::holdWrites() {
    auto& s = stores();
    s.holdWrites = true;
    // A store already open keeps writing through; only one opened from now on holds.
}

void PlatformStores::releaseWrites() {
    auto& s = stores();
    s.holdWrites = false;
    // The flag only affects later openings, so a store that is already open has to be told
    // separately.
    if (s.userDefault) s.userDefault->releaseWrites();
}

void PlatformStores::reset() {
    auto& s = stores();
    s.userDefault.reset();
    s.credentials.reset();
}

}  // namespace rdv
