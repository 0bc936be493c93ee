#pragma once
// Where secrets live (the Facebook access token kept for the automatic login, the phone-login
// password): never the key/value store, never a file in clear, never the log.
#include <optional>
#include <string>
#include <string_view>

namespace rdv {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // False when the secret could not be kept.
    virtual bool store(std::string_view key, std::string_view secret) = 0;
    virtual std::optional<std::string> lookup(std::string_view key) = 0;
    // True also when there was nothing to erase.
    virtual bool erase(std::string_view key) = 0;
    // Whether what is stored survives a restart of the program.
    virtual bool isPersistent() = 0;
};

}  // namespace rdv
