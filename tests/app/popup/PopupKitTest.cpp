// The helpers every popup shares: texts, tips, and backend calls owned by their caller, behind the
// busy spinner, with the time-out tip.
#include "app/popup/PopupKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/support/HeldHttpClient.h"
#include "app/support/UiKitFixture.h"
#include "core/Poker.h"

using namespace rdv;
using uitest::HeldHttpClient;
using uitest::UiKitFixture;

namespace {

// One scene with a backend whose answers the test releases by hand, so the state between a request
// and its end can be checked. The callbacks of busy() record into replies and failures.
struct Kit {
    UiKitFixture f;
    // Built from the director of f, so f has to stay declared before it.
    HeldHttpClient transport{f.app.director()};
    HttpService* http;
    TimeoutNotice notice;
    // Its address identifies the caller; the value is not used.
    const int owner = 0;
    std::vector<Json> replies;
    std::vector<int> failures;

    Kit() {
        f.runScene();
        // The service is global, and replacing it here makes the requests of PopupKit go through
        // the held transport.
        poker().HttpService = std::make_unique<HttpService>(transport);
        http = poker().HttpService.get();
    }
    // The service works on transport, a member of this struct, so it has to go before the members
    // are destroyed.
    ~Kit() { poker().HttpService.reset(); }

    int busy(bool timeoutTip = true) {
        return PopupKit::busyRequest(&owner, notice,
                                     {.params = {{"cmd", "User-info"}, {"param", {{"other_uid", 5}}}},
                                      .onReply = [this](const Json& reply) { replies.push_back(reply); },
                                      .onFailure = [this](int code) { failures.push_back(code); },
                                      .timeoutTip = timeoutTip});
    }
    bool spinner() const { return f.ui->Loading->isVisible(); }
    // The tip on screen comes first, then the waiting ones, so the result is the order in which
    // they were shown.
    std::vector<std::string> tips() const {
        std::vector<std::string> all;
        if (f.tips->current()) all.push_back(f.tips->current()->text);
        for (const auto& t : f.tips->getQueue()) all.push_back(t.text);
        return all;
    }
};

std::string lang(const char* section, const char* key) { return poker().LangUtil->getText(section, key); }

}  // namespace

TEST(PopupKit, TextsOfTheLanguageTableAndTips) {
    UiKitFixture f;
    f.runScene();
    EXPECT_EQ(PopupKit::text("COMMON", "OK"), lang("COMMON", "OK"));
    EXPECT_FALSE(PopupKit::text("COMMON", "OK").empty());
    // An unknown key or section yields an empty string rather than an error.
    EXPECT_EQ(PopupKit::text("COMMON", "NO_SUCH_KEY"), "");
    EXPECT_EQ(PopupKit::text("NO_SUCH_SECTION", "OK"), "");

    // With two arguments the text is looked up in the language table; with one it is shown as
    // given. The first tip takes the screen and the second waits in the queue.
    PopupKit::showTip("SPEAKER", "NO_LABA");
    PopupKit::showTip("a text of the server's");
    ASSERT_TRUE(f.tips->current());
    EXPECT_EQ(f.tips->current()->text, lang("SPEAKER", "NO_LABA"));
    ASSERT_EQ(f.tips->getQueue().size(), 1u);
    EXPECT_EQ(f.tips->getQueue().front().text, "a text of the server's");
}

TEST(PopupKit, ABusyRequestHoldsTheSpinnerUntilItEndsAndHandsOverWhatCame) {
    struct Case {
        const char* what;
        std::optional<std::string> body;  // none: the transfer fails with `code`
        int code;
        bool timeoutTip;
        size_t replies;
        std::vector<int> failures;
        bool timeoutTipShown;
    };
    // A refusal with ret -2 still reaches onReply, because the body decodes. An undecodable body
    // reaches neither callback. Codes 7 and 28 bring the time-out tip and code 6 does not, though
    // onFailure gets the code in all three cases.
    const Case cases[] = {
        {"a reply", R"({"ret":0,"info":{"uid":5}})", 0, true, 1, {}, false},
        {"a refusal is a reply too", R"({"ret":-2})", 0, true, 1, {}, false},
        {"a body that does not decode is dropped", "<html>", 0, true, 0, {}, false},
        {"unreachable", std::nullopt, 7, true, 0, {7}, true},
        {"timed out", std::nullopt, 28, true, 0, {28}, true},
        {"another transfer error", std::nullopt, 6, true, 0, {6}, false},
        {"a time-out of a call that keeps quiet", std::nullopt, 28, false, 0, {28}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh kit per case, since tips and the notice would carry over from the case before.
        Kit k;
        EXPECT_GT(k.busy(c.timeoutTip), 0);
        EXPECT_TRUE(k.spinner());
        EXPECT_EQ(k.http->getPendingCount(&k.owner), 1u);
        if (c.body) {
            k.transport.answerAll(*c.body);
        } else {
            k.transport.failAll(c.code);
        }
        EXPECT_FALSE(k.spinner());
        // Fatal on a mismatch, because replies[0] is read next.
        ASSERT_EQ(k.replies.size(), c.replies);
        if (c.replies) {
            EXPECT_EQ(k.replies[0], Json::parse(*c.body));
        }
        EXPECT_EQ(k.failures, c.failures);
        EXPECT_EQ(k.tips(), c.timeoutTipShown ? std::vector<std::string>{lang("HTTP", "TIMEOUT")}
                                              : std::vector<std::string>{});
    }
}

TEST(PopupKit, OneOwnersParallelTimeOutsTellOnceAndANewRequestStartsTheCountAgain) {
    Kit k;
    k.busy();
    k.busy();
    // Both requests fail, and both failures are reported to the caller, but they share one notice
    // and so give one tip.
    k.transport.failAll(28);
    EXPECT_EQ(k.failures, (std::vector<int>{28, 28}));
    EXPECT_EQ(k.tips().size(), 1u);
    // Starting another request re-arms the notice: the failure with code 7 adds a second tip to
    // the first.
    k.busy();
    k.transport.failAll(7);
    EXPECT_EQ(k.tips().size(), 2u);
}

TEST(PopupKit, CancellingTheOwnersRequestsTakesTheSpinnerAwayAndCallsNothing) {
    Kit k;
    k.busy();
    k.http->cancelAllForOwner(&k.owner);
    EXPECT_FALSE(k.spinner());
    // An answer arriving after the cancel must not reach the callback, whose owner may be gone by
    // then.
    k.transport.answerAll(R"({"ret":0})");
    EXPECT_TRUE(k.replies.empty());
    EXPECT_TRUE(k.f.errors.empty());
}

TEST(PopupKit, AReplyThatAsksAgainKeepsTheSpinnerForTheNextRequest) {
    Kit k;
    int secondReplies = 0;
    PopupKit::busyRequest(&k.owner, k.notice,
                          {.params = {{"cmd", "First"}}, .onReply = [&](const Json&) {
                               // Started from inside the first reply's callback. If the end of the
                               // first request simply hid the spinner afterwards, the second would
                               // run without one.
                               PopupKit::busyRequest(&k.owner, k.notice,
                                                     {.params = {{"cmd", "Second"}},
                                                      .onReply = [&](const Json&) { ++secondReplies; }});
                           }});
    k.transport.answerAll(R"({"ret":0})");
    EXPECT_TRUE(k.spinner()) << "the second request is under way";
    // The first answerAll released the first request only; the one made during it needs its own
    // answer.
    k.transport.answerAll(R"({"ret":0})");
    EXPECT_FALSE(k.spinner());
    EXPECT_EQ(secondReplies, 1);
}

TEST(PopupKit, WithoutTheBackendServiceNothingIsSent) {
    UiKitFixture f;
    f.runScene();
    // No Kit here: the bare fixture leaves the backend service unset.
    TimeoutNotice notice;
    int owner = 0;
    EXPECT_EQ(PopupKit::request(&owner, {{"cmd", "User-info"}}, [](const Json&) {}), 0);
    // Returns 0, where a request under way has an id above 0, and must not raise the spinner,
    // since no reply would come to take it down.
    EXPECT_EQ(PopupKit::busyRequest(&owner, notice, {.params = {{"cmd", "User-info"}}}), 0);
    EXPECT_FALSE(f.ui->Loading->isVisible());
}
