#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"

namespace engine {

namespace {

// Real seconds a worker's socket may sit idle before the library gives up by itself. The game's
// time-out runs on the director's clock and normally ends a transfer long before this; these only
// make sure that a worker whose transfer nobody ends still returns.
constexpr double kSocketSlack = 30;

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Every byte but the unreserved ones as %XX, as form and query values are sent.
std::string escaped(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string joinedPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) text += '&';
        text += escaped(key) + '=' + escaped(value);
    }
    return text;
}

// A name inside a quoted header parameter: quotes and line breaks cannot stand there as they are.
std::string quotedName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The type a file part is sent as when its caller names none, from the name the server is told.
std::string typeForFileName(const std::string& name) {
    static const std::pair<std::string_view, const char*> known[] = {
        {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".png", "image/png"}, {".gif", "image/gif"},
        {".txt", "text/plain"}, {".json", "application/json"}, {".zip", "application/zip"}};
    const std::string lower = lowered(name);
    for (const auto& [ending, type] : known)
        if (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
            return type;
    return "application/octet-stream";
}

// How much of a sunk body a worker may hold before it waits for the frame loop to take it: the
// sink exists so that a large download is never held whole.
constexpr size_t kSinkBacklog = 1 << 20;

// The sink is the caller's code and runs on the frame loop, where nothing may be thrown through
// the client: an escaping error goes to the error handler and stops the transfer.
bool acceptedBySink(const HttpRequest::BodySink& sink, const char* data, size_t size) {
    bool accepted = false;
    runProtected([&] { accepted = sink(data, size); });
    return accepted;
}

struct Address {
    std::string origin;  // scheme://host:port, what the library's client is made for
    std::string target;  // path and query
};

// Only http and https: an address from the server can never make the client read a local file or
// speak another protocol. 0 when the address is usable, else the error code.
int parseAddress(const std::string& url, Address& out, std::string& error) {
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7F) {
            error = "URL using bad/illegal format or missing URL";
            return 3;
        }
    }
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) {
        error = "URL using bad/illegal format or missing URL";
        return 3;
    }
    const std::string scheme = lowered(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") {
        error = "Protocol \"" + scheme + "\" not supported";
        return 1;
    }
    const size_t hostStart = colon + 3;
    const size_t pathStart = url.find_first_of("/?#", hostStart);
    const std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (authority.empty() || authority.find('@') != std::string::npos) {
        error = "URL using bad/illegal format or missing URL";
        return 3;
    }
    std::string target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (const size_t hash = target.find('#'); hash != std::string::npos) target.erase(hash);
    if (target.empty() || target[0] == '?') target.insert(0, "/");
    out.origin = scheme + "://" + authority;
    out.target = target;
    return 0;
}

// What the library's failure means for the callers, as the codes they test for.
int codeOf(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection: return HttpRequest::ERROR_COULDNT_CONNECT;
        case httplib::Error::ConnectionTimeout: return HttpRequest::ERROR_TIMEOUT;
        case httplib::Error::Read: return 56;
        case httplib::Error::Write: return 55;
        case httplib::Error::ExceedRedirectCount: return 47;
        case httplib::Error::SSLConnection: return 35;
        case httplib::Error::SSLLoadingCerts: return 77;
        case httplib::Error::SSLServerVerification: return 60;
        case httplib::Error::Compression: return 61;
        case httplib::Error::Canceled: return 42;
        default: return 2;
    }
}

// One request's run: what the main thread hands the worker, and what the worker hands back.
struct Job {
    // Set before the worker starts, read only by it.
    std::string url;
    HttpRequest::Method method = HttpRequest::Method::GET;
    std::vector<std::pair<std::string, std::string>> query, form;
    std::vector<HttpRequest::FilePart> files;
    // The multipart body's parts in the order they were added: (is a file, index in files or form).
    std::vector<std::pair<bool, size_t>> order;
    std::vector<std::string> headers;
    double socketTimeout = kSocketSlack;
    // The body goes to the request's sink on the frame loop, piece by piece, instead of whole.
    bool sinking = false;

    // Set by the main thread to end the run early; the worker looks at it between pieces of work.
    std::atomic<bool> cancelled{false};

    // The library's client while the worker uses it, so that the main thread can shut its socket.
    // Held only to make, stop or drop the client, never while the transfer runs in the worker.
    std::mutex clientMutex;
    httplib::Client* client = nullptr;

    // The mailbox, under `mutex`: written by the worker, taken by the main thread.
    std::mutex mutex;
    std::int64_t sent = 0, toSend = 0, received = 0, toReceive = 0;
    bool progressChanged = false;
    bool done = false;
    int errorCode = 0;
    std::string errorMessage;
    long status = 0;
    std::vector<std::uint8_t> body;
    std::string responseHeaders;
    // Pieces of a sunk body not yet taken by the frame loop; the worker waits on `drained` while
    // they pass kSinkBacklog.
    std::vector<std::uint8_t> pending;
    std::condition_variable drained;
    // Set last, after the worker let go of everything: joining it then does not wait.
    std::atomic<bool> returned{false};

    void stop() {
        {
            std::lock_guard<std::mutex> hold(mutex);
            cancelled = true;
        }
        drained.notify_all();
        std::lock_guard<std::mutex> hold(clientMutex);
        if (client) client->stop();
    }

    void progress(std::int64_t s, std::int64_t ts, std::int64_t r, std::int64_t tr) {
        std::lock_guard<std::mutex> hold(mutex);
        if (s == sent && ts == toSend && r == received && tr == toReceive) return;
        sent = s;
        toSend = ts;
        received = r;
        toReceive = tr;
        progressChanged = true;
    }

    void end(int code, std::string message, long replyStatus, std::vector<std::uint8_t> replyBody,
             std::string replyHeaders) {
        std::lock_guard<std::mutex> hold(mutex);
        errorCode = code;
        errorMessage = std::move(message);
        status = replyStatus;
        body = std::move(replyBody);
        responseHeaders = std::move(replyHeaders);
        done = true;
    }

    bool makeBody(std::string& contentType, std::string& payload, std::string& error);
    void run();
};

bool Job::makeBody(std::string& contentType, std::string& payload, std::string& error) {
    if (files.empty()) {
        contentType = "application/x-www-form-urlencoded";
        payload = joinedPairs(form);
        return true;
    }
    std::mt19937_64 random(std::random_device{}());
    char boundary[41];
    std::snprintf(boundary, sizeof boundary, "------------------------%016llx",
                  static_cast<unsigned long long>(random()));
    contentType = std::string("multipart/form-data; boundary=") + boundary;
    // The parts go in the order they were added, fields and files mixed: an endpoint may read its
    // fields in body order.
    for (const auto& [isFile, index] : order) {
        if (!isFile) {
            const auto& [key, value] = form[index];
            payload += std::string("--") + boundary + "\r\nContent-Disposition: form-data; name=\"" + quotedName(key) +
                       "\"\r\n\r\n" + value + "\r\n";
            continue;
        }
        const auto& file = files[index];
        std::string bytes;
        if (!file.path.empty()) {
            std::ifstream in(file.path, std::ios::binary);
            if (!in) {
                error = "Failed to open/read local data from file/application: " + file.path;
                return false;
            }
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            bytes.assign(file.bytes.begin(), file.bytes.end());
        }
        payload += std::string("--") + boundary + "\r\nContent-Disposition: form-data; name=\"" +
                   quotedName(file.field) + "\"; filename=\"" + quotedName(file.fileName) + "\"\r\nContent-Type: " +
                   (file.contentType.empty() ? typeForFileName(file.fileName) : file.contentType) + "\r\n\r\n";
        payload += bytes;
        payload += "\r\n";
    }
    payload += std::string("--") + boundary + "--\r\n";
    return true;
}

void Job::run() {
    Address address;
    std::string error;
    if (int code = parseAddress(url, address, error)) return end(code, error, 0, {}, {});
    if (!query.empty()) address.target += (address.target.find('?') == std::string::npos ? '?' : '&') + joinedPairs(query);

    httplib::Request request;
    request.method = method == HttpRequest::Method::GET ? "GET" : "POST";
    request.path = address.target;
    bool acceptEncoding = false;
    for (const auto& line : headers) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        std::string name = line.substr(0, colon);
        size_t valueStart = line.find_first_not_of(" \t", colon + 1);
        std::string value = valueStart == std::string::npos ? "" : line.substr(valueStart);
        if (lowered(name) == "accept-encoding") acceptEncoding = true;
        request.headers.emplace(std::move(name), std::move(value));
    }
    // Replies are handed over as the server sent them, so nothing may ask for an encoding that the
    // caller did not ask for itself.
    if (!acceptEncoding) request.headers.emplace("Accept-Encoding", "identity");

    std::string payload;
    if (method == HttpRequest::Method::POST) {
        std::string contentType;
        if (!makeBody(contentType, payload, error)) return end(26, error, 0, {}, {});
        request.headers.emplace("Content-Type", contentType);
    }
    const auto total = static_cast<std::int64_t>(payload.size());
    std::int64_t sentSoFar = 0, receivedSoFar = 0, toReceiveNow = 0;
    if (method == HttpRequest::Method::POST) {
        // Written in pieces, so that the upload's progress is seen as it goes.
        request.content_length_ = payload.size();
        request.content_provider_ = [&](size_t offset, size_t length, httplib::DataSink& sink) {
            if (cancelled) return false;
            const size_t n = std::min<size_t>(length, 16 * 1024);
            if (!sink.write(payload.data() + offset, n)) return false;
            sentSoFar = static_cast<std::int64_t>(offset + n);
            progress(sentSoFar, total, receivedSoFar, toReceiveNow);
            return true;
        };
    }
    std::vector<std::uint8_t> replyBody;
    request.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
        if (!sinking) {
            replyBody.insert(replyBody.end(), data, data + n);
            return !cancelled.load();
        }
        std::unique_lock<std::mutex> hold(mutex);
        drained.wait(hold, [&] { return cancelled.load() || pending.size() < kSinkBacklog; });
        pending.insert(pending.end(), data, data + n);
        return !cancelled.load();
    };
    request.progress = [&](uint64_t current, uint64_t length) {
        receivedSoFar = static_cast<std::int64_t>(current);
        toReceiveNow = static_cast<std::int64_t>(length);
        progress(sentSoFar, total, receivedSoFar, toReceiveNow);
        return !cancelled.load();
    };

    httplib::Client http(address.origin);
    if (!http.is_valid()) return end(3, "URL using bad/illegal format or missing URL", 0, {}, {});
    const auto seconds = static_cast<time_t>(std::ceil(socketTimeout));
    http.set_connection_timeout(seconds);
    http.set_read_timeout(seconds);
    http.set_write_timeout(seconds);
    http.set_follow_location(true);
    http.set_decompress(false);
    http.set_url_encode(false);
    http.set_keep_alive(false);
    http.enable_server_certificate_verification(true);
    {
        std::lock_guard<std::mutex> hold(clientMutex);
        client = &http;
    }
    httplib::Response reply;
    httplib::Error failure = httplib::Error::Success;
    const bool ok = !cancelled && http.send(request, reply, failure);
    {
        std::lock_guard<std::mutex> hold(clientMutex);
        client = nullptr;
    }
    if (!ok) return end(codeOf(failure), httplib::to_string(failure), 0, {}, {});
    std::string lines = reply.version + " " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& [name, value] : reply.headers) lines += name + ": " + value + "\r\n";
    lines += "\r\n";
    end(0, "", reply.status, std::move(replyBody), std::move(lines));
}

}  // namespace

struct HttpClient::Transfer {
    HttpRequestPtr request;
    std::shared_ptr<Job> job;
    std::thread worker;
    double deadline = 0;
    bool ended = false;

    ~Transfer() {
        if (!worker.joinable()) return;
        job->stop();
        // A worker still inside a connection attempt cannot be woken before the attempt's own
        // time-out; it holds everything it uses itself, so it is let go of rather than waited for.
        if (job->returned) worker.join();
        else worker.detach();
    }
};

HttpClient::HttpClient(Director& director)
    : director_(&director), clock_(director.getClockShared()), self_(std::make_shared<HttpClient*>(this)) {
    director.addFramePoller(this, [this] { poll(); });
}

HttpClient::~HttpClient() {
    // A director that was torn down first has dropped its pollers already.
    if (Director::peekInstance() == director_) director_->removeFramePoller(this);
    self_.reset();
    // Every socket is shut first, so that the workers return together rather than one by one.
    for (auto& [key, transfer] : transfers_) transfer->job->stop();
    for (auto& transfer : retired_) transfer->job->stop();
    while (!transfers_.empty()) {
        HttpRequestPtr request = transfers_.begin()->second->request;
        removeTransfer(*request);
        request->running_ = false;
        request->handler_ = nullptr;
    }
    // A shut socket returns its worker at once; only one still connecting is left behind.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!retired_.empty() && std::chrono::steady_clock::now() < giveUp) {
        joinReturnedWorkers();
        if (!retired_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    retired_.clear();
}

HttpRequestPtr HttpClient::createRequest(std::string url, HttpRequest::Method method, HttpRequest::Handler handler) {
    return std::make_shared<HttpRequest>(self_, std::move(url), method, std::move(handler));
}

void HttpClient::start(const HttpRequestPtr& request) {
    request->started_ = true;
    request->running_ = true;
    beginTransfer(request);
}

void HttpClient::stop(HttpRequest& request) {
    endTransfer(request);
    request.running_ = false;
    request.handler_ = nullptr;
}

void HttpClient::beginTransfer(const HttpRequestPtr& request) {
    HttpRequest& r = *request;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    auto job = std::make_shared<Job>();
    job->url = r.url_;
    job->method = r.method_;
    job->query = r.query_;
    job->form = r.form_;
    job->files = r.files_;
    for (const auto& part : r.getParts()) {
        if (part.file) job->order.emplace_back(true, static_cast<size_t>(part.file - r.files_.data()));
        else job->order.emplace_back(false, static_cast<size_t>(part.value - r.form_.data()));
    }
    job->headers = r.headers_;
    job->sinking = static_cast<bool>(r.sink_);
    const double timeout = r.timeout_ > 0 ? r.timeout_ : defaultTimeout_;
    job->socketTimeout = timeout + kSocketSlack;
    transfer->deadline = clock_->now() + timeout;
    transfer->job = job;
    // The worker holds its job, not the transfer: what it touches outlives it whatever the main
    // thread drops first.
    transfer->worker = std::thread([job] {
        job->run();
        job->returned = true;
    });
    transfers_[request.get()] = std::move(transfer);
}

void HttpClient::endTransfer(HttpRequest& request) { removeTransfer(request); }

void HttpClient::removeTransfer(HttpRequest& request) {
    auto it = transfers_.find(&request);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);
    transfer->request.reset();
    if (!transfer->job->returned) {
        // Its socket is shut now; the worker is joined once it has returned, in a later frame.
        transfer->job->stop();
        retired_.push_back(std::move(transfer));
    }
}

void HttpClient::joinReturnedWorkers() {
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(), [](const auto& t) { return t->job->returned.load(); }),
                   retired_.end());
}

void HttpClient::poll() {
    if (!retired_.empty()) joinReturnedWorkers();
    if (transfers_.empty()) return;

    struct Ended {
        HttpRequestPtr request;
        int code;
        std::string message;
        long status;
        std::vector<std::uint8_t> body;
        std::string headers;
    };
    std::vector<Ended> ended;
    std::vector<HttpRequestPtr> progressed;
    std::vector<std::pair<HttpRequestPtr, std::vector<std::uint8_t>>> pieces;
    const double now = clock_->now();
    for (auto& [key, transfer] : transfers_) {
        Job& job = *transfer->job;
        HttpRequest& r = *transfer->request;
        std::lock_guard<std::mutex> hold(job.mutex);
        if (!job.pending.empty()) {
            pieces.emplace_back(transfer->request, std::move(job.pending));
            job.pending.clear();
            job.drained.notify_all();
        }
        // Also for a transfer that ended in this frame: a short upload moves all its bytes within
        // one frame, and its caller still sees them go.
        if (job.progressChanged) {
            job.progressChanged = false;
            r.sent_ = job.sent;
            r.toSend_ = job.toSend;
            r.received_ = job.received;
            r.toReceive_ = job.toReceive;
            progressed.push_back(transfer->request);
        }
        if (job.done) {
            ended.push_back({transfer->request, job.errorCode, std::move(job.errorMessage), job.status,
                             std::move(job.body), std::move(job.responseHeaders)});
        } else if (now >= transfer->deadline) {
            ended.push_back({transfer->request, HttpRequest::ERROR_TIMEOUT, "Operation timed out", 0, {}, {}});
        }
    }
    // The pieces go to their sinks before any end is reported, in the order they came. A sink that
    // refuses more ends its transfer as a write error.
    for (auto& piece : pieces) {
        const HttpRequestPtr& request = piece.first;
        const std::vector<std::uint8_t>& bytes = piece.second;
        if (!request->running_ || !request->sink_) continue;
        if (acceptedBySink(request->sink_, reinterpret_cast<const char*>(bytes.data()), bytes.size())) continue;
        auto same = std::find_if(ended.begin(), ended.end(), [&](const Ended& e) { return e.request == request; });
        if (same == ended.end()) same = ended.insert(ended.end(), Ended{request, 0, {}, 0, {}, {}});
        same->code = HttpRequest::ERROR_WRITE;
        same->message = "Failure writing output to destination";
        same->status = 0;
    }
    for (auto& e : ended) removeTransfer(*e.request);

    // Handlers may start, cancel or drop other requests; each report checks that its request is
    // still waiting for it.
    for (auto& request : progressed)
        if (request->running_) deliver(*request, HttpRequest::INPROGRESS);
    // A sunk transfer's body went to its sink piece by piece and arrives here empty, so `finish`
    // hands it nothing twice.
    for (auto& e : ended) {
        if (!e.request->running_) continue;
        finish(*e.request, e.code == 0 ? HttpRequest::COMPLETED : HttpRequest::FAILED, e.code, std::move(e.message),
               e.status, std::move(e.body), std::move(e.headers));
    }
}

void HttpClient::finish(HttpRequest& request, std::string_view event, int errorCode, std::string errorMessage,
                        long status, std::vector<std::uint8_t> body, std::string responseHeaders) {
    if (request.sink_ && !body.empty() && event == HttpRequest::COMPLETED &&
        !acceptedBySink(request.sink_, reinterpret_cast<const char*>(body.data()), body.size())) {
        event = HttpRequest::FAILED;
        errorCode = HttpRequest::ERROR_WRITE;
    }
    if (request.sink_) body.clear();
    request.errorCode_ = errorCode;
    request.errorMessage_ = std::move(errorMessage);
    request.status_ = status;
    request.body_ = std::move(body);
    request.responseHeaders_ = std::move(responseHeaders);
    request.running_ = false;
    deliver(request, event);
}

void HttpClient::deliver(HttpRequest& request, std::string_view event) {
    // Held for the call: the handler may drop the last other reference to its request.
    HttpRequestPtr keep = request.shared_from_this();
    HttpRequest::Handler handler = request.handler_;
    // The final report is the last: dropping the handler also frees whatever it holds.
    if (event != HttpRequest::INPROGRESS) request.handler_ = nullptr;
    if (handler) runProtected([&] { handler(event, request); });
}

}  // namespace engine
