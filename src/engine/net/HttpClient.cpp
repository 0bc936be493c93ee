#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"

namespace engine {

namespace {

// curl's global state is set up with the first client and torn down with the last, so a run that
// makes and drops clients (every test case) leaves nothing behind.
int g_clients = 0;

CURLM* multiOf(void* multi) { return static_cast<CURLM*>(multi); }

std::string escaped(CURL* easy, const std::string& text) {
    char* out = curl_easy_escape(easy, text.c_str(), static_cast<int>(text.size()));
    std::string result = out ? out : "";
    curl_free(out);
    return result;
}

std::string joinedPairs(CURL* easy, const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) text += '&';
        text += escaped(easy, key);
        text += '=';
        text += escaped(easy, value);
    }
    return text;
}

}  // namespace

struct HttpClient::Transfer {
    HttpRequestPtr request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    double deadline = 0;
    bool progressChanged = false;
    bool ended = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto& body = static_cast<Transfer*>(self)->request->body_;
        body.insert(body.end(), data, data + size * count);
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        static_cast<Transfer*>(self)->request->responseHeaders_.append(data, size * count);
        return size * count;
    }

    static int onProgress(void* self, curl_off_t toReceive, curl_off_t received, curl_off_t toSend,
                          curl_off_t sent) {
        auto* transfer = static_cast<Transfer*>(self);
        HttpRequest& r = *transfer->request;
        if (r.received_ != received || r.toReceive_ != toReceive || r.sent_ != sent || r.toSend_ != toSend) {
            r.received_ = received;
            r.toReceive_ = toReceive;
            r.sent_ = sent;
            r.toSend_ = toSend;
            transfer->progressChanged = true;
        }
        return 0;
    }
};

HttpClient::HttpClient(Director& director)
    : director_(&director), clock_(director.getClockShared()), self_(std::make_shared<HttpClient*>(this)) {
    if (g_clients++ == 0) curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    director.addFramePoller(this, [this] { poll(); });
}

HttpClient::~HttpClient() {
    // A director that was torn down first has dropped its pollers already.
    if (Director::peekInstance() == director_) director_->removeFramePoller(this);
    self_.reset();
    while (!transfers_.empty()) {
        HttpRequestPtr request = transfers_.begin()->second->request;
        removeTransfer(*request);
        request->running_ = false;
        request->handler_ = nullptr;
    }
    curl_multi_cleanup(multiOf(multi_));
    if (--g_clients == 0) curl_global_cleanup();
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
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = transfer->easy = curl_easy_init();
    HttpRequest& r = *request;

    std::string url = r.url_;
    if (!r.query_.empty()) url += (url.find('?') == std::string::npos ? '?' : '&') + joinedPairs(easy, r.query_);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    for (const auto& line : r.headers_) transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (r.method_ == HttpRequest::Method::POST) {
        if (r.files_.empty()) {
            const std::string fields = joinedPairs(easy, r.form_);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(fields.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, fields.c_str());
        } else {
            transfer->mime = curl_mime_init(easy);
            for (const auto& ref : r.getParts()) {
                curl_mimepart* part = curl_mime_addpart(transfer->mime);
                if (ref.value) {
                    curl_mime_name(part, ref.value->first.c_str());
                    curl_mime_data(part, ref.value->second.data(), ref.value->second.size());
                    continue;
                }
                const auto& file = *ref.file;
                curl_mime_name(part, file.field.c_str());
                if (!file.path.empty()) {
                    curl_mime_filedata(part, file.path.c_str());
                } else {
                    curl_mime_data(part, reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
                }
                // Set after the data: filedata names the part after the file on disk.
                curl_mime_filename(part, file.fileName.c_str());
                if (!file.contentType.empty()) curl_mime_type(part, file.contentType.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
        }
    }

    transfer->deadline = clock_->now() + (r.timeout_ > 0 ? r.timeout_ : defaultTimeout_);
    curl_multi_add_handle(multiOf(multi_), easy);
    transfers_[request.get()] = std::move(transfer);
}

void HttpClient::endTransfer(HttpRequest& request) { removeTransfer(request); }

void HttpClient::removeTransfer(HttpRequest& request) {
    auto it = transfers_.find(&request);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multiOf(multi_), it->second->easy);
    transfers_.erase(it);
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multiOf(multi_), &stillRunning);

    struct Ended {
        HttpRequestPtr request;
        int code;
        std::string message;
        long status;
    };
    std::vector<Ended> ended;
    auto endWith = [&](Transfer& transfer, CURLcode code, std::string message) {
        transfer.ended = true;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK && message.empty()) message = curl_easy_strerror(code);
        ended.push_back({transfer.request, static_cast<int>(code), std::move(message), status});
    };

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
        endWith(*transfer, msg->data.result, transfer->errorBuffer);
    }

    const double now = clock_->now();
    std::vector<HttpRequestPtr> progressed;
    for (auto& [key, transfer] : transfers_) {
        if (!transfer->ended && now >= transfer->deadline) endWith(*transfer, CURLE_OPERATION_TIMEDOUT, "");
        // Also for a transfer that ended in this frame: a short upload moves all its bytes within
        // one frame, and its caller still sees them go.
        if (transfer->progressChanged) {
            transfer->progressChanged = false;
            progressed.push_back(transfer->request);
        }
    }
    for (auto& e : ended) removeTransfer(*e.request);

    // Handlers may start, cancel or drop other requests; each report checks that its request is
    // still waiting for it.
    for (auto& request : progressed)
        if (request->running_) deliver(*request, HttpRequest::INPROGRESS);
    for (auto& e : ended) {
        if (!e.request->running_) continue;
        e.request->errorMessage_ = std::move(e.message);
        e.request->errorCode_ = e.code;
        e.request->status_ = e.status;
        e.request->running_ = false;
        deliver(*e.request, e.code == 0 ? HttpRequest::COMPLETED : HttpRequest::FAILED);
    }
}

void HttpClient::finish(HttpRequest& request, std::string_view event, int errorCode, std::string errorMessage,
                        long status, std::vector<std::uint8_t> body, std::string responseHeaders) {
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
