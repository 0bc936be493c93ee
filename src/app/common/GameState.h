#pragma once
// The persisted typed key/value store of the client over the engine's user-defaults store; every
// put is on disk when it returns. Each key is always written and read with one type.
//
// The two secrets among the keys (the Facebook token and the phone password of Const) go to the
// credential store instead: the same calls, but never a plain entry of the key/value file.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/Logger.h"
#include "engine/UserDefault.h"

namespace rdv {

class CredentialStore;

class GameState {
public:
    GameState(engine::UserDefault& store, CredentialStore& secrets);

    void putBool(std::string_view key, bool value);
    void putInt(std::string_view key, int value);
    void putFloat(std::string_view key, float value);
    void putDouble(std::string_view key, double value);
    // Does nothing without a key or without a text; "" is a text and is stored.
    void putString(std::optional<std::string_view> key, std::optional<std::string_view> text);

    // Several texts stored as one change: all of them are on disk when it returns, or, after a
    // failure (logged) or a crash on the way, none. A key without a text is removed. The secrets
    // cannot take part (they live elsewhere): naming one throws.
    using TextChange = engine::UserDefault::TextChange;
    bool putStrings(const TextChange& change);

    bool getBool(std::string_view key, bool defaultValue = false);
    int getInt(std::string_view key, int defaultValue = 0);
    float getFloat(std::string_view key, float defaultValue = 0);
    double getDouble(std::string_view key, double defaultValue = 0);
    std::string getString(std::string_view key, std::string_view defaultValue = "");

    static bool isSecretKey(std::string_view key);

private:
    engine::UserDefault& store_;
    CredentialStore& secrets_;
    Logger logger_{"GameState"};
};

}  // namespace rdv
