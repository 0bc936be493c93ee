#include "testpeer/http/HttpPeer.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/util/JsonCodec.h"
#include "engine/Gzip.h"

namespace testpeer {

namespace {

// The server library compresses text replies on its own when the client asks for gzip; under a
// type it leaves alone, a reply goes out exactly as the test set it, plain or packed once.
constexpr const char* kUncompressedType = "application/octet-stream";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

HttpPeer::Reply HttpPeer::Reply::json(const rdv::Json& reply, bool gzip) {
    Reply r;
    r.body = rdv::json::encode(reply);
    r.gzip = gzip;
    return r;
}

HttpPeer::Reply HttpPeer::Reply::error(int status) {
    Reply r;
    r.status = status;
    return r;
}

std::string HttpPeer::ReceivedRequest::field(const std::string& name) const {
    auto it = fields.find(name);
    return it == fields.end() ? "" : it->second;
}

std::string HttpPeer::ReceivedRequest::header(const std::string& name) const {
    auto it = headers.find(lowerCase(name));
    return it == headers.end() ? "" : it->second;
}

HttpPeer::HttpPeer() : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
    server_->Get(".*", handler);
    // POSTs are read as they stream in, so that a multipart body's parts keep their order, which
    // the library's own parse (a map by name) loses; a form body is parsed as the library would.
    server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        httplib::Request read = req;
        std::vector<std::string> order;
        if (req.is_multipart_form_data()) {
            auto current = read.files.end();
            reader(
                [&](const httplib::MultipartFormData& part) {
                    current = read.files.emplace(part.name, part);
                    order.push_back(part.name);
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (current != read.files.end()) current->second.content.append(data, length);
                    return true;
                });
        } else {
            reader([&](const char* data, std::size_t length) {
                read.body.append(data, length);
                return true;
            });
            if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
                httplib::detail::parse_query_text(read.body, read.params);
        }
        handle(read, res, std::move(order));
    });
    // One request per connection: an idle kept-alive connection would hold the peer's stop for the
    // server's keep-alive time-out when a client outlives the peer.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the HTTP peer cannot bind a port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The server's stop does nothing before its accept loop runs, so the peer is ready only then.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpPeer::~HttpPeer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    thread_.join();
}

std::string HttpPeer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
std::string HttpPeer::apiUrl() const { return baseUrl() + API_PATH; }
std::string HttpPeer::imageUrl(const std::string& name) const { return baseUrl() + IMAGE_PATH + name; }

void HttpPeer::setReply(const std::string& cmd, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.erase(cmd);
    replies_[cmd] = std::move(reply);
}

void HttpPeer::answerCommand(const std::string& cmd, CommandAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[cmd] = std::move(answer);
}

void HttpPeer::route(const std::string& path, Route handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(handler);
}

void HttpPeer::setPicture(const std::string& name, Reply picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    pictures_[name] = std::move(picture);
}

std::vector<std::uint8_t> HttpPeer::pngBytes(int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter on the row
        for (int x = 0; x < width; ++x) putBigEndian(raw, rgba);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

HttpPeer::Reply HttpPeer::png(int width, int height) {
    Reply r;
    const auto bytes = pngBytes(width, height);
    r.body.assign(bytes.begin(), bytes.end());
    return r;
}

HttpPeer::Reply HttpPeer::brokenPicture() {
    Reply r;
    r.body = "<html>this is not a picture</html>";
    return r;
}

void HttpPeer::observe(std::function<void(const ReceivedRequest& request)> observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

std::vector<HttpPeer::ReceivedRequest> HttpPeer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::size_t HttpPeer::receivedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

std::size_t HttpPeer::countFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(received_.begin(), received_.end(), [&](const auto& r) { return r.path == path; }));
}

std::vector<HttpPeer::ReceivedRequest> HttpPeer::receivedCommand(const std::string& cmd) const {
    std::vector<ReceivedRequest> found;
    for (auto& r : received())
        if (r.path == API_PATH && r.field("cmd") == cmd) found.push_back(r);
    return found;
}

HttpPeer::ReceivedRequest HttpPeer::record(const httplib::Request& req) {
    ReceivedRequest r;
    r.method = req.method;
    r.path = req.path;
    for (const auto& [key, value] : req.params) r.fields[key] = value;
    for (const auto& [key, part] : req.files) {
        if (part.filename.empty()) {
            r.fields[key] = part.content;
        } else {
            r.files.push_back({key, part.filename, part.content_type, part.content});
        }
    }
    for (const auto& [name, value] : req.headers) r.headers[lowerCase(name)] = value;
    return r;
}

void HttpPeer::handle(const httplib::Request& req, httplib::Response& res, std::vector<std::string> partOrder) {
    ReceivedRequest request = record(req);
    request.partOrder = std::move(partOrder);
    Reply reply = Reply::error(404);
    Route handler;
    CommandAnswer commandAnswer;
    std::function<void(const ReceivedRequest&)> observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = routes_.find(request.path); it != routes_.end()) {
            handler = it->second;
        } else if (request.path == API_PATH) {
            const std::string cmd = request.field("cmd");
            if (auto it = replies_.find(cmd); it != replies_.end()) reply = it->second;
            if (auto it = answers_.find(cmd); it != answers_.end()) commandAnswer = it->second;
        } else if (request.path.rfind(IMAGE_PATH, 0) == 0) {
            auto it = pictures_.find(request.path.substr(std::char_traits<char>::length(IMAGE_PATH)));
            if (it != pictures_.end()) reply = it->second;
        }
        received_.push_back(request);
        observer = observer_;
    }
    if (observer) observer(request);
    // Outside the lock: a handler keeps state of its own and may read the record.
    if (handler) reply = handler(request);
    if (commandAnswer) {
        if (auto answered = commandAnswer(request)) reply = std::move(*answered);
    }
    if (reply.delay.count() > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        stopping_.wait_for(lock, reply.delay, [this] { return stopped_; });
    }
    answer(reply, res);
}

void HttpPeer::answer(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    if (reply.gzip) {
        const auto packed = engine::Gzip::compress(
            {reinterpret_cast<const std::uint8_t*>(reply.body.data()), reply.body.size()});
        res.set_header("Content-Encoding", "gzip");
        res.set_content(std::string(packed.begin(), packed.end()), kUncompressedType);
    } else {
        res.set_content(reply.body, kUncompressedType);
    }
}

}  // namespace testpeer
