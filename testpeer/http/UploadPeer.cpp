/*
 * Receives picture uploads on the HTTP peer, judges each form, records it with the verdict and,
 * when it is good, publishes the bytes and gives the scripted answer. The route handler and the
 * functions a test calls share one state object, whose mutex guards the answer, the clock and the
 * list of uploads. The HTTP peer is held by plain pointer, so it must still exist when the upload
 * address is asked for.
 */
#include "testpeer/http/UploadPeer.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "engine/Md5.h"

namespace testpeer {

struct UploadPeer::State {
    HttpPeer* http = nullptr;
    std::string key;
    mutable std::mutex mutex;
    Answer answer = Answer::Store;
    std::function<long long()> now = [] {
        using namespace std::chrono;
        return static_cast<long long>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
    std::vector<Upload> uploads;

    // Why the form is not one the client may send; empty when it is.
    std::string check(const Upload& u, long long clock) const {
        // Compared as a whole list, so a missing, repeated or extra part is refused here as well
        // as a swapped one.
        const std::vector<std::string> order = {"upload", "uid", "time", "sig", "type"};
        if (u.partOrder != order) return "parts out of order";
        if (u.fileName.empty()) return "no file";
        if (u.type != "1" && u.type != "2") return "unknown type";
        if (u.uid.empty()) return "no uid";
        char* end = nullptr;
        const long long time = std::strtoll(u.time.c_str(), &end, 10);
        // Empty text needs its own test, because strtoll then leaves end on the terminator just as
        // it does after a full number. For "12x" end stops at the x.
        if (u.time.empty() || *end != '\0') return "time is not a number";
        // The limit itself passes: with the clock at 1000, a time of 1300 is good and 1301 is
        // refused.
        if (std::llabs(time - clock) > TIME_WINDOW_SECONDS) return "time too far from now";
        // The key follows the time with no separator: uid 7 at time 1000 signs "7|1000" and then
        // the key.
        if (u.sig != engine::Md5::fromText(u.uid + "|" + u.time + key)) return "bad signature";
        return "";
    }

    HttpPeer::Reply handle(const HttpPeer::ReceivedRequest& request) {
        Upload u;
        u.partOrder = request.partOrder;
        u.uid = request.field("uid");
        u.time = request.field("time");
        u.sig = request.field("sig");
        u.type = request.field("type");
        for (const auto& file : request.files) {
            if (file.field != "upload") continue;
            u.fileName = file.fileName;
            u.contentType = file.contentType;
            u.content = file.content;
        }
        std::function<long long()> clock;
        Answer scripted;
        {
            // Both are copied out so that the clock runs unlocked; the mutex is not recursive, and
            // a clock that called setAnswer or uploads would otherwise deadlock.
            std::lock_guard<std::mutex> lock(mutex);
            clock = now;
            scripted = answer;
        }
        u.why = check(u, clock());
        // A bad form keeps its own reason even while Refuse is set.
        if (u.why.empty() && scripted == Answer::Refuse) u.why = "refused by the test";
        u.accepted = u.why.empty();
        if (u.accepted) {
            std::lock_guard<std::mutex> lock(mutex);
            // Refused forms count too: after one of them, an accepted avatar gets avatar/2.jpg.
            u.url = (u.type == "1" ? "avatar/" : "feedback/") + std::to_string(uploads.size() + 1) + ".jpg";
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            uploads.push_back(u);
        }
        if (!u.accepted) return HttpPeer::Reply::json({{"ret", BAD_FORM}, {"msg", u.why}});
        HttpPeer::Reply stored;
        stored.body = u.content;
        // Published before the answer is chosen, so the picture is stored even when the client is
        // told 500 or 502.
        http->setPicture(u.url, stored);
        switch (scripted) {
            case Answer::StoreRetAsText:
                return HttpPeer::Reply::json({{"ret", "0"}, {"url", u.url}});
            case Answer::StoreWithStatus: {
                auto reply = HttpPeer::Reply::json({{"ret", 0}, {"url", u.url}});
                reply.status = 500;
                return reply;
            }
            case Answer::HtmlPage: {
                HttpPeer::Reply page;
                page.status = 502;
                page.body = "<html><body><h1>502 Bad Gateway</h1></body></html>";
                return page;
            }
            default:
                return HttpPeer::Reply::json({{"ret", 0}, {"url", u.url}});
        }
    }
};

UploadPeer::UploadPeer(HttpPeer& http, std::string key) : state_(std::make_shared<State>()) {
    state_->http = &http;
    state_->key = std::move(key);
    // The handler owns a share of the state, so the route, which the destructor does not remove,
    // can still use it after this object is gone.
    std::shared_ptr<State> state = state_;
    http.route(UPLOAD_PATH, [state](const HttpPeer::ReceivedRequest& request) { return state->handle(request); });
}

UploadPeer::~UploadPeer() = default;

std::string UploadPeer::uploadUrl() const { return state_->http->baseUrl() + UPLOAD_PATH; }

void UploadPeer::setAnswer(Answer answer) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->answer = answer;
}

void UploadPeer::setClock(std::function<long long()> now) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->now = std::move(now);
}

std::vector<UploadPeer::Upload> UploadPeer::uploads() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->uploads;
}

}  // namespace testpeer
