#pragma once
// HTTP on cpp-httplib (TLS by OpenSSL). Each running transfer has a worker thread of its own,
// which only moves bytes: what it learns (progress, the reply, an error) it leaves in its transfer's
// mailbox under a mutex, and the director's frame loop collects it once a frame. Every report
// therefore reaches its handler on the main thread, in frame order, as the rest of the game's
// callbacks do; no handler, request field or engine object is ever touched from a worker.
//
// Replies are handed over as received: the client never asks for or inflates a compressed body
// itself; callers that want gzip send their own request header and inflate.
// TLS peers and host names are verified; only http and https addresses (and redirects to them) are
// followed, so an address from the server cannot read local files.
//
// Time-outs run on the director's clock: a transfer that has not ended when its time-out has passed
// on that clock ends with error 28. The app's clock is the real one; tests advance a manual one.
// A transfer that ends early (time-out, cancel, the client going) has its socket shut from the
// main thread, and its worker is joined once it has returned, never waited for in a frame. A
// client going away waits a moment for its workers; one still trying to connect (whose attempt no
// shut socket can cut short) is left to end on its own, holding nothing of the client.
//
// Error codes are the ones the callers test for (see HttpRequest): 1 an address that is neither
// http nor https, 3 a malformed address, 7 no connection, 28 the time-out, 35 a TLS handshake that
// failed, 47 too many redirects, 55/56 the connection broke while sending/receiving, 60 a peer
// certificate that does not verify, 26 a file part that cannot be read.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

class Clock;
class Director;

class HttpClient {
public:
    static constexpr double DEFAULT_TIMEOUT = 30;

    // Registers its poll on the director's frame loop and times transfers on its clock.
    explicit HttpClient(Director& director);
    // Stops every transfer still running, silently.
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestPtr createRequest(std::string url, HttpRequest::Method method, HttpRequest::Handler handler);

    void setDefaultTimeout(double seconds) { defaultTimeout_ = seconds; }
    double getDefaultTimeout() const { return defaultTimeout_; }

    // Moves every transfer on and delivers the reports of this frame. The frame loop calls it.
    void poll();
    std::size_t getRunningCount() const { return transfers_.size(); }

protected:
    // The transport. A scripted client in tests overrides the pair and ends requests with `finish`.
    virtual void beginTransfer(const HttpRequestPtr& request);
    virtual void endTransfer(HttpRequest& request);

    // Ends a request with these results and delivers `event`, its final report; `poll` ends every
    // transfer of its own through it too. A sink takes a body given here and the request keeps none.
    static void finish(HttpRequest& request, std::string_view event, int errorCode, std::string errorMessage,
                       long status, std::vector<std::uint8_t> body, std::string responseHeaders);

private:
    friend class HttpRequest;
    struct Transfer;

    void start(const HttpRequestPtr& request);
    void stop(HttpRequest& request);
    static void deliver(HttpRequest& request, std::string_view event);
    void removeTransfer(HttpRequest& request);
    void joinReturnedWorkers();

    Director* director_;
    std::shared_ptr<Clock> clock_;
    // Requests hold the weak side, so one that outlives the client knows it is gone.
    std::shared_ptr<HttpClient*> self_;
    std::map<const HttpRequest*, std::unique_ptr<Transfer>> transfers_;
    // Transfers that ended for the game but whose worker has not returned yet.
    std::vector<std::unique_ptr<Transfer>> retired_;
    double defaultTimeout_ = DEFAULT_TIMEOUT;
};

}  // namespace engine
