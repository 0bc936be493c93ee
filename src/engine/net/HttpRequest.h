#pragma once
// One HTTP transfer: what to send, and after its end what came back. Made by an HttpClient, which
// runs it and reports to its handler from the frame loop.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpClient;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    enum class Method { GET, POST };

    // The reports a handler receives: any number of "inprogress" while bytes move, then exactly one
    // final "completed" (a reply arrived, whatever its status) or "failed" (a transfer error, with
    // its code). A cancelled request reports nothing more.
    static constexpr std::string_view INPROGRESS = "inprogress";
    static constexpr std::string_view COMPLETED = "completed";
    static constexpr std::string_view FAILED = "failed";

    // Transfer error codes the callers test for.
    static constexpr int ERROR_NONE = 0;
    static constexpr int ERROR_COULDNT_CONNECT = 7;
    static constexpr int ERROR_WRITE = 23;
    static constexpr int ERROR_TIMEOUT = 28;

    using Handler = std::function<void(std::string_view event, HttpRequest& request)>;

    struct FilePart {
        std::string field;
        std::string fileName;     // the name the server is told
        std::string contentType;  // empty: the client's default
        std::string path;         // read from disk when set, else `bytes` are sent
        std::vector<std::uint8_t> bytes;
    };

    // Made through HttpClient::createRequest, which keeps the request alive while it runs.
    HttpRequest(std::weak_ptr<HttpClient*> client, std::string url, Method method, Handler handler)
        : client_(std::move(client)), url_(std::move(url)), method_(method), handler_(std::move(handler)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // ---- what to send (before start) ----
    const std::string& getUrl() const { return url_; }
    Method getMethod() const { return method_; }
    std::string_view getMethodName() const { return method_ == Method::GET ? "GET" : "POST"; }
    // Appended to the address's query, escaped.
    void addQueryValue(std::string key, std::string value) { query_.emplace_back(std::move(key), std::move(value)); }
    // A POST's form field: sent url-encoded, or as a part of the multipart body once a file is added.
    void addFormValue(std::string key, std::string value) {
        form_.emplace_back(std::move(key), std::move(value));
        order_.push_back({false, form_.size() - 1});
    }
    // Makes a POST multipart; the upload's progress comes with the "inprogress" reports.
    void addFormFile(FilePart part) {
        files_.push_back(std::move(part));
        order_.push_back({true, files_.size() - 1});
    }
    // One header as its name and value joined by a colon ("Accept-Encoding:gzip").
    void addRequestHeader(std::string line) { headers_.push_back(std::move(line)); }
    // Hands the reply's body to `sink` piece by piece as it arrives, instead of keeping it for
    // getResponseData(), so a large download is never held whole. A sink that answers false stops
    // the transfer, which then fails with ERROR_WRITE.
    using BodySink = std::function<bool(const char* data, std::size_t size)>;
    void setBodySink(BodySink sink) { sink_ = std::move(sink); }
    // Seconds of the engine's clock from start to the end of the transfer; 0 takes the client's
    // default.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double getTimeout() const { return timeout_; }

    const std::vector<std::pair<std::string, std::string>>& getQueryValues() const { return query_; }
    const std::vector<std::pair<std::string, std::string>>& getFormValues() const { return form_; }
    const std::vector<FilePart>& getFormFiles() const { return files_; }
    const std::vector<std::string>& getRequestHeaders() const { return headers_; }
    // A multipart body's parts in the order they were added, values and files mixed: an endpoint
    // may read its fields in body order (the signed upload sends its file first).
    struct PartRef {
        const std::pair<std::string, std::string>* value = nullptr;  // set for a form value
        const FilePart* file = nullptr;                              // set for a file
    };
    std::vector<PartRef> getParts() const {
        std::vector<PartRef> parts;
        parts.reserve(order_.size());
        for (const auto& [isFile, index] : order_)
            parts.push_back(isFile ? PartRef{nullptr, &files_[index]} : PartRef{&form_[index], nullptr});
        return parts;
    }

    // Hands the request to its client; a second start, or a start after the client went, does nothing.
    void start();
    // Stops the transfer and drops the handler: nothing is reported afterwards.
    void cancel();
    bool isRunning() const { return running_; }

    // ---- what came back (after the final report) ----
    int getErrorCode() const { return errorCode_; }
    const std::string& getErrorMessage() const { return errorMessage_; }
    long getResponseStatusCode() const { return status_; }
    const std::vector<std::uint8_t>& getResponseData() const { return body_; }
    std::string getResponseString() const { return {body_.begin(), body_.end()}; }
    // Every reply header line as received, the status line included, "\r\n" after each.
    const std::string& getResponseHeadersString() const { return responseHeaders_; }

    // ---- progress ----
    std::int64_t getBytesSent() const { return sent_; }
    std::int64_t getBytesToSend() const { return toSend_; }
    std::int64_t getBytesReceived() const { return received_; }
    std::int64_t getBytesToReceive() const { return toReceive_; }

private:
    // The client fills the results and delivers the reports.
    friend class HttpClient;

    // Empty once the client is gone: a request outliving it can no longer start.
    std::weak_ptr<HttpClient*> client_;
    std::string url_;
    Method method_;
    Handler handler_;
    BodySink sink_;
    std::vector<std::pair<std::string, std::string>> query_;
    std::vector<std::pair<std::string, std::string>> form_;
    std::vector<FilePart> files_;
    // Which list each part went into, in the order added: (is a file, index in its list).
    std::vector<std::pair<bool, std::size_t>> order_;
    std::vector<std::string> headers_;
    double timeout_ = 0;
    bool started_ = false;
    bool running_ = false;

    int errorCode_ = ERROR_NONE;
    std::string errorMessage_;
    long status_ = 0;
    std::vector<std::uint8_t> body_;
    std::string responseHeaders_;
    std::int64_t sent_ = 0, toSend_ = 0, received_ = 0, toReceive_ = 0;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace engine
