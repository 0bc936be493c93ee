#include "testpeer/http/LoginPeer.h"

#include <mutex>

#include "engine/Md5.h"

namespace testpeer {

namespace {

const std::string TOKEN_PREFIX = "login-token-";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" as a space and %XX as its byte, the inverse of the client's URI encoding.
std::string uriDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

struct LoginPeer::State {
    std::string suffix;
    std::string hallAddress;
    std::string baseUrl;
    std::string apiUrl;

    std::mutex mutex;
    rdv::Json gatewayInfo;
    std::optional<HttpPeer::Reply> gatewayReply;
    std::optional<HttpPeer::Reply> loginReply;
    rdv::Json userFields = rdv::Json::object();
    std::map<std::string, long long> accounts;
    long long nextUid = FIRST_UID;

    // Android clients sign the referrer and the time zone as they are and send them URI-encoded,
    // so a form that does not match as sent may match with those two decoded.
    bool signatureMatches(const HttpPeer::ReceivedRequest& request) const {
        const std::string sig = request.field("sig");
        if (sig.empty()) return false;
        std::map<std::string, std::string> fields = request.fields;
        fields.erase("sig");
        if (sig == signatureOf(fields, suffix)) return true;
        for (const char* name : {"ads", "timezone"})
            if (fields.count(name)) fields[name] = uriDecoded(fields[name]);
        return sig == signatureOf(fields, suffix);
    }

    HttpPeer::Reply answerGateway() {
        std::lock_guard<std::mutex> lock(mutex);
        if (gatewayReply) return *gatewayReply;
        return HttpPeer::Reply::json({{"ret", 0}, {"info", gatewayInfo}});
    }

    HttpPeer::Reply answerLogin(const HttpPeer::ReceivedRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (loginReply) return *loginReply;
        if (!signatureMatches(request))
            return HttpPeer::Reply::json({{"ret", BAD_SIGNATURE}, {"info", {{"msg", "signature does not match"}}}});

        const std::string lid = request.field("lid");
        const std::string account = lid == "1" ? "fb:" + request.field("access_token") : "guest:" + request.field("imei");
        const bool isNew = accounts.count(account) == 0;
        if (isNew) accounts[account] = nextUid++;
        const long long uid = accounts[account];
        rdv::Json user = {{"uid", uid},
                          {"exp", 0},
                          {"money", START_MONEY},
                          {"point", 0},
                          {"safebox", 0},
                          {"gold", 0},
                          {"gid", request.field("gid")},
                          {"pid", request.field("pid")},
                          {"cid", ""},
                          {"lid", lid == "1" ? 1 : 2},
                          {"gender", 1},
                          {"invite", ""},
                          {"status", 0},
                          {"ltime", 0},
                          {"email", ""},
                          {"phone", ""},
                          {"version", request.field("version")},
                          {"name", (lid == "1" ? "Player" : "Guest") + std::to_string(uid)},
                          {"icon", ""},
                          {"isCreate", isNew ? 1 : 0},
                          {"isNew", isNew ? 1 : 0},
                          {"vip", 0},
                          {"gift", 0}};
        for (const auto& [key, value] : userFields.items()) user[key] = value;
        return HttpPeer::Reply::json({{"ret", 0},
                                      {"info",
                                       {{"token", TOKEN_PREFIX + std::to_string(uid)},
                                        {"api_url", apiUrl},
                                        {"hallip", hallAddress},
                                        {"backupHallIp", rdv::Json::array()},
                                        {"img_url", baseUrl + HttpPeer::IMAGE_PATH},
                                        {"upload_url", baseUrl + "/upload"},
                                        {"registerReward", {{"addMoney", 0}}},
                                        {"game_list", rdv::Json::array({{{"gameid", 2000}}, {{"gameid", 12000}}})},
                                        {"user", user}}}});
    }
};

LoginPeer::LoginPeer(HttpPeer& http, std::string signSuffix, std::string hallAddress)
    : http_(http), state_(std::make_shared<State>()) {
    state_->suffix = std::move(signSuffix);
    state_->hallAddress = std::move(hallAddress);
    state_->baseUrl = http.baseUrl();
    state_->apiUrl = http.apiUrl();
    state_->gatewayInfo = {{"store", state_->baseUrl + "/store"},
                           {"noLoginApi", ""},
                           {"upload", state_->baseUrl + "/upload"},
                           {"uploadToken", "upload-token"},
                           {"feedback", state_->baseUrl + "/feedback"},
                           {"login", loginUrl()},
                           {"ad", ""},
                           {"version", "1.0.2"},
                           {"must", 0},
                           {"tips", ""}};
    std::shared_ptr<State> state = state_;
    http.route(GATEWAY_PATH, [state](const HttpPeer::ReceivedRequest&) { return state->answerGateway(); });
    http.route(LOGIN_PATH, [state](const HttpPeer::ReceivedRequest& request) { return state->answerLogin(request); });
}

LoginPeer::~LoginPeer() {
    http_.route(GATEWAY_PATH, nullptr);
    http_.route(LOGIN_PATH, nullptr);
}

std::string LoginPeer::gatewayBase() const { return state_->baseUrl + "/"; }
std::string LoginPeer::loginUrl() const { return state_->baseUrl + LOGIN_PATH; }

rdv::Json LoginPeer::gatewayInfo() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->gatewayInfo;
}

void LoginPeer::setGatewayInfo(const rdv::Json& fields) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (const auto& [key, value] : fields.items()) {
        if (value.is_null()) {
            state_->gatewayInfo.erase(key);
        } else {
            state_->gatewayInfo[key] = value;
        }
    }
}

void LoginPeer::setGatewayReply(std::optional<HttpPeer::Reply> reply) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->gatewayReply = std::move(reply);
}

void LoginPeer::failLogins(int ret, const std::string& msg) {
    setLoginReply(HttpPeer::Reply::json({{"ret", ret}, {"info", {{"msg", msg}}}}));
}

void LoginPeer::setLoginReply(std::optional<HttpPeer::Reply> reply) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->loginReply = std::move(reply);
}

void LoginPeer::setUserFields(const rdv::Json& fields) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (const auto& [key, value] : fields.items()) state_->userFields[key] = value;
}

std::vector<HttpPeer::ReceivedRequest> LoginPeer::gatewayRequests() const {
    std::vector<HttpPeer::ReceivedRequest> found;
    for (auto& r : http_.received())
        if (r.path == GATEWAY_PATH) found.push_back(r);
    return found;
}

std::vector<HttpPeer::ReceivedRequest> LoginPeer::loginRequests() const {
    std::vector<HttpPeer::ReceivedRequest> found;
    for (auto& r : http_.received())
        if (r.path == LOGIN_PATH) found.push_back(r);
    return found;
}

std::string LoginPeer::signatureOf(const std::map<std::string, std::string>& fields, const std::string& suffix) {
    std::string text;
    for (const auto& [name, value] : fields) text += name + "=" + value + "&";
    return engine::Md5::fromText(text + suffix);
}

long long LoginPeer::uidOf(const HttpPeer::ReceivedRequest& request) {
    const std::string token = request.field("token");
    return token.rfind(TOKEN_PREFIX, 0) == 0 ? std::atoll(token.c_str() + TOKEN_PREFIX.size()) : 0;
}

}  // namespace testpeer
