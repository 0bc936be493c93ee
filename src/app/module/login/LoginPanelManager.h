#pragma once
// The login flows of the start scene: the guest and Facebook logins behind the login screen's
// buttons, the automatic login of a returning guest, the signed login form and the login server's
// reply. A good reply fills the player record, sets the backend address and token that every later
// call carries, keeps the game-server addresses for the lobby, remembers the login kind and enters
// the lobby.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/Json.h"

namespace rdv {

class LoginScene;

class LoginPanelManager {
public:
    // Asked to call the gateway again when a login is tried before the login address is known.
    // Null outside a start scene.
    LoginScene* scene = nullptr;
    // The id of the last login request sent.
    int postLoginId = 0;

    LoginPanelManager() = default;
    LoginPanelManager(const LoginPanelManager&) = delete;
    LoginPanelManager& operator=(const LoginPanelManager&) = delete;

    // The guest button: with the app's permissions, the device facts and then the login (on
    // Android with the player's Google account, once the platform names it).
    void guestLogin();
    // The Facebook button: with network and permissions, the platform's sign-in, then the login
    // with its access token.
    void fbLogin();
    // Once the start-up decisions are done: a returning guest is logged in without a tap (release
    // builds only, and not after a log-out); a returning Facebook player is only remembered as one.
    void autoLogin();

    // Sends the signed login form to the gateway's login address. `token` is the Facebook access
    // token, `lid` the login kind (1 Facebook, 2 guest), `email` the Google account or "".
    void postLogin(const std::optional<std::string>& token, int lid, const std::string& email);
    // `reply` is the decoded reply; `form` the fields that were sent (only a failure report reads
    // them, without the token and the signature). Reads nothing of the manager, so a reply that
    // comes after the start scene has gone is still taken.
    static void onLoginCallBack(const Json& reply, const Json& form);

    // The login form before its signature, as the platform and the stored values make it.
    static Json loginForm(const std::optional<std::string>& token, int lid, const std::string& email);
    // The text that is signed: every field but `sig`, names in ascending byte order, each as
    // name=value&, then the suffix.
    static std::string signedText(const Json& form, std::string_view suffix);
    // The MD5 of the signed text, 32 lower-case hexadecimal digits.
    static std::string signature(const Json& form, std::string_view suffix);

    // The reply as JSON text without info.token, for the analytics report of a reply with uid 0.
    static std::string replyWithoutToken(const Json& reply);
    // The form as JSON text without access_token and sig, for the analytics report of a failure.
    static std::string formWithoutSecrets(const Json& form);

private:
    // The login with what the platform answered, when this manager is still there to send it: the
    // platform may answer after the start scene has gone.
    std::function<void(const std::optional<std::string>& token, int lid, const std::string& email)> laterLogin();

    std::shared_ptr<LoginPanelManager*> self_ = std::make_shared<LoginPanelManager*>(this);
};

}  // namespace rdv
