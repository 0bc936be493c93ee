/*
 * Holds the memory store and the desktop store to the same contract through one shared helper. The
 * desktop store is run only with the session bus unset or unreachable, where it has to act like
 * the memory store and say that it is not persistent.
 */
#include <gtest/gtest.h>

#include "app/bridge/MemoryCredentialStore.h"
#include "app/bridge/SecretServiceCredentialStore.h"
#include "support/ScopedEnv.h"

using namespace rdv;

namespace {

// What every store must do, whichever keeps the secrets.
void expectStoresLookupsAndErases(CredentialStore& store) {
    EXPECT_FALSE(store.lookup("facebook_token").has_value());
    EXPECT_TRUE(store.store("facebook_token", "tok-1"));
    // Storing under an existing key replaces the value; the lookup below expects the second token.
    EXPECT_TRUE(store.store("facebook_token", "tok-2"));
    EXPECT_TRUE(store.store("KEY_PHONE_PASSWORD", "pw"));
    EXPECT_EQ(store.lookup("facebook_token"), "tok-2");
    EXPECT_TRUE(store.erase("facebook_token"));
    EXPECT_TRUE(store.erase("facebook_token"));  // nothing left to erase is fine
    EXPECT_FALSE(store.lookup("facebook_token").has_value());
    // Erasing one key must leave the others alone.
    EXPECT_EQ(store.lookup("KEY_PHONE_PASSWORD"), "pw");
}

}  // namespace

TEST(CredentialStore, MemoryStoreKeepsSecretsForTheRunOnly) {
    MemoryCredentialStore store;
    expectStoresLookupsAndErases(store);
    EXPECT_FALSE(store.isPersistent());
}

TEST(CredentialStore, DesktopStoreFallsBackToMemoryWhenNoSessionBusIsConfigured) {
    testsupport::ScopedEnv env;
    // The environment is changed before the store is constructed, so the store cannot find the
    // machine's real bus.
    env.unset("DBUS_SESSION_BUS_ADDRESS").unset("XDG_RUNTIME_DIR");
    SecretServiceCredentialStore store;
    EXPECT_FALSE(store.isPersistent());
    expectStoresLookupsAndErases(store);
}

TEST(CredentialStore, DesktopStoreFallsBackToMemoryWhenTheBusCannotBeReached) {
    testsupport::ScopedEnv env;
    // Here an address is configured but no socket exists behind it, so connecting fails instead of
    // having nowhere to go. Persistence is asked about after use this time, not before.
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/redorev-test-bus").unset("XDG_RUNTIME_DIR");
    SecretServiceCredentialStore store;
    expectStoresLookupsAndErases(store);
    EXPECT_FALSE(store.isPersistent());
}
