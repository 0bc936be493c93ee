/*
 * Drives HttpService through the engine's HttpClient to a test peer that records requests and
 * gives prepared replies. A test sends, runs frames until its callbacks or the pending count show
 * that the work is over, and then compares what the caller was told with what the peer received.
 * Cancelling, owners, timeouts, destruction of the service and the masking of secrets in the log
 * are covered too. For a failure that the real transport does not produce, a scripted client takes
 * its place.
 */
#include "core/http/HttpService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/JsonCodec.h"
#include "engine/net/HttpClient.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/NetworkWait.h"
#include "support/RefusingPort.h"
#include "testpeer/http/HttpPeer.h"

namespace {

using rdv::Json;
using testing::HasSubstr;
using testing::Not;
using testpeer::HttpPeer;

// What one request's callbacks were told.
struct Outcome {
    // Optionals tell "never called" apart from an empty body or a code of 0, which the cancelling
    // tests and the failure without a code depend on.
    std::optional<std::string> body;
    std::optional<int> code;
    std::string message;

    // The callbacks returned here and by onError keep this object's address, so an Outcome has to
    // stay in place until its request has ended or been cancelled.
    rdv::HttpService::ResultCallback onResult() {
        return [this](const std::string& b) { body = b; };
    }
    rdv::HttpService::ErrorCallback onError() {
        return [this](int c, const std::string& m) {
            code = c;
            message = m;
        };
    }
    bool done() const { return body || code; }
};

// The fixture has the same simple name as the class it tests, so the service must be written as
// rdv::HttpService in these tests.
class HttpService : public testing::Test {
protected:
    HttpService() {
        // The members are already built when this body runs, so the peer can give its address.
        // Every test starts with this default address and token.
        http.setDefaultURL(peer.apiUrl());
        http.setDefaultParameter("token", "tok-abc123");
    }

    // Callers have to assert the result, since the lines after the wait read values that exist
    // only once the condition has been met.
    bool waitUntil(const std::function<bool()>& done) { return testsupport::runFramesUntil(app, done); }
    // Until every request, cancelled ones too, has ended.
    bool waitForAll() {
        return waitUntil([&] { return http.getPendingCount() == 0; });
    }

    // The order matters: the client needs the app's director and the service needs the client.
    // Destruction runs the other way, so the service goes before the client and the client before
    // the app.
    testsupport::HeadlessApp app;
    HttpPeer peer;
    engine::HttpClient client{app.director()};
    rdv::HttpService http{client};
};

TEST_F(HttpService, PostSendsCommandParamTextAndTokenAndHandsTheReplyToTheCaller) {
    const Json info = {{"uid", 5}, {"name", "Mira"}};
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", info}}));
    const Json param = {{"uid", 5}, {"fields", {"name", "icon"}}, {"deep", {{"list", {1, {{"b", true}}}}}}};
    Outcome outcome;
    const int id = http.POST({{"cmd", "User-info"}, {"param", param}}, outcome.onResult(), outcome.onError());

    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    // Ids count from 1 in each service, and the fixture builds a new service for each test. The
    // log tests rely on this when they look for [1] and [2].
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(outcome.body);
    EXPECT_EQ(rdv::json::decode(*outcome.body)["info"], info);
    auto got = peer.receivedCommand("User-info");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].field("token"), "tok-abc123");
    EXPECT_EQ(got[0].field("param"), rdv::json::encode(param)) << "the whole table as one JSON text";
    EXPECT_EQ(got[0].header("Accept-Encoding"), "gzip");
}

TEST_F(HttpService, EachKindOfRequestGoesWhereItShouldWithTheRightParameters) {
    struct Case {
        const char* kind;
        const char* method;
        // POST and GET add the service's default parameters. The two kinds that take an address
        // send only what the caller passes.
        bool withDefaults;
    };
    const Case cases[] = {
        {"POST", "POST", true}, {"GET", "GET", true}, {"POST_URL", "POST", false}, {"GET_URL", "GET", false}};
    peer.setReply("Room-getAllRoomList", HttpPeer::Reply::json({{"ret", 0}}));
    http.setDefaultParameter("gid", 7);
    int expectedId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The gid competes with the default of 7, false has to travel as the text "false", and a
        // null parameter is left out altogether.
        const Json params = {{"cmd", "Room-getAllRoomList"}, {"gid", 9}, {"flag", false}, {"skipped", nullptr}};
        Outcome outcome;
        // Held as a string so that the comparisons below compare text and not pointers.
        const std::string kind = c.kind;
        int id = kind == "POST"  ? http.POST(params, outcome.onResult())
                 : kind == "GET" ? http.GET(params, outcome.onResult())
                 : kind == "POST_URL" ? http.POST_URL(peer.apiUrl(), params, outcome.onResult())
                                      : http.GET_URL(peer.apiUrl(), params, outcome.onResult());
        EXPECT_EQ(id, expectedId++);
        ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
        // Each round waits for its own reply before the next one starts, so the last request
        // received is the one just sent.
        auto got = peer.received().back();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.field("gid"), "9") << "the caller's value wins over a default";
        EXPECT_EQ(got.field("flag"), "false");
        EXPECT_EQ(got.fields.count("skipped"), 0u);
        EXPECT_EQ(got.fields.count("token"), c.withDefaults ? 1u : 0u);
    }
}

TEST_F(HttpService, GzipAndPlainRepliesReachTheCallerAsTheSameText) {
    const Json reply = {{"ret", 0}, {"info", {{"list", {1, 2, 3}}, {"text", "ünïcode"}}}};
    for (bool gzip : {true, false}) {
        SCOPED_TRACE(gzip ? "gzip" : "plain");
        // The peer sends the same JSON packed and unpacked, and the caller must not be able to
        // tell which way it came.
        peer.setReply("Config-broadcast", HttpPeer::Reply::json(reply, gzip));
        Outcome outcome;
        http.POST({{"cmd", "Config-broadcast"}, {"param", Json::object()}}, outcome.onResult(), outcome.onError());
        ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
        ASSERT_TRUE(outcome.body);
        EXPECT_EQ(*outcome.body, rdv::json::encode(reply));
    }
}

TEST_F(HttpService, LargeGzipReplyIsInflatedButLeftOutOfTheLog) {
    testsupport::LogCapture log;
    rdv::settings::DEBUG = 5;
    // A run of equal letters packs into a small fraction of its size, so little goes over the wire
    // while the inflated text is more than 12000 characters long.
    const std::string big(12000, 'x');
    peer.setReply("Gift-list", HttpPeer::Reply::json({{"ret", 0}, {"info", big}}, true));
    peer.setReply("Gift-small", HttpPeer::Reply::json({{"ret", 0}}, true));
    Outcome large, small;
    http.POST({{"cmd", "Gift-list"}}, large.onResult());
    http.POST({{"cmd", "Gift-small"}}, small.onResult());

    ASSERT_TRUE(waitUntil([&] { return large.done() && small.done(); }));
    EXPECT_THAT(*large.body, HasSubstr(big));
    // The small reply's line proves that responses are logged at this level, so the missing line
    // for the first request is down to its size.
    EXPECT_FALSE(log.contains("[1] response="));
    EXPECT_TRUE(log.contains(R"([2] response={"ret":0})"));
}

TEST_F(HttpService, ReplyMarkedGzipThatDoesNotInflateIsPassedOnAsReceived) {
    // Any header text that mentions gzip marks the body as gzip data.
    HttpPeer::Reply odd = HttpPeer::Reply::json({{"ret", 0}});
    // The body is plain JSON, so inflating it fails and the received text has to be handed on in
    // place of an error.
    odd.headers = {{"X-Note", "gzip disabled"}};
    peer.setReply("Odd-reply", odd);
    Outcome outcome;
    http.POST({{"cmd", "Odd-reply"}}, outcome.onResult(), outcome.onError());
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.body);
    EXPECT_EQ(*outcome.body, R"({"ret":0})");
}

TEST_F(HttpService, StatusOtherThan200ReachesTheErrorCallbackAndShowsNoNotice) {
    peer.setReply("Mail-list", HttpPeer::Reply::error(404));
    int tips = 0;
    rdv::TimeoutNotice notice;
    Outcome outcome;
    notice.onRequestStart();
    http.POST({{"cmd", "Mail-list"}}, outcome.onResult(), [&](int code, const std::string& message) {
        outcome.onError()(code, message);
        // The answer of onFailure adds 1 when a notice is due and 0 otherwise. A 404 is an answer
        // from the server and not a timeout, so nothing is added.
        tips += notice.onFailure(code);
    });

    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_FALSE(outcome.body);
    EXPECT_EQ(outcome.code, 404);
    // The transfer itself succeeded, so there is a status but no transport message, unlike the
    // refused connection in the next test.
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(tips, 0);
}

TEST_F(HttpService, UnreachableBackendFailsWithCode7) {
    testsupport::RefusingPort refusing;
    Outcome outcome;
    http.POST_URL(refusing.url(), {{"cmd", "User-info"}}, outcome.onResult(), outcome.onError());
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.code, 7);
    EXPECT_FALSE(outcome.message.empty());
}

// One object's parallel calls that all time out: the notice is shown for the first, third, ...
TEST_F(HttpService, ParallelTimedOutCallsOfOneOwnerShowTheNoticeOnceForEachPair) {
    struct Case {
        int calls;
        int tips;
    };
    HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}});
    // Far longer than the client's timeout of 0.2 set below, so no reply can arrive before the
    // calls time out.
    slow.delay = std::chrono::seconds(30);
    peer.setReply("Task-list", slow);
    client.setDefaultTimeout(0.2);

    for (const Case c : {Case{2, 1}, Case{3, 2}}) {
        SCOPED_TRACE(c.calls);
        int tips = 0;
        rdv::TimeoutNotice notice;
        std::vector<int> codes;
        // The peer's count runs on through both rounds, so the arrivals of this round are measured
        // from here.
        const size_t seen = peer.receivedCount();
        for (int i = 0; i < c.calls; ++i) {
            // The notice is told of each request before it is sent, and later of each failure, so
            // it can work across calls that overlap.
            notice.onRequestStart();
            http.POST({{"cmd", "Task-list"}}, nullptr, [&](int code, const std::string&) {
                codes.push_back(code);
                tips += notice.onFailure(code);
            });
        }
        // All the calls have to be waiting at the peer before time moves on, so that they time out
        // together.
        ASSERT_TRUE(waitUntil([&] { return peer.receivedCount() == seen + c.calls; }));
        EXPECT_TRUE(codes.empty());

        // One step of 0.25 passes the limit of 0.2 for all the calls at once.
        app.advance(0.25);
        EXPECT_EQ(codes, std::vector<int>(c.calls, 28));
        // Three failures answer yes, no, yes and give 2 tips; two failures answer yes, no and give
        // 1.
        EXPECT_EQ(tips, c.tips);
    }
}

TEST_F(HttpService, CancelledRequestCallsNothingWhileTheOtherIsAnswered) {
    peer.setReply("A", HttpPeer::Reply::json({{"ret", 0}, {"info", "a"}}));
    peer.setReply("B", HttpPeer::Reply::json({{"ret", 0}, {"info", "b"}}));
    testsupport::RefusingPort refusing;
    Outcome first, second, third;
    const int a = http.POST({{"cmd", "A"}}, first.onResult(), first.onError());
    http.POST({{"cmd", "B"}}, second.onResult(), second.onError());
    // A failing one is silenced the same way.
    const int c = http.POST_URL(refusing.url(), {}, third.onResult(), third.onError());
    // Cancelling silences the callbacks but does not stop the transfer, so the request stays in
    // the pending count until it ends.
    http.CANCEL(a);
    http.CANCEL(c);
    http.CANCEL(9999);  // not held: ignored

    // Waiting for the second reply alone could end the test too early. With every transfer
    // finished, a callback wrongly made for a cancelled request would have shown up.
    ASSERT_TRUE(waitForAll());
    EXPECT_FALSE(first.done());
    EXPECT_FALSE(third.done());
    ASSERT_TRUE(second.body);
    EXPECT_THAT(*second.body, HasSubstr(R"("info":"b")"));
    EXPECT_EQ(peer.receivedCommand("A").size(), 1u) << "the cancelled transfer still went out";
}

TEST_F(HttpService, AnOwnerCancelsAllItsOwnRequestsInOneCallAndNobodyElses) {
    peer.setReply("A", HttpPeer::Reply::json({{"ret", 0}}));
    testsupport::RefusingPort refusing;
    // An owner is known by its address alone: both numbers are 0, yet they stand for two different
    // owners.
    const int me = 0, them = 0;
    Outcome mine, mineFailing, theirs, nobodys;
    http.POST({{"cmd", "A"}}, mine.onResult(), mine.onError(), &me);
    http.POST_URL(refusing.url(), {}, mineFailing.onResult(), mineFailing.onError(), &me);
    http.GET({{"cmd", "A"}}, theirs.onResult(), theirs.onError(), &them);
    http.POST({{"cmd", "A"}}, nobodys.onResult(), nobodys.onError());
    EXPECT_EQ(http.getPendingCount(&me), 2u);
    EXPECT_EQ(http.getPendingCount(&them), 1u);

    http.cancelAllForOwner(&me);
    http.cancelAllForOwner(nullptr);  // the requests sent without an owner are nobody's to cancel
    // The owner's count drops to 0 at once, while the total keeps all four until their transfers
    // end.
    EXPECT_EQ(http.getPendingCount(&me), 0u);
    EXPECT_EQ(http.getPendingCount(), 4u) << "the transfers go on";
    ASSERT_TRUE(waitForAll());
    EXPECT_FALSE(mine.done());
    EXPECT_FALSE(mineFailing.done());
    EXPECT_TRUE(theirs.body);
    EXPECT_TRUE(nobodys.body);
}

TEST_F(HttpService, ServiceGoingAwayWithRequestsUnderWayCallsNothing) {
    HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}});
    slow.delay = std::chrono::seconds(30);
    peer.setReply("Slow", slow);
    Outcome outcome;
    // This test needs a service of its own that it can destroy while the client lives on.
    auto service = std::make_unique<rdv::HttpService>(client);
    service->setDefaultURL(peer.apiUrl());
    service->POST({{"cmd", "Slow"}}, outcome.onResult(), outcome.onError());
    // The request must have reached the peer, so that the service is destroyed with a transfer
    // really under way.
    ASSERT_TRUE(waitUntil([&] { return peer.receivedCount() == 1; }));

    service.reset();
    // Destroying the service ends its transfers in the client as well, whereas CANCEL lets them
    // run out.
    EXPECT_EQ(client.getRunningCount(), 0u);
    // Moves past the default timeout, so that a late timeout report would also have been noticed.
    app.advance(engine::HttpClient::DEFAULT_TIMEOUT + 1);
    EXPECT_FALSE(outcome.done());
}

TEST_F(HttpService, CallbackThatSendsAgainFromInsideAReplyIsServedToo) {
    peer.setReply("Ping", HttpPeer::Reply::json({{"ret", 0}}));
    Outcome again;
    int firstReplies = 0;
    // The callback adds a request while the service is still delivering the first reply, so the
    // service must stand a change to its requests at that moment. The final count of 0 shows that
    // both were released.
    http.POST({{"cmd", "Ping"}}, [&](const std::string&) {
        ++firstReplies;
        http.POST({{"cmd", "Ping"}}, again.onResult());
    });
    ASSERT_TRUE(waitUntil([&] { return again.done(); }));
    EXPECT_EQ(firstReplies, 1);
    EXPECT_EQ(http.getPendingCount(), 0u);
}

// A transport that ends requests as the test says, for outcomes the real one never produces.
class ScriptedClient : public engine::HttpClient {
public:
    using engine::HttpClient::HttpClient;
    // Requests wait here in the order they were started, because beginTransfer only stores them.
    // They end when the test calls fail, which takes the oldest, so at least one must be waiting.
    std::vector<engine::HttpRequestPtr> started;

    void fail(int code, const std::string& message) {
        // Copying the pointer keeps the request alive after its entry is erased. Erasing before
        // finish leaves the list in order should a callback start another request.
        auto request = started.front();
        started.erase(started.begin());
        finish(*request, engine::HttpRequest::FAILED, code, message, 0, {}, "");
    }

protected:
    void beginTransfer(const engine::HttpRequestPtr& request) override { started.push_back(request); }
    void endTransfer(engine::HttpRequest&) override {}
};

TEST_F(HttpService, TransferFailureWithoutACodeStillReachesTheErrorCallback) {
    ScriptedClient scripted(app.director());
    rdv::HttpService service(scripted);
    Outcome outcome;
    service.POST({{"cmd", "User-info"}}, outcome.onResult(), outcome.onError());
    // The transfer begins inside POST itself, so no frames have to run before this check or before
    // the failure.
    ASSERT_EQ(scripted.started.size(), 1u);

    scripted.fail(0, "transfer abandoned");
    // An empty optional does not equal 0, so this also proves that the error callback ran.
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.message, "transfer abandoned");
    EXPECT_EQ(service.getPendingCount(), 0u);
}

TEST_F(HttpService, RequestLineNamesIdMethodAddressAndModuleTag) {
    testsupport::LogCapture log;
    rdv::settings::DEBUG = 5;
    peer.setReply("Ping", HttpPeer::Reply::json({{"ret", 0}}));
    Outcome outcome;
    http.POST({{"mod", "Friend"}, {"act", "list"}, {"cmd", "Ping"}}, outcome.onResult());
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    // The tag joins mod and act with an underscore. In the parameters the default token comes
    // first, already masked, followed by the caller's own.
    EXPECT_TRUE(log.contains("[1][POST][" + peer.apiUrl() + "][Friend_list] {\"token\":\"******\",\"mod\":\"Friend\""));
}

TEST_F(HttpService, NoSecretReachesTheLogAtDebugLevel5) {
    testsupport::LogCapture log;
    rdv::settings::DEBUG = 5;
    // Each value is planted in at least one place that could reach the log: a parameter, a nested
    // table, a text holding JSON, the query of an address, or a reply.
    const std::vector<std::string> secrets = {"tok-abc123", "pw-s3cret", "fb-access-77", "sig-deadbeef",
                                              "reply-token-9", "nested-token-1", "query-token-2"};
    peer.setReply("Login-in", HttpPeer::Reply::json(
                                  {{"ret", 0}, {"token", "reply-token-9"}, {"info", {{"access_token", "fb-access-77"}}}}));
    Outcome login, nested, get, notFound;
    http.POST_URL(peer.apiUrl(), {{"cmd", "Login-in"}, {"password", "pw-s3cret"}, {"access_token", "fb-access-77"},
                                  {"sig", "sig-deadbeef"}},
                  login.onResult());
    // Secrets sit two levels down, inside a list, and in a parameter that is itself JSON text, so
    // masking the top-level names alone would not be enough.
    http.POST({{"cmd", "Login-in"},
               {"param", {{"user", {{"token", "nested-token-1"}, {"list", {{{"password", "pw-s3cret"}}}}}}}},
               {"text", R"({"sig":"sig-deadbeef"})"}},
              nested.onResult());
    // The secret is part of a parameter's value here, in the query of an address, and the
    // parameter's own name gives no hint of it.
    http.GET({{"cmd", "Login-in"}, {"back", peer.baseUrl() + "/?token=query-token-2&x=1"}}, get.onResult());
    // The secret is in the request's own address, which the request line prints. This call is
    // expected to end in the error callback, so that path is searched too.
    http.POST_URL(peer.baseUrl() + "/x?access_token=fb-access-77", {{"cmd", "Nope"}}, nullptr, notFound.onError());
    ASSERT_TRUE(waitUntil([&] { return login.done() && nested.done() && get.done() && notFound.done(); }));

    // The loop below would pass on an empty log, so the four requests must first have left at
    // least eight lines.
    ASSERT_GE(log.lines.size(), 8u);
    for (const auto& line : log.lines)
        for (const auto& secret : secrets) EXPECT_THAT(line, Not(HasSubstr(secret)));
    // The name stays readable and only the value is replaced, so the log still shows which
    // parameters were sent.
    EXPECT_TRUE(log.contains("\"password\":\"******\""));
    EXPECT_TRUE(log.contains("response="));
    // The peer did get them: only the log is masked.
    auto got = peer.received();
    EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const auto& r) { return r.field("password") == "pw-s3cret"; }));
}

}  // namespace
