#pragma once
// The backend HTTP service: every form request of the app but picture downloads, uploads and the
// hot update's own transfers. `POST` and `GET` go to the backend address with the default
// parameters (the login token) added; `POST_URL` and `GET_URL` go to any address with the caller's
// parameters alone. Every request asks for gzip and a gzip reply is inflated here.
//
// Backend calls follow one convention: `cmd` ("User-info") and `param` (a record, sent as its JSON
// text) go out, a JSON record with `ret` (0 is success) and `info` comes back. A failure hands the
// error callback a number: a transfer error code (28 timed out, 7 unreachable, others) with its
// message, or an HTTP status other than 200 with an empty message. See TimeoutNotice for what a
// caller shows on 28 and 7.
//
// Each request has an id (1, 2, 3, ... over the run); `CANCEL` of an id silences its callbacks,
// while the transfer itself goes on. A request's callbacks run at most once, from the frame loop.
// A request may be sent under an owner tag (the address of the object its callbacks reach into),
// as timers and bus listeners are: an owner that goes away silences all of its own requests with
// one `cancelAllForOwner`, without keeping their ids.
//
// With the debug level at 5 or more every request and every reply of up to 10000 bytes is printed,
// the values of secrets masked (LogMask).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/util/Json.h"
#include "core/util/Logger.h"
#include "engine/net/HttpRequest.h"

namespace engine {
class HttpClient;
}

namespace rdv {

class HttpService {
public:
    using ResultCallback = std::function<void(const std::string& body)>;
    using ErrorCallback = std::function<void(int code, const std::string& message)>;
    using Owner = const void*;

    // Replies longer than this are not printed.
    static constexpr size_t MAX_LOGGED_RESPONSE = 10000;

    explicit HttpService(engine::HttpClient& client, Logger logger = Logger("HttpService"));
    // Stops the transfers still running: no callback reaches a service that is gone.
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    void setDefaultURL(std::string url) { defaultURL_ = std::move(url); }
    const std::string& getDefaultURL() const { return defaultURL_; }

    void setDefaultParameter(const std::string& key, Json value) { defaultParams_[key] = std::move(value); }
    void clearDefaultParameters() { defaultParams_ = Json::object(); }
    // A copy of the default parameters.
    Json cloneDefaultParams() const { return defaultParams_; }
    // Copies every default parameter into `params`, a default replacing a value of the same key.
    Json& cloneDefaultParams(Json& params) const;

    // `params` is a record; each member becomes one form or query value (a record or list as its
    // JSON text, a number or boolean as its text; a null member is left out). `owner`, when given,
    // is the tag that cancelAllForOwner takes.
    int POST(const Json& params, ResultCallback resultCallback, ErrorCallback errorCallback = {},
             Owner owner = nullptr);
    int GET(const Json& params, ResultCallback resultCallback, ErrorCallback errorCallback = {},
            Owner owner = nullptr);
    int POST_URL(const std::string& url, const Json& params, ResultCallback resultCallback,
                 ErrorCallback errorCallback = {}, Owner owner = nullptr);
    int GET_URL(const std::string& url, const Json& params, ResultCallback resultCallback,
                ErrorCallback errorCallback = {}, Owner owner = nullptr);
    // Forgets both callbacks of the request; an id not held is ignored.
    void CANCEL(int requestId);
    // CANCEL of every request sent under this owner whose callbacks are still to run.
    void cancelAllForOwner(Owner owner);

    // Requests whose end has not been reported yet, cancelled ones included.
    size_t getPendingCount() const { return requests_.size(); }
    // Requests of this owner whose callbacks are still to run.
    size_t getPendingCount(Owner owner) const;

private:
    struct Pending {
        engine::HttpRequestPtr request;
        ResultCallback resultCallback;
        ErrorCallback errorCallback;
        Owner owner = nullptr;  // cleared when the request is cancelled
    };

    // A copy of the defaults with `params` merged in.
    Json withDefaults(const Json& params) const;
    int send(engine::HttpRequest::Method method, const std::string& url, Json params,
             ResultCallback resultCallback, ErrorCallback errorCallback, Owner owner);
    // Forgets the request's callbacks and owner, handing the callbacks back so that the caller
    // destroys them once the table is no longer being walked.
    static Pending silence(Pending& pending);
    void onReport(int requestId, std::string_view event, engine::HttpRequest& request);
    std::string replyBody(int requestId, const engine::HttpRequest& request);

    engine::HttpClient& client_;
    Logger logger_;
    std::string defaultURL_;
    Json defaultParams_ = Json::object();
    int requestId_ = 1;
    std::map<int, Pending> requests_;
};

}  // namespace rdv
