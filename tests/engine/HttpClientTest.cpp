/*
 * Runs `engine::HttpClient` against servers in the same process and checks both what goes over the
 * wire and what the request reports back. Typically a test gives the peer a reply under a command
 * name, builds a request whose `cmd` field picks that reply, starts it and runs engine frames
 * until the handler has recorded an end event. It then reads the result from the request and,
 * where it matters, the peer's copy of what arrived. Handler events land in a `Reports` object,
 * which must outlive the transfer. Transport failures show in the error code, HTTP errors only in
 * the status.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/util/Json.h"
#include "support/HeadlessApp.h"
#include "support/NetworkWait.h"
#include "support/RefusingPort.h"
#include "testpeer/http/HttpPeer.h"

namespace {

using engine::HttpRequest;
using testing::HasSubstr;
using testpeer::HttpPeer;
using Method = engine::HttpRequest::Method;

// What one request's handler was told.
struct Reports {
    std::vector<std::string> events;
    // Grows in step with `events`: entry i is the bytes-sent figure at the moment of event i.
    std::vector<std::int64_t> sent;

    // The handler keeps a pointer to this object, so it must neither move nor die while the
    // request can still report.
    HttpRequest::Handler handler() {
        return [this](std::string_view event, HttpRequest& r) {
            events.emplace_back(event);
            sent.push_back(r.getBytesSent());
        };
    }
    // Progress events may come many times; anything else counts as the end, so a new kind of event
    // would also stop the waits.
    bool ended() const { return !events.empty() && events.back() != HttpRequest::INPROGRESS; }
    std::string last() const { return events.empty() ? "" : events.back(); }
};

// An HTTPS server on 127.0.0.1 whose certificate is self-signed, so no trust store vouches for it.
class SelfSignedServer {
public:
    SelfSignedServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Valid from now for 3600 seconds, so expiry cannot be what makes a client refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        // Points into the certificate, which keeps ownership: the entry is added in place and
        // `name` is not freed.
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // An issuer equal to the subject, and a signature made with the certificate's own key,
        // make it self-signed. Signing comes last because the signature covers the fields set
        // above.
        X509_set_issuer_name(cert_, name);
        X509_sign(cert_, key_, EVP_sha256());
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
        // Binding before the thread starts fixes the port, so `url()` is right once the
        // constructor returns. The wait below also makes sure the server is running by then.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SelfSignedServer() {
        // Stopping makes `listen_after_bind()` return; joining before that would wait for ever.
        // The certificate and key are released only once no thread is serving with them.
        server_->stop();
        thread_.join();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

class HttpClient : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes before the peer and before the
    // app whose director it was built with.
    testsupport::HeadlessApp app;
    HttpPeer peer;
    engine::HttpClient client{app.director()};

    bool waitUntil(const std::function<bool()>& done) { return testsupport::runFramesUntil(app, done); }
};

TEST_F(HttpClient, GetSendsEscapedQueryValuesAndHeadersAndHandsOverTheReplyWithItsHeaders) {
    peer.setReply("Room-getAllRoomList", HttpPeer::Reply::json({{"ret", 0}}));
    Reports reports;
    auto request = client.createRequest(peer.apiUrl(), Method::GET, reports.handler());
    request->addQueryValue("cmd", "Room-getAllRoomList");
    // Unescaped, the `&` would cut the value at `a b` and start a second field `c`, so the peer
    // must get it whole.
    request->addQueryValue("text", "a b&c=d/é");
    request->addRequestHeader("X-Probe:yes");
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(reports.last(), "completed");
    EXPECT_EQ(request->getErrorCode(), 0);
    EXPECT_EQ(request->getResponseStatusCode(), 200);
    EXPECT_EQ(request->getResponseString(), R"({"ret":0})");
    EXPECT_THAT(request->getResponseHeadersString(), HasSubstr("HTTP/1.1 200"));
    EXPECT_THAT(request->getResponseHeadersString(), HasSubstr("Content-Type: application/octet-stream\r\n"));

    auto got = peer.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].field("text"), "a b&c=d/é");
    EXPECT_EQ(got[0].header("X-Probe"), "yes");
}

TEST_F(HttpClient, FormPostSendsEveryFieldIntact) {
    peer.setReply("Config-broadcast", HttpPeer::Reply::json({{"ret", 0}}));
    Reports reports;
    auto request = client.createRequest(peer.apiUrl(), Method::POST, reports.handler());
    request->addFormValue("cmd", "Config-broadcast");
    // In a form body a bare `+` decodes to a space, `&` ends the field and `%` begins an escape,
    // so each has to be escaped to survive.
    request->addFormValue("param", R"({"text":"100% & more+"})");
    request->addFormValue("empty", "");
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(request->getResponseStatusCode(), 200);
    auto got = peer.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].field("param"), R"({"text":"100% & more+"})");
    // Counting keys tells a field sent with an empty value from one left out.
    EXPECT_EQ(got[0].fields.count("empty"), 1u);
    EXPECT_THAT(got[0].header("Content-Type"), HasSubstr("application/x-www-form-urlencoded"));
}

TEST_F(HttpClient, ReplyWithAnErrorStatusCompletesWithThatStatus) {
    peer.setReply("Mail-list", HttpPeer::Reply::error(503));
    Reports reports;
    auto request = client.createRequest(peer.apiUrl(), Method::POST, reports.handler());
    request->addFormValue("cmd", "Mail-list");
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(reports.last(), "completed");
    // The exchange itself worked, so the error code stays 0; a caller has to look at the status to
    // notice the 503.
    EXPECT_EQ(request->getErrorCode(), 0);
    EXPECT_EQ(request->getResponseStatusCode(), 503);
}

TEST_F(HttpClient, ABodySinkTakesTheReplyAsItArrivesAndCanStopIt) {
    std::string big(3 * 1024 * 1024 + 5, '\0');
    // `i * 7` alone repeats every 256 bytes; adding `i / 1000` shifts the pattern as it goes, so
    // lost or swapped pieces are more likely to show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 1000);
    HttpPeer::Reply reply;
    reply.body = big;
    peer.setReply("Big-file", reply);

    // Taken whole, piece by piece, and never kept by the request.
    Reports reports;
    std::string taken;
    size_t pieces = 0;
    auto request = client.createRequest(peer.apiUrl(), Method::GET, reports.handler());
    request->addQueryValue("cmd", "Big-file");
    request->setBodySink([&](const char* data, size_t size) {
        taken.append(data, size);
        ++pieces;
        return true;
    });
    request->start();
    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(reports.last(), "completed");
    EXPECT_EQ(request->getResponseStatusCode(), 200);
    // Compared as a bool, so a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(taken == big);
    EXPECT_GT(pieces, 1u);
    EXPECT_TRUE(request->getResponseData().empty());

    // A sink that refuses more stops the transfer: it fails as a write error.
    Reports refused;
    size_t kept = 0;
    auto stopped = client.createRequest(peer.apiUrl(), Method::GET, refused.handler());
    stopped->addQueryValue("cmd", "Big-file");
    stopped->setBodySink([&](const char*, size_t size) {
        // Checked before counting, so `kept` never passes 102400. With pieces of 16384 bytes, six
        // would be taken (98304) and the seventh, which would make 114688, refused.
        if (kept + size > 100 * 1024) return false;
        kept += size;
        return true;
    });
    stopped->start();
    ASSERT_TRUE(waitUntil([&] { return refused.ended(); }));
    EXPECT_EQ(refused.last(), "failed");
    EXPECT_EQ(stopped->getErrorCode(), HttpRequest::ERROR_WRITE);
    EXPECT_LE(kept, 100u * 1024);
}

TEST_F(HttpClient, GzipReplyIsHandedOverAsReceivedForTheCallerToInflate) {
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 0}, {"info", "x"}}, true));
    Reports reports;
    auto request = client.createRequest(peer.apiUrl(), Method::POST, reports.handler());
    request->addFormValue("cmd", "User-info");
    request->addRequestHeader("Accept-Encoding:gzip");
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    const auto& body = request->getResponseData();
    ASSERT_GE(body.size(), 2u);
    // The gzip signature: had the client inflated the body, it would start with `{` instead.
    EXPECT_EQ(body[0], 0x1f);
    EXPECT_EQ(body[1], 0x8b);
    EXPECT_THAT(request->getResponseHeadersString(), HasSubstr("Content-Encoding: gzip"));
    EXPECT_EQ(peer.received().at(0).header("Accept-Encoding"), "gzip");
}

TEST_F(HttpClient, RefusedConnectionFailsWithCode7) {
    testsupport::RefusingPort refusing;
    Reports reports;
    auto request = client.createRequest(refusing.url(), Method::POST, reports.handler());
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(reports.last(), "failed");
    EXPECT_EQ(request->getErrorCode(), HttpRequest::ERROR_COULDNT_CONNECT);
    EXPECT_FALSE(request->getErrorMessage().empty());
}

TEST_F(HttpClient, TimeOutRunsOnTheEngineClockAndFailsWithCode28) {
    HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}});
    // Far longer than the time-out, so the reply cannot arrive first and decide the outcome.
    slow.delay = std::chrono::seconds(30);
    peer.setReply("Slow-call", slow);
    Reports reports;
    auto request = client.createRequest(peer.apiUrl(), Method::POST, reports.handler());
    request->addFormValue("cmd", "Slow-call");
    request->setTimeout(0.2);
    request->start();
    ASSERT_TRUE(waitUntil([&] { return peer.receivedCount() == 1; }));

    app.advance(0.1);
    EXPECT_FALSE(reports.ended()) << "ended before its time-out had passed on the engine clock";
    // 0.1 + 0.15 = 0.25 seconds brings the clock past the 0.2 limit, and the failure must be
    // reported within this very call, with no further wait.
    app.advance(0.15);
    ASSERT_TRUE(reports.ended());
    EXPECT_EQ(reports.last(), "failed");
    EXPECT_EQ(request->getErrorCode(), HttpRequest::ERROR_TIMEOUT);
    EXPECT_EQ(client.getRunningCount(), 0u);
}

TEST_F(HttpClient, CancelledRequestReportsNothing) {
    // The second reply leaves the peer well after the first, so by the time it arrives the first
    // would have been reported, had it not been cancelled.
    HttpPeer::Reply first = HttpPeer::Reply::json({{"ret", 0}});
    first.delay = std::chrono::milliseconds(100);
    HttpPeer::Reply second = first;
    second.delay = std::chrono::milliseconds(300);
    peer.setReply("A", first);
    peer.setReply("B", second);
    Reports cancelled, kept;
    auto a = client.createRequest(peer.apiUrl(), Method::POST, cancelled.handler());
    a->addFormValue("cmd", "A");
    a->start();
    auto b = client.createRequest(peer.apiUrl(), Method::POST, kept.handler());
    b->addFormValue("cmd", "B");
    b->start();
    ASSERT_TRUE(waitUntil([&] { return peer.receivedCount() == 2; }));
    ASSERT_FALSE(cancelled.ended());

    a->cancel();
    // A copy, since progress events may already be in the list; what counts is that nothing is
    // added to it afterwards.
    const auto reportedBeforeCancel = cancelled.events;
    ASSERT_TRUE(waitUntil([&] { return kept.ended(); }));
    EXPECT_EQ(kept.last(), "completed");
    EXPECT_EQ(cancelled.events, reportedBeforeCancel);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(HttpClient, ClientGoingAwayStopsItsTransfersSilently) {
    HttpPeer::Reply slow = HttpPeer::Reply::json({{"ret", 0}});
    slow.delay = std::chrono::seconds(30);
    peer.setReply("Slow-call", slow);
    Reports reports;
    // A client of its own, so it can be destroyed in mid-transfer while the fixture's app keeps
    // running frames.
    auto owned = std::make_unique<engine::HttpClient>(app.director());
    auto request = owned->createRequest(peer.apiUrl(), Method::POST, reports.handler());
    request->addFormValue("cmd", "Slow-call");
    request->start();
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return peer.receivedCount() == 1; }));

    const auto reportedBefore = reports.events;
    owned.reset();
    // Gives anything still queued for the request a chance to show itself.
    app.runFrames(2);
    EXPECT_EQ(reports.events, reportedBefore);
    EXPECT_FALSE(reports.ended());
    EXPECT_FALSE(request->isRunning());
    request->start();  // a request outliving its client cannot run
    EXPECT_FALSE(request->isRunning());
}

TEST_F(HttpClient, MultipartUploadSendsFieldsAndFilesAndReportsItsProgress) {
    peer.setReply("Upload-icon", HttpPeer::Reply::json({{"ret", 0}}));
    std::vector<std::uint8_t> picture(200 * 1024);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7);
    const std::string photo = app.home().file("photo.jpg");
    ASSERT_TRUE(app.files().writeStringToFile("jpeg bytes from disk", photo));
    Reports reports;
    auto request = client.createRequest(peer.apiUrl(), Method::POST, reports.handler());
    request->addFormValue("cmd", "Upload-icon");
    // The two files cover both sources: this one carries its bytes in memory with an empty path,
    // the next names a file on disk and has no bytes.
    request->addFormFile({"icon", "head.png", "image/png", "", picture});
    request->addFormFile({"photo", "feedback.jpg", "", photo, {}});
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(reports.last(), "completed");
    ASSERT_GE(reports.events.size(), 2u);
    EXPECT_EQ(reports.events.front(), "inprogress");
    // The total covers the whole multipart body, with its boundaries, part headers and other
    // parts, so it exceeds the 204800 bytes of the picture.
    EXPECT_GT(request->getBytesToSend(), static_cast<std::int64_t>(picture.size()));
    EXPECT_EQ(request->getBytesSent(), request->getBytesToSend());
    // Progress may repeat a figure but must not go back.
    EXPECT_TRUE(std::is_sorted(reports.sent.begin(), reports.sent.end()));

    auto got = peer.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].field("cmd"), "Upload-icon");
    ASSERT_EQ(got[0].files.size(), 2u);
    // Picked by field name, so the order of the parts does not matter.
    const auto& icon = got[0].files[0].field == "icon" ? got[0].files[0] : got[0].files[1];
    const auto& fromDisk = got[0].files[0].field == "icon" ? got[0].files[1] : got[0].files[0];
    EXPECT_EQ(icon.fileName, "head.png");
    EXPECT_EQ(icon.contentType, "image/png");
    EXPECT_EQ(icon.content, std::string(picture.begin(), picture.end()));
    EXPECT_EQ(fromDisk.field, "photo");
    EXPECT_EQ(fromDisk.fileName, "feedback.jpg") << "the name given, not the file's own";
    EXPECT_EQ(fromDisk.content, "jpeg bytes from disk");
}

TEST_F(HttpClient, SelfSignedCertificateIsRefused) {
    SelfSignedServer server;
    Reports reports;
    auto request = client.createRequest(server.url(), Method::GET, reports.handler());
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(reports.last(), "failed");
    EXPECT_EQ(request->getErrorCode(), 60);  // the peer's certificate could not be verified
    // The connection fails before any HTTP exchange, so the server's text must not show up here.
    EXPECT_TRUE(request->getResponseData().empty());
}

TEST_F(HttpClient, AddressesOtherThanHttpAndHttpsAreRefused) {
    Reports reports;
    auto request = client.createRequest("file:///etc/hostname", Method::GET, reports.handler());
    request->start();

    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }));
    EXPECT_EQ(reports.last(), "failed");
    EXPECT_EQ(request->getErrorCode(), 1);  // unsupported protocol
    EXPECT_TRUE(request->getResponseData().empty());
}

}  // namespace
