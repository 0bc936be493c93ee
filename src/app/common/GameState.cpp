/*
 * Routes each persisted value to the user-defaults store or, for the two secret keys, to the
 * credential store. Only the text calls make that choice: putString and getString test the key
 * with isSecretKey, and putStrings refuses a secret one. The bool and number calls go straight to
 * the user-defaults store without a test. A failed single put ends as a logged warning and its
 * caller is not told, while putStrings also returns the outcome. Both stores are held by
 * reference, so they must outlive this object.
 */
#include "app/common/GameState.h"

#include <stdexcept>

#include "app/bridge/CredentialStore.h"
#include "app/common/Const.h"
#include "engine/UserDefault.h"

namespace rdv {

GameState::GameState(engine::UserDefault& store, CredentialStore& secrets) : store_(store), secrets_(secrets) {}

bool GameState::isSecretKey(std::string_view key) { return key == Const::FACKBOOK_TOKEN || key == Const::PHONE_PASSWORD; }

// Failures are logged by key only: what was being stored is nobody's business in a log.
void GameState::putBool(std::string_view key, bool value) {
    if (auto s = store_.setBoolForKey(key, value); !s) logger_.warnf("could not store %s: %s", key, s.error);
}

void GameState::putInt(std::string_view key, int value) {
    if (auto s = store_.setIntegerForKey(key, value); !s) logger_.warnf("could not store %s: %s", key, s.error);
}

void GameState::putFloat(std::string_view key, float value) {
    if (auto s = store_.setFloatForKey(key, value); !s) logger_.warnf("could not store %s: %s", key, s.error);
}

void GameState::putDouble(std::string_view key, double value) {
    if (auto s = store_.setDoubleForKey(key, value); !s) logger_.warnf("could not store %s: %s", key, s.error);
}

void GameState::putString(std::optional<std::string_view> key, std::optional<std::string_view> text) {
    if (!key || !text) return;
    // This test has to come before the write below, or a secret would land in the plain key/value
    // store.
    if (isSecretKey(*key)) {
        // An empty secret is an erased one: log-out clears the token by storing "".
        bool kept = text->empty() ? secrets_.erase(*key) : secrets_.store(*key, *text);
        if (!kept) logger_.warnf("could not keep the credential %s", *key);
        return;
    }
    if (auto s = store_.setStringForKey(*key, *text); !s) logger_.warnf("could not store %s: %s", *key, s.error);
}

bool GameState::putStrings(const TextChange& change) {
    // The whole change is checked before anything is written, so a throw here leaves the store as
    // it was.
    for (const auto& [key, text] : change)
        if (isSecretKey(key)) throw std::invalid_argument("a credential cannot be part of a change: " + key);
    auto s = store_.setStringsForKeys(change);
    if (!s) logger_.warnf("could not store a change of %s keys: %s", change.size(), s.error);
    return s.ok;
}

bool GameState::getBool(std::string_view key, bool defaultValue) { return store_.getBoolForKey(key, defaultValue); }

int GameState::getInt(std::string_view key, int defaultValue) { return store_.getIntegerForKey(key, defaultValue); }

float GameState::getFloat(std::string_view key, float defaultValue) { return store_.getFloatForKey(key, defaultValue); }

double GameState::getDouble(std::string_view key, double defaultValue) {
    return store_.getDoubleForKey(key, defaultValue);
}

std::string GameState::getString(std::string_view key, std::string_view defaultValue) {
    if (isSecretKey(key)) {
        // A secret that lookup does not return reads as the default. Once putString has erased a
        // token by storing "", getString(key, "none") therefore gives "none" and not "".
        auto secret = secrets_.lookup(key);
        return secret ? *secret : std::string(defaultValue);
    }
    return store_.getStringForKey(key, defaultValue);
}

}  // namespace rdv
