#pragma once
// The local peer's gateway ("first.php") and login endpoint, served on an HttpPeer. The gateway
// hands out the login address, the upload, feedback and store addresses and whatever notice,
// store version and hot-update address a test sets. The login endpoint checks the form's
// signature with the same suffix as the client, keeps one account per guest device and per
// Facebook token, and answers with the backend address of its HttpPeer, the game server's address
// and the user's record. Tests script either side for every answer the client must handle and
// read what each received.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class LoginPeer {
public:
    static constexpr const char* GATEWAY_PATH = "/first.php";
    static constexpr const char* LOGIN_PATH = "/login.php";
    static constexpr long long FIRST_UID = 1001;
    // The chips of a new account.
    static constexpr long long START_MONEY = 20000;
    // The `ret` of a login whose signature does not match.
    static constexpr int BAD_SIGNATURE = 5;

    // `hallAddress` is the game server's host:port that good logins hand out.
    LoginPeer(HttpPeer& http, std::string signSuffix, std::string hallAddress);
    ~LoginPeer();
    LoginPeer(const LoginPeer&) = delete;
    LoginPeer& operator=(const LoginPeer&) = delete;

    // The player a backend call comes from, by the token a good login gave him; 0 when it is not one
    // of those.
    static long long uidOf(const HttpPeer::ReceivedRequest& request);

    // What the client's gateway setting names ("first.php" is appended to it).
    std::string gatewayBase() const;
    std::string loginUrl() const;

    // The gateway's `info` as it answers now.
    rdv::Json gatewayInfo() const;
    // Fields laid over the gateway's `info`; a null value takes the field out.
    void setGatewayInfo(const rdv::Json& fields);
    // The gateway's next answers, instead of its own (a failing `ret`, a status, a delay, a body
    // that is not JSON); none gives its own again.
    void setGatewayReply(std::optional<HttpPeer::Reply> reply);

    // Every following login fails with this `ret` and `info.msg`.
    void failLogins(int ret, const std::string& msg);
    // The following logins' answer, instead of the endpoint's own; none gives good logins again.
    void setLoginReply(std::optional<HttpPeer::Reply> reply);
    // Fields laid over the user record of the following good logins.
    void setUserFields(const rdv::Json& fields);

    std::vector<HttpPeer::ReceivedRequest> gatewayRequests() const;
    std::vector<HttpPeer::ReceivedRequest> loginRequests() const;

    // The signature a login form must carry: every field but `sig` by name in byte order, each as
    // name=value&, the suffix after them, and the MD5 of that as lower-case hexadecimal.
    static std::string signatureOf(const std::map<std::string, std::string>& fields, const std::string& suffix);

private:
    struct State;
    HttpPeer& http_;
    // Shared with the peer's handlers, which may still run on its thread while this goes.
    std::shared_ptr<State> state_;
};

}  // namespace testpeer
