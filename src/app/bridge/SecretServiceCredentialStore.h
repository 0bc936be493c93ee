#pragma once
// Secrets in the desktop's Secret Service (the user's keyring) when it answers, else in memory for
// this run. Every call to the service has a deadline and the service is given up for the rest of
// the run at its first failure, so a desktop without a session bus, without a keyring or with a
// keyring that never answers costs one short wait at most, never a hang of the frame loop.
#include <memory>

#include "app/bridge/CredentialStore.h"
#include "app/bridge/MemoryCredentialStore.h"
#include "core/util/Logger.h"

namespace rdv {

class SecretServiceCredentialStore : public CredentialStore {
public:
    static constexpr int PROBE_TIMEOUT_MS = 2000;
    static constexpr int CALL_TIMEOUT_MS = 5000;

    SecretServiceCredentialStore() = default;

    bool store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> lookup(std::string_view key) override;
    bool erase(std::string_view key) override;
    // True while the Secret Service is in use; false once the store keeps to memory.
    bool isPersistent() override;

private:
    bool serviceUsable();
    void giveUp(const std::string& why);

    enum class Service { Unknown, Usable, GivenUp };
    Service service_ = Service::Unknown;
    MemoryCredentialStore memory_;
    Logger logger_{"SecretServiceCredentialStore"};
};

}  // namespace rdv
