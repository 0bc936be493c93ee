#pragma once
// The local peer's picture upload endpoint (the "/upload" address that the gateway and the login
// reply hand out). It reads the multipart form in body order and takes it only as the client must
// send it: the parts "upload" (the file), "uid", "time", "sig" and "type" in that order, the type
// 1 (avatar) or 2 (feedback photo), the time within a few minutes of its clock, and the signature
// made with the key it shares with the client. A stored picture is then served under the peer's
// picture addresses, by the `url` it answers. Tests script the answer: a refusal, `ret` as a text,
// an error status that still carries a JSON success, or an HTML error page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class UploadPeer {
public:
    static constexpr const char* UPLOAD_PATH = "/upload";
    // `ret` of a form that breaks the rules above (and of a scripted refusal).
    static constexpr int BAD_FORM = 3;
    static constexpr long long TIME_WINDOW_SECONDS = 300;

    enum class Answer {
        Store,            // {"ret": 0, "url": ...}
        Refuse,           // {"ret": 3}
        StoreRetAsText,   // {"ret": "0", "url": ...}
        StoreWithStatus,  // the stored picture's JSON under status 500
        HtmlPage,         // status 502 with an HTML page
    };

    // A form the endpoint read, with the verdict it gave.
    struct Upload {
        std::vector<std::string> partOrder;
        std::string uid, time, sig, type;
        std::string fileName, contentType, content;
        bool accepted = false;
        std::string why;  // empty when accepted
        std::string url;  // given to an accepted one
    };

    UploadPeer(HttpPeer& http, std::string key);
    ~UploadPeer();
    UploadPeer(const UploadPeer&) = delete;
    UploadPeer& operator=(const UploadPeer&) = delete;

    std::string uploadUrl() const;
    // How the following good forms are answered (a bad form is always refused).
    void setAnswer(Answer answer);
    // The clock the time is checked against, in seconds since the epoch; the wall clock by default.
    void setClock(std::function<long long()> now);
    std::vector<Upload> uploads() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testpeer
