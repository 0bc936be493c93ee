#pragma once
// The HTTP side of the local peer: the backend API (one address, dispatched on the form field
// `cmd`), picture addresses, paths answered by handlers of their own (the gateway, the login
// endpoint), and a record of every request received. It serves on 127.0.0.1 on a
// port of its own choosing, from a thread of its own; tests set what it answers and read what it
// got.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/util/Json.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testpeer {

class HttpPeer {
public:
    // What the peer answers for one command or one picture.
    struct Reply {
        std::string body;
        int status = 200;
        bool gzip = false;  // deflated, with "Content-Encoding: gzip"
        std::chrono::milliseconds delay{0};
        std::map<std::string, std::string> headers;  // added to the reply's own

        // A backend reply: the JSON text of `reply`.
        static Reply json(const rdv::Json& reply, bool gzip = false);
        static Reply error(int status);
    };

    struct UploadedFile {
        std::string field;
        std::string fileName;
        std::string contentType;
        std::string content;
    };

    struct ReceivedRequest {
        std::string method;
        std::string path;
        // Query values, url-encoded form values and multipart fields without a file name.
        std::map<std::string, std::string> fields;
        // By lower-case name.
        std::map<std::string, std::string> headers;
        std::vector<UploadedFile> files;
        // The names of a multipart body's parts, fields and files alike, in the order they came.
        std::vector<std::string> partOrder;

        std::string field(const std::string& name) const;
        std::string header(const std::string& name) const;
    };

    static constexpr const char* API_PATH = "/api";
    static constexpr const char* IMAGE_PATH = "/img/";

    // Starts serving at once.
    HttpPeer();
    // Cuts every delayed reply short and stops.
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const;
    std::string apiUrl() const;
    std::string imageUrl(const std::string& name) const;

    // The reply to a backend command; a command without one is answered with 404. It takes the
    // place of an answer set earlier with answerCommand.
    void setReply(const std::string& cmd, Reply reply);
    // A command whose answer depends on what was asked: `answer` is called on the peer's thread
    // with the request (already in the record); when it gives nothing, the command's reply set
    // earlier with setReply goes out instead.
    using CommandAnswer = std::function<std::optional<Reply>(const ReceivedRequest& request)>;
    void answerCommand(const std::string& cmd, CommandAnswer answer);
    // The picture served under `imageUrl(name)`; an unknown one is answered with 404.
    void setPicture(const std::string& name, Reply picture);

    // A path answered by `handler`, called on the peer's thread with the request (already in the
    // record); it replaces any handler of that path.
    using Route = std::function<Reply(const ReceivedRequest& request)>;
    void route(const std::string& path, Route handler);

    // A valid PNG of the given size, filled with one colour (0xRRGGBBAA).
    static std::vector<std::uint8_t> pngBytes(int width, int height, std::uint32_t rgba = 0x3366ccff);
    static Reply png(int width, int height);
    // Bytes that no picture decoder accepts.
    static Reply brokenPicture();

    // Called on the peer's thread with every request as it is recorded (the program's log).
    void observe(std::function<void(const ReceivedRequest& request)> observer);

    // Every request received so far, in arrival order.
    std::vector<ReceivedRequest> received() const;
    std::size_t receivedCount() const;
    // The requests for one path (a picture's, say), or for one backend command.
    std::size_t countFor(const std::string& path) const;
    std::vector<ReceivedRequest> receivedCommand(const std::string& cmd) const;

private:
    void handle(const httplib::Request& req, httplib::Response& res, std::vector<std::string> partOrder = {});
    ReceivedRequest record(const httplib::Request& req);
    void answer(const Reply& reply, httplib::Response& res);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Reply> replies_;
    std::map<std::string, CommandAnswer> answers_;
    std::map<std::string, Reply> pictures_;
    std::map<std::string, Route> routes_;
    std::vector<ReceivedRequest> received_;
    std::function<void(const ReceivedRequest&)> observer_;
};

}  // namespace testpeer
