/*
 * Backs the credential store interface with a map and reports itself as not persistent.
 */
#pragma once
// Secrets held for this run only.
#include <map>

#include "app/bridge/CredentialStore.h"

namespace rdv {

class MemoryCredentialStore : public CredentialStore {
public:
    bool store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> lookup(std::string_view key) override;
    bool erase(std::string_view key) override;
    bool isPersistent() override { return false; }

private:
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace rdv
