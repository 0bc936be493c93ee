#pragma once
// A transport that holds every request until the test answers or fails it, so that a test decides
// when a backend reply arrives.
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace uitest {

class HeldHttpClient : public engine::HttpClient {
public:
    using engine::HttpClient::HttpClient;

    // Every held request ends with status 200 and this body.
    void answerAll(const std::string& body) {
        auto held = std::move(started);
        for (auto& r : held)
            finish(*r, engine::HttpRequest::COMPLETED, 0, "", 200, std::vector<std::uint8_t>(body.begin(), body.end()),
                   "");
    }
    // Every held request fails with this transfer error (7: unreachable, 28: timed out).
    void failAll(int code = 7) {
        auto held = std::move(started);
        for (auto& r : held) finish(*r, engine::HttpRequest::FAILED, code, "no answer", 0, {}, "");
    }

    std::vector<engine::HttpRequestPtr> started;

protected:
    void beginTransfer(const engine::HttpRequestPtr& request) override { started.push_back(request); }
    void endTransfer(engine::HttpRequest&) override {}
};

}  // namespace uitest
