#pragma once
// The device's two stores behind GameState: the engine's user-defaults store (the file in the
// writable folder) and the credential store for secrets. Both are the platform's, not the app
// registry's: a rebuild of the registries makes a new GameState over the same stores.
#include <memory>

namespace engine {
class UserDefault;
}

namespace rdv {

class CredentialStore;

class PlatformStores {
public:
    // The user-defaults store of the current writable folder; opened on first use and opened
    // again when the writable folder has changed (each test case has a fresh one).
    static engine::UserDefault& userDefault();
    // The desktop keyring (else memory for this run) unless another store was installed.
    static CredentialStore& credentials();
    // Installs the credential store (tests install one in memory); null goes back to the default.
    static void setCredentials(std::unique_ptr<CredentialStore> store);
    // Closes both; the next use opens them again.
    static void reset();
    // From now until releaseWrites(), the user-defaults store keeps what it writes in one open
    // transaction (see engine::UserDefault): the program's start writes nothing to disk before its
    // first frame, then everything at once.
    static void holdWrites();
    static void releaseWrites();
};

}  // namespace rdv
