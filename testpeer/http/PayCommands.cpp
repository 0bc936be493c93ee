#include "testpeer/http/PayCommands.h"

#include <cctype>
#include <cstdio>
#include <deque>

#include "core/util/JsonCodec.h"
#include "engine/Base64.h"
#include "engine/Md5.h"

namespace testpeer {

using rdv::Json;

struct PayCommands::State {
    std::mutex mutex;
    Push push;
    Answer answer = Answer::ACCEPT;
    std::deque<Answer> next;
    std::map<std::string, Answer> byRecord;
    std::optional<HttpPeer::Reply> fixed;
    std::optional<long long> gid;
    std::optional<int> failureStatus;
    std::set<std::string> creditedSet;
    std::vector<std::string> credited;
    std::vector<std::string> malformed;
    std::vector<int> answered;
    std::optional<int> orderRet;
    std::optional<Json> orderInfo;
    int orders = 0;
    bool refuseReceipts = false;
    Json modes = Json::array({{{"mode", 1}, {"time", "1"}, {"hot", 1}},
                              {{"mode", 24}, {"time", "1"}},
                              {{"mode", 30}, {"time", "1"}},
                              {{"mode", 31}, {"time", "1"}},
                              {{"mode", 8}, {"time", "1"}}});
    std::map<int, Json> products;
    std::map<int, int> productsRet;
    std::map<int, std::chrono::milliseconds> productsDelay;
    Json firstPay = {{"id", "first_1"}, {"mode", 8}, {"type", 2}, {"origin", 1}, {"money", 500000},
                     {"delLine", 250000}, {"price", 15000}, {"currency", "IDR"}};
    std::chrono::milliseconds firstPayDelay{0};
    std::map<int, Json> payLogs;

    // The purchase push after a credit (kind 5 with a status when asked for).
    void pushCredit(long long uid) {
        if (!push) return;
        if (failureStatus)
            push(uid, 5, {{"status", *failureStatus}});
        else
            push(uid, 2, {{"price", 0.99}, {"origin", 0}});
    }
};

namespace {

Json paramOf(const HttpPeer::ReceivedRequest& request) {
    Json param = rdv::json::decode(request.field("param"));
    return param.is_object() ? param : Json::object();
}

// The player a backend call comes from, by the token the login endpoint gave him (LoginPeer);
// 0 when it is not one of those.
long long uidOf(const HttpPeer::ReceivedRequest& request) {
    const std::string token = request.field("token");
    const std::string prefix = "login-token-";
    return token.rfind(prefix, 0) == 0 ? std::atoll(token.c_str() + prefix.size()) : 0;
}

HttpPeer::Reply ok(Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); }

}  // namespace

std::string PayCommands::pageUrl(const std::string& orderId) { return "https://pay.example.test/order/" + orderId; }

std::string PayCommands::purchaseRecord(const std::string& orderId, const std::string& sku, const std::string& uid,
                                        const std::string& token) {
    return rdv::json::encode(Json{{"orderId", orderId},
                                  {"packageName", "com.mossvek.th"},
                                  {"productId", sku},
                                  {"purchaseState", 0},
                                  {"developerPayload", uid},
                                  {"purchaseToken", token}});
}

std::string PayCommands::signatureOf(const std::string& record) {
    return "Sg+/" + engine::Md5::fromText(record) + " =";
}

std::string PayCommands::uriEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '-') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

PayCommands::PayCommands(HttpPeer& peer, Push push) : state_(std::make_shared<State>()) {
    state_->push = std::move(push);
    std::weak_ptr<State> weak = state_;
    peer.answerCommand("Pay-checkOut", [weak](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        auto state = weak.lock();
        if (!state) return std::nullopt;
        std::lock_guard lock(state->mutex);
        Answer answer = state->answer;
        if (!state->next.empty()) {
            answer = state->next.front();
            state->next.pop_front();
        }
        auto refuse = [&](const std::string& why) {
            state->malformed.push_back(why);
            state->answered.push_back(REFUSED);
            return HttpPeer::Reply::json({{"ret", REFUSED}, {"info", {{"msg", why}}}});
        };
        const Json param = rdv::json::decode(request.field("param"));
        auto text = [&param](const char* key) { return param.contains(key) && param[key].is_string(); };
        if (!param.is_object() || !text("purchase") || !text("signature") || !param.contains("gid"))
            return refuse("no purchase or signature");
        auto record = engine::Base64::decodeText(param["purchase"].get<std::string>());
        if (!record) return refuse("purchase is not Base64: " + record.error);
        const Json decoded = rdv::json::decode(record.value);
        if (!decoded.is_object() || !decoded.contains("productId")) return refuse("purchase is not a store record");
        if (param["signature"].get<std::string>() != uriEncoded(signatureOf(record.value)))
            return refuse("signature does not match the record");
        if (!param["gid"].is_number_integer() || (state->gid && param["gid"].get<long long>() != *state->gid))
            return refuse("wrong gid");
        // The check as a whole, byte for byte: nothing more and nothing reordered.
        const Json expected = {{"purchase", param["purchase"]}, {"signature", param["signature"]}, {"gid", param["gid"]}};
        if (request.field("param") != rdv::json::encode(expected)) return refuse("param is not as written");

        if (auto it = state->byRecord.find(record.value); it != state->byRecord.end()) answer = it->second;
        if (state->fixed) {
            const Json fixed = rdv::json::decode(state->fixed->body);
            state->answered.push_back(fixed.is_object() && fixed.contains("ret") && fixed["ret"].is_number_integer()
                                          ? fixed["ret"].get<int>()
                                          : REFUSED);
            return *state->fixed;
        }
        if (answer == Answer::REFUSE) {
            state->answered.push_back(REFUSED);
            return HttpPeer::Reply::json({{"ret", REFUSED}, {"info", {{"msg", "refused"}}}});
        }
        int ret = 2;
        if (answer != Answer::CREDITED && state->creditedSet.insert(record.value).second) {
            ret = 0;
            state->credited.push_back(record.value);
            state->pushCredit(std::atoll(decoded.value("developerPayload", std::string("0")).c_str()));
        }
        state->answered.push_back(ret);
        HttpPeer::Reply reply = HttpPeer::Reply::json({{"ret", ret}, {"info", Json::object()}});
        if (answer == Answer::HOLD) reply.delay = HOLD_DELAY;
        return reply;
    });
    peer.answerCommand("Pay-createOrder", [weak](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        auto state = weak.lock();
        if (!state) return std::nullopt;
        std::lock_guard lock(state->mutex);
        if (state->orderRet) return HttpPeer::Reply::json({{"ret", *state->orderRet}, {"info", Json::array()}});
        if (state->orderInfo) return ok(*state->orderInfo);
        const Json param = paramOf(request);
        const std::string orderId = "T" + std::to_string(20261229000 + ++state->orders);
        Json info = {{"t_id", orderId}};
        const int mode = param.value("mode", 0);
        if (mode == 24 || mode == 30 || mode == 31) {
            info["name"] = param.value("name", "");
            info["payMethod"] = param.contains("payMethod") ? param["payMethod"] : Json("OVO");
            info["vaNumber"] = "8808" + std::to_string(state->orders);
            info["guide"] = "Pay at the counter\nwith this number.";
        } else if (mode != 1 && mode != 17) {
            info["url"] = pageUrl(orderId);
        }
        return ok(info);
    });
    peer.answerCommand("Pay-iap", [weak](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        auto state = weak.lock();
        if (!state) return std::nullopt;
        std::lock_guard lock(state->mutex);
        const Json param = paramOf(request);
        const std::string receipt = param.value("receipt", "");
        if (state->refuseReceipts || receipt.empty())
            return HttpPeer::Reply::json({{"ret", REFUSED}, {"info", {{"msg", "refused"}}}});
        if (!state->creditedSet.insert(receipt).second) return HttpPeer::Reply::json({{"ret", 2}, {"info", Json::array()}});
        state->credited.push_back(receipt);
        state->pushCredit(uidOf(request));
        return ok(Json::array());
    });
    peer.answerCommand("Pay-getMode", [weak](const HttpPeer::ReceivedRequest&) -> std::optional<HttpPeer::Reply> {
        auto state = weak.lock();
        if (!state) return std::nullopt;
        std::lock_guard lock(state->mutex);
        return ok(state->modes);
    });
    peer.answerCommand("Pay-getAllPayList", [weak](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        auto state = weak.lock();
        if (!state) return std::nullopt;
        std::lock_guard lock(state->mutex);
        const int mode = paramOf(request).value("mode", 0);
        HttpPeer::Reply reply;
        if (auto ret = state->productsRet.find(mode); ret != state->productsRet.end())
            reply = HttpPeer::Reply::json({{"ret", ret->second}, {"info", Json::array()}});
        else if (auto set = state->products.find(mode); set != state->products.end())
            reply = ok(set->second);
        else
            reply = ok(productsOf(mode));
        if (auto delay = state->productsDelay.find(mode); delay != state->productsDelay.end()) reply.delay = delay->second;
        return reply;
    });
    peer.answerCommand("Pay-firstPay", [weak](const HttpPeer::ReceivedRequest&) -> std::optional<HttpPeer::Reply> {
        auto state = weak.lock();
        if (!state) return std::nullopt;
        std::lock_guard lock(state->mutex);
        HttpPeer::Reply reply = ok(state->firstPay);
        reply.delay = state->firstPayDelay;
        return reply;
    });
    // The records of the goods type asked for: a request without a known type gets none.
    peer.answerCommand("User-payLog", [weak](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        auto state = weak.lock();
        if (!state) return std::nullopt;
        std::lock_guard lock(state->mutex);
        const Json type = paramOf(request).value("type", Json());
        if (!type.is_number_integer()) return HttpPeer::Reply::json({{"ret", -1}, {"info", Json::array()}});
        auto records = state->payLogs.find(type.get<int>());
        return ok(records == state->payLogs.end() ? Json::array() : records->second);
    });
    peer.setReply("Agency-user", ok(Json::array()));
    peer.setReply("Pay-flinPayMethod", ok(Json::array({{{"id", 11}, {"name", "Alfamart"}}, {{"id", 12}, {"name", "Bank transfer"}}})));
}

Json PayCommands::productsOf(int mode) {
    Json out = Json::array();
    const double prices[] = {15000, 50000, 100000};
    for (int i = 0; i < 3; ++i) {
        out.push_back({{"id", "chips_" + std::to_string(mode) + "_" + std::to_string(i + 1)},
                       {"mode", mode},
                       {"type", 2},
                       {"money", prices[i] * 10},
                       {"discount", i == 2 ? 0.2 : 0},
                       {"price", prices[i]},
                       {"currency", mode == 1 || mode == 17 ? "USD" : "IDR"}});
    }
    return out;
}

void PayCommands::modes(Json entries) {
    std::lock_guard lock(state_->mutex);
    state_->modes = std::move(entries);
}

void PayCommands::products(int mode, Json products) {
    std::lock_guard lock(state_->mutex);
    state_->products[mode] = std::move(products);
}

void PayCommands::productsRet(int mode, std::optional<int> ret) {
    std::lock_guard lock(state_->mutex);
    if (ret)
        state_->productsRet[mode] = *ret;
    else
        state_->productsRet.erase(mode);
}

void PayCommands::productsDelay(int mode, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->productsDelay[mode] = delay;
}

void PayCommands::firstPay(Json offer, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->firstPay = std::move(offer);
    state_->firstPayDelay = delay;
}

void PayCommands::payLog(int type, Json records) {
    std::lock_guard lock(state_->mutex);
    state_->payLogs[type] = std::move(records);
}

void PayCommands::orderRet(std::optional<int> ret) {
    std::lock_guard lock(state_->mutex);
    state_->orderRet = ret;
}

void PayCommands::orderInfo(std::optional<Json> info) {
    std::lock_guard lock(state_->mutex);
    state_->orderInfo = std::move(info);
}

void PayCommands::refuseReceipts(bool refuse) {
    std::lock_guard lock(state_->mutex);
    state_->refuseReceipts = refuse;
}

void PayCommands::payOrder(long long uid) {
    std::lock_guard lock(state_->mutex);
    state_->pushCredit(uid);
}

void PayCommands::answer(Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answer = answer;
}

void PayCommands::answerNext(Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->next.push_back(answer);
}

void PayCommands::answerFor(const std::string& record, Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->byRecord[record] = answer;
}

void PayCommands::fixReply(std::optional<HttpPeer::Reply> reply) {
    std::lock_guard lock(state_->mutex);
    state_->fixed = std::move(reply);
}

void PayCommands::expectGid(long long gid) {
    std::lock_guard lock(state_->mutex);
    state_->gid = gid;
}

void PayCommands::pushFailure(std::optional<int> status) {
    std::lock_guard lock(state_->mutex);
    state_->failureStatus = status;
}

std::vector<std::string> PayCommands::credited() const {
    std::lock_guard lock(state_->mutex);
    return state_->credited;
}

std::vector<std::string> PayCommands::malformed() const {
    std::lock_guard lock(state_->mutex);
    return state_->malformed;
}

std::vector<int> PayCommands::answered() const {
    std::lock_guard lock(state_->mutex);
    return state_->answered;
}

}  // namespace testpeer
