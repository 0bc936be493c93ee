#include "core/http/HttpService.h"

#include <vector>

#include "core/http/LogMask.h"
#include "core/util/JsonCodec.h"
#include "core/util/Printf.h"
#include "engine/Gzip.h"
#include "engine/net/HttpClient.h"

namespace rdv {

namespace {

// A parameter as the backend reads it: a text as it stands, a record or list as its JSON text,
// anything else in its JSON form (2, 2.5, true).
std::string valueText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : json::encode(value);
}

}  // namespace

HttpService::HttpService(engine::HttpClient& client, Logger logger) : client_(client), logger_(std::move(logger)) {}

HttpService::~HttpService() {
    for (auto& [id, pending] : requests_) pending.request->cancel();
}

Json& HttpService::cloneDefaultParams(Json& params) const {
    if (!params.is_object()) params = Json::object();
    for (auto it = defaultParams_.begin(); it != defaultParams_.end(); ++it) params[it.key()] = it.value();
    return params;
}

Json HttpService::withDefaults(const Json& params) const {
    Json all = cloneDefaultParams();
    if (params.is_object()) all.update(params);  // the caller's value wins on a shared key
    return all;
}

int HttpService::POST(const Json& params, ResultCallback resultCallback, ErrorCallback errorCallback, Owner owner) {
    return send(engine::HttpRequest::Method::POST, defaultURL_, withDefaults(params), std::move(resultCallback),
                std::move(errorCallback), owner);
}

int HttpService::GET(const Json& params, ResultCallback resultCallback, ErrorCallback errorCallback, Owner owner) {
    return send(engine::HttpRequest::Method::GET, defaultURL_, withDefaults(params), std::move(resultCallback),
                std::move(errorCallback), owner);
}

int HttpService::POST_URL(const std::string& url, const Json& params, ResultCallback resultCallback,
                          ErrorCallback errorCallback, Owner owner) {
    return send(engine::HttpRequest::Method::POST, url, params, std::move(resultCallback), std::move(errorCallback),
                owner);
}

int HttpService::GET_URL(const std::string& url, const Json& params, ResultCallback resultCallback,
                          ErrorCallback errorCallback, Owner owner) {
    return send(engine::HttpRequest::Method::GET, url, params, std::move(resultCallback), std::move(errorCallback),
                owner);
}

HttpService::Pending HttpService::silence(Pending& pending) {
    // The transfer goes on; its end finds no callback. The entry stays until then so that the
    // service can still stop the transfer when it goes away first.
    Pending callbacks{nullptr, std::move(pending.resultCallback), std::move(pending.errorCallback), nullptr};
    pending.resultCallback = nullptr;
    pending.errorCallback = nullptr;
    pending.owner = nullptr;
    return callbacks;
}

void HttpService::CANCEL(int requestId) {
    auto it = requests_.find(requestId);
    if (it == requests_.end()) return;
    silence(it->second);
}

void HttpService::cancelAllForOwner(Owner owner) {
    if (!owner) return;
    // What the callbacks hold may do work as it goes (a spinner hidden); that runs after the walk.
    std::vector<Pending> dropped;
    for (auto& [id, pending] : requests_)
        if (pending.owner == owner) dropped.push_back(silence(pending));
}

size_t HttpService::getPendingCount(Owner owner) const {
    size_t n = 0;
    for (const auto& [id, pending] : requests_) n += owner && pending.owner == owner;
    return n;
}

int HttpService::send(engine::HttpRequest::Method method, const std::string& url, Json params,
                      ResultCallback resultCallback, ErrorCallback errorCallback, Owner owner) {
    const int id = requestId_++;
    auto request = client_.createRequest(
        url, method, [this, id](std::string_view event, engine::HttpRequest& r) { onReport(id, event, r); });
    requests_[id] = {request, std::move(resultCallback), std::move(errorCallback), owner};
    if (!params.is_object()) params = Json::object();

    for (auto it = params.begin(); it != params.end(); ++it) {
        if (it->is_null()) continue;
        if (method == engine::HttpRequest::Method::GET) {
            request->addQueryValue(it.key(), valueText(it.value()));
        } else {
            request->addFormValue(it.key(), valueText(it.value()));
        }
    }

    std::string tag;
    if (params.contains("mod") && params.contains("act"))
        tag = sprintf("[%s_%s]", valueText(params["mod"]), valueText(params["act"]));
    Logger::normalPrint(sprintf("[%s][%s][%s]%s %s", id, request->getMethodName(), LogMask::maskText(url), tag,
                                json::encode(LogMask::maskJson(params))));

    // Asked for by the service itself and inflated below: the client never decodes a body.
    request->addRequestHeader("Accept-Encoding:gzip");
    request->start();
    return id;
}

void HttpService::onReport(int requestId, std::string_view event, engine::HttpRequest& request) {
    if (event == engine::HttpRequest::INPROGRESS) return;
    auto it = requests_.find(requestId);
    if (it == requests_.end()) return;
    // Forgotten before any callback runs: a final report is the last, and a callback that sends or
    // cancels requests finds the table as it should.
    Pending pending = std::move(it->second);
    requests_.erase(it);

    if (event != engine::HttpRequest::COMPLETED) {
        Logger::normalPrint(sprintf("[%d] errCode=%s errmsg=%s", requestId, request.getErrorCode(),
                                    LogMask::maskText(request.getErrorMessage())));
        // A failure without a code is still a failure the caller must hear of.
        if (pending.errorCallback) pending.errorCallback(request.getErrorCode(), request.getErrorMessage());
        return;
    }
    const long status = request.getResponseStatusCode();
    if (status != 200) {
        Logger::normalPrint(sprintf("[%d] code=%s", requestId, status));
        if (pending.errorCallback) pending.errorCallback(static_cast<int>(status), "");
        return;
    }
    const std::string body = replyBody(requestId, request);
    if (body.size() <= MAX_LOGGED_RESPONSE)
        Logger::normalPrint(sprintf("[%d] response=%s", requestId, LogMask::maskText(body)));
    if (pending.resultCallback) pending.resultCallback(body);
}

std::string HttpService::replyBody(int requestId, const engine::HttpRequest& request) {
    const auto& data = request.getResponseData();
    if (request.getResponseHeadersString().find("gzip") == std::string::npos) return {data.begin(), data.end()};
    auto inflated = engine::Gzip::decompress(data);
    if (!inflated) {
        // The header check is loose ("gzip" anywhere in the headers), so a body that is not gzip
        // data after all is passed on as it came.
        logger_.warnf("[%d] reply marked gzip does not inflate (%s); passed on as received", requestId,
                      inflated.error);
        return {data.begin(), data.end()};
    }
    return {inflated.value.begin(), inflated.value.end()};
}

}  // namespace rdv
