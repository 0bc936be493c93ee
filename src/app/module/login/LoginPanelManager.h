#pragma once
// The login panel's request and reply. So far it takes the login server's reply: a good one fills
// the player record, sets the backend address and token that every later call carries, keeps the
// game-server addresses for the lobby, remembers the login kind and enters the lobby. Sending the
// login form joins it with the login screen.
#include "core/util/Json.h"

namespace rdv {

class LoginPanelManager {
public:
    // `reply` is the decoded reply; `form` the fields that were sent (only a failure report reads
    // them, without the token and the signature).
    void onLoginCallBack(const Json& reply, const Json& form);

    // The reply as JSON text without info.token, for the analytics report of a reply with uid 0.
    static std::string replyWithoutToken(const Json& reply);
    // The form as JSON text without access_token and sig, for the analytics report of a failure.
    static std::string formWithoutSecrets(const Json& form);
};

}  // namespace rdv
