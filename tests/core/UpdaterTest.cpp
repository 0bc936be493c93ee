#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AppHooks.h"
#include "core/util/JsonCodec.h"
#include "core/utils/Updater.h"
#include "engine/Md5.h"
#include "engine/net/HttpClient.h"
#include "support/HeadlessApp.h"
#include "support/InstalledArchiveLoader.h"
#include "support/NetworkWait.h"
#include "support/RefusingPort.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/UpdateFilesPeer.h"

using namespace rdv;
using testpeer::HttpPeer;
using testpeer::UpdateFilesPeer;
using testsupport::InstalledArchiveLoader;
namespace fs = std::filesystem;

namespace {

const std::string MINE = std::string("game") + Updater::PROCESSOR_MARK + ".zip";
const std::string OTHERS = std::string("game") + (std::string(Updater::PROCESSOR_MARK) == "32" ? "64" : "32") + ".zip";

struct ManifestUpdate : ::testing::Test {
    testsupport::HeadlessApp app;
    HttpPeer http;
    UpdateFilesPeer server{http};
    InstalledArchiveLoader archives;
    std::string packaged = app.home().path() + "/package/";
    std::string installed = app.files().getWritablePath() + Updater::INSTALLED_FOLDER + "/";
    std::string staging = app.files().getWritablePath() + Updater::STAGING_FOLDER + "/";
    std::vector<std::string> scenesEntered;
    std::vector<Updater::Report> reports;
    bool onWifi = true;
    bool reachable = true;
    std::unique_ptr<Updater> updater;

    ManifestUpdate() {
        app.runScene();
        Updater::resetPrepared();
        AppHooks::enterScene = [this](const std::string& name) { scenesEntered.push_back(name); };
        updater = makeUpdater();
    }
    ~ManifestUpdate() override {
        updater.reset();
        AppHooks::reset();
        Updater::resetPrepared();
    }

    std::unique_ptr<Updater> makeUpdater(engine::HttpClient* client = nullptr) {
        return std::make_unique<Updater>(Updater::Platform{.isInternetReachable = [this] { return reachable; },
                                                           .isWifi = [this] { return onWifi; },
                                                           .packagedFolder = packaged,
                                                           .client = client});
    }
    static void write(const std::string& path, const std::string& content) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static Json manifest(const std::string& engine, const std::string& game, Json assets,
                         Json packages = Json::array({"game"})) {
        return {{"EngineVersion", engine}, {"GameVersion", game}, {"asserts", assets}, {"packages", packages}};
    }
    void init() {
        updater->init("app.scenes.LoginScene", server.headUrl(), [this](const Updater::Report& r) { reports.push_back(r); });
    }
    // The first call of the run, which prepares and enters the scene again on the next frame.
    void prepare() {
        init();
        app.runFrames(1);
    }
    bool reported(Updater::Code code) const {
        for (const auto& r : reports)
            if (r.code == code) return true;
        return false;
    }
    // A check of the server, up to its end (anything but a progress report).
    bool check() {
        reports.clear();
        init();
        return testsupport::runFramesUntil(app, [&] {
            return !reports.empty() && reports.back().code != Updater::PROGRESS && reports.back().code != Updater::NOT_WIFI;
        });
    }
};

}  // namespace

TEST_F(ManifestUpdate, TheFirstCallDropsTheInstalledFolderWhenTheStoreBroughtNewerFiles) {
    write(packaged + MINE, InstalledArchiveLoader::zip("packaged"));
    write(installed + MINE, InstalledArchiveLoader::zip("downloaded"));
    struct Case {
        const char* what;
        Json installedManifest;
        bool dropped;
    };
    const Case cases[] = {
        {"older resources installed", manifest("1.0.0", "1.0.1", Json::object()), true},
        {"an older engine installed", manifest("0.9.0", "1.0.5", Json::object()), true},
        {"newer resources installed", manifest("1.0.0", "1.0.10", Json::object()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Updater::resetPrepared();
        scenesEntered.clear();
        write(packaged + "version.json", json::encode(manifest("1.0.0", "1.0.2", Json::object())));
        write(installed + "version.json", json::encode(c.installedManifest));
        write(installed + MINE, InstalledArchiveLoader::zip("downloaded"));
        const std::size_t loadedBefore = archives.loaded().size();

        prepare();
        EXPECT_TRUE(Updater::isPrepared());
        EXPECT_EQ(fs::exists(installed), !c.dropped);
        EXPECT_EQ(app.files().getSearchPaths(), (std::vector<std::string>{installed, packaged}));
        ASSERT_EQ(archives.loaded().size(), loadedBefore + 1);
        EXPECT_EQ(archives.loaded().back(), (c.dropped ? packaged : installed) + MINE);
        EXPECT_EQ(scenesEntered, std::vector<std::string>{"app.scenes.LoginScene"});
    }
}

TEST_F(ManifestUpdate, OnWifiItDownloadsTheDifferenceAndInstallsItWhole) {
    const std::string a = "same everywhere", b1 = "b before", b2 = "b after", c = "new file", d = "downloaded once";
    const std::string mine = InstalledArchiveLoader::zip("new modules"), others = InstalledArchiveLoader::zip("other");
    // What the app runs on: packaged a, b1 and d; d was downloaded once and is installed; e is
    // installed but damaged since.
    write(packaged + "version.json",
          json::encode(manifest("1.0.0", "1.0.1", UpdateFilesPeer::assetsOf({{"a.png", a}, {"img/b.png", b1}}))));
    write(installed + "version.json",
          json::encode(manifest("1.0.0", "1.0.1",
                                UpdateFilesPeer::assetsOf({{"a.png", a}, {"img/b.png", b1}, {"d.png", d}, {"e.png", "e"}}))));
    write(installed + "d.png", d);
    write(installed + "e.png", "damaged");
    write(packaged + "a.png", a);
    prepare();

    const Json assets = UpdateFilesPeer::assetsOf(
        {{"a.png", a}, {"img/b.png", b2}, {"new/c.png", c}, {"d.png", d}, {"e.png", "e"}, {MINE, mine}, {OTHERS, others}});
    server.setManifest(manifest("1.0.0", "1.0.2", assets));
    for (const auto& [name, content] :
         std::vector<std::pair<std::string, std::string>>{{"img/b.png", b2}, {"new/c.png", c}, {"e.png", "e"}, {MINE, mine}})
        server.setAsset(name, content);

    ASSERT_TRUE(check());
    EXPECT_EQ(reports.back().code, Updater::DONE);
    EXPECT_FALSE(Updater::isPrepared());
    EXPECT_EQ(reports.front().code, Updater::PROGRESS);
    const std::int64_t total = b2.size() + c.size() + 1 + mine.size();
    EXPECT_EQ(reports.front().total, total);
    EXPECT_EQ(updater->receivedBytes(), total);
    // Unchanged files are fetched from nowhere; the other processor's archive is never fetched.
    for (const char* never : {"a.png", "d.png"}) EXPECT_EQ(server.requestsForAsset(never), 0u) << never;
    EXPECT_EQ(server.requestsForAsset(OTHERS), 0u);
    EXPECT_EQ(server.requestsForAsset("e.png"), 1u);
    // The staged folder became the installed one.
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(read(installed + "img/b.png"), b2);
    EXPECT_EQ(read(installed + "new/c.png"), c);
    EXPECT_EQ(read(installed + "d.png"), d);
    EXPECT_EQ(read(installed + "e.png"), "e");
    EXPECT_FALSE(fs::exists(installed + "a.png"));
    EXPECT_FALSE(fs::exists(installed + OTHERS));
    EXPECT_EQ(json::decode(read(installed + "version.json"))["GameVersion"], "1.0.2");
    EXPECT_EQ(archives.loaded().back(), installed + MINE);

    // The next check finds nothing newer.
    prepare();
    ASSERT_TRUE(check());
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.back().code, Updater::DONE);
}

TEST_F(ManifestUpdate, OffWifiItAsksFirstAndDownloadsWhenTold) {
    write(packaged + "version.json", json::encode(manifest("1.0.0", "1.0.1", Json::object())));
    prepare();
    server.setManifest(manifest("1.0.0", "1.0.2", UpdateFilesPeer::assetsOf({{"x.png", "twelve bytes"}})));
    server.setAsset("x.png", "twelve bytes");
    onWifi = false;

    reports.clear();
    init();
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return !reports.empty(); }));
    app.runFrames(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, Updater::NOT_WIFI);
    EXPECT_EQ(reports[0].total, 12);
    EXPECT_EQ(server.requestsForAsset("x.png"), 0u);

    auto start = reports[0].start;
    start();
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return reports.back().code == Updater::DONE; }));
    EXPECT_EQ(read(installed + "x.png"), "twelve bytes");
}

TEST_F(ManifestUpdate, ANewerEngineOnTheServerAsksForAStoreUpdateAndChangesNothing) {
    write(packaged + "version.json", json::encode(manifest("1.0.0", "1.0.1", Json::object())));
    prepare();
    server.setManifest(manifest("1.1.0", "2.0.0", UpdateFilesPeer::assetsOf({{"x.png", "x"}})));
    server.setAsset("x.png", "x");
    ASSERT_TRUE(check());
    EXPECT_EQ(reports.back().code, Updater::STORE_UPDATE);
    EXPECT_EQ(server.requestsForAsset("x.png"), 0u);
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(ManifestUpdate, ChecksThatCannotGoOnReportWhyAndWriteNothing) {
    write(packaged + "version.json", json::encode(manifest("1.0.0", "1.0.1", Json::object())));
    prepare();
    testsupport::RefusingPort refusing;
    HttpPeer::Reply toRefusing;
    toRefusing.body = refusing.url("/cdn");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Updater::Code code;
        long status;
        int error;
    };
    const Case cases[] = {
        {"no network", [&] { reachable = false; }, Updater::NO_NETWORK, 0, 0},
        {"no head file", [&] { server.setHeadReply(HttpPeer::Reply::error(404)); }, Updater::BAD_STATUS, 404, 0},
        {"no manifest", [&] { server.setManifestReply(HttpPeer::Reply::error(503)); }, Updater::BAD_STATUS, 503, 0},
        {"the server refuses", [&] { server.setHeadReply(toRefusing); }, Updater::FAILED, 0,
         engine::HttpRequest::ERROR_COULDNT_CONNECT},
        {"a manifest that does not read",
         [&] {
             HttpPeer::Reply broken;
             broken.body = "{\"GameVersion\": ";
             server.setManifestReply(broken);
         },
         Updater::FAILED, 0, -1},
        {"a manifest naming a place outside the staging folder",
         [&] { server.setManifest(manifest("1.0.0", "1.0.2", UpdateFilesPeer::assetsOf({{"../escaped.png", "x"}}))); },
         Updater::FAILED, 0, -1},
        {"a package climbing out",
         [&] { server.setManifest(manifest("1.0.0", "1.0.2", Json::object(), Json::array({"../../lib/game"}))); },
         Updater::FAILED, 0, -1},
        {"nothing newer", [&] { server.setManifest(manifest("1.0.0", "1.0.1", Json::object())); }, Updater::DONE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reachable = true;
        server.setManifest(manifest("1.0.0", "1.0.2", Json::object()));
        c.arrange();
        if (!Updater::isPrepared()) prepare();
        ASSERT_TRUE(check());
        EXPECT_EQ(reports.back().code, c.code);
        EXPECT_EQ(reports.back().status, c.status);
        EXPECT_EQ(reports.back().error, c.error);
        EXPECT_FALSE(fs::exists(staging));
        EXPECT_FALSE(fs::exists(app.home().path() + "/escaped.png"));
    }
}

TEST_F(ManifestUpdate, FiveFailedDownloadsWithNoneRunningStopIt) {
    write(packaged + "version.json", json::encode(manifest("1.0.0", "1.0.1", Json::object())));
    prepare();
    server.setManifest(manifest("1.0.0", "1.0.2", UpdateFilesPeer::assetsOf({{"x.png", "the content"}})));
    HttpPeer::Reply wrong;
    wrong.body = "other content";
    server.setAssetReply("x.png", wrong);

    ASSERT_TRUE(check());
    EXPECT_EQ(reports.back().code, Updater::FAILED);
    EXPECT_EQ(reports.back().error, -1);
    EXPECT_EQ(server.requestsForAsset("x.png"), static_cast<std::size_t>(Updater::MAX_FAILURES));
    // Every failure took its bytes back off the total.
    EXPECT_EQ(updater->receivedBytes(), 0);
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(staging + "x.png"));
    app.runFrames(5);
    EXPECT_EQ(server.requestsForAsset("x.png"), static_cast<std::size_t>(Updater::MAX_FAILURES));
}

namespace {

// A transport whose transfers end when the test says so, for an order of outcomes that a real
// server cannot promise.
class ScriptedClient : public engine::HttpClient {
public:
    using engine::HttpClient::HttpClient;
    std::vector<engine::HttpRequestPtr> running;

    // Ends the running request whose address ends with `tail`.
    void answer(const std::string& tail, long status, const std::string& body) {
        auto it = std::find_if(running.begin(), running.end(), [&](const auto& r) {
            return r->getUrl().size() >= tail.size() && r->getUrl().compare(r->getUrl().size() - tail.size(), tail.size(), tail) == 0;
        });
        ASSERT_NE(it, running.end()) << tail;
        auto request = *it;
        running.erase(it);
        finish(*request, engine::HttpRequest::COMPLETED, 0, "", status, {body.begin(), body.end()}, "");
    }
    std::size_t count(const std::string& tail) const {
        return std::count_if(running.begin(), running.end(), [&](const auto& r) {
            return r->getUrl().size() >= tail.size() && r->getUrl().compare(r->getUrl().size() - tail.size(), tail.size(), tail) == 0;
        });
    }

protected:
    void beginTransfer(const engine::HttpRequestPtr& request) override { running.push_back(request); }
    void endTransfer(engine::HttpRequest&) override {}
};

}  // namespace

TEST_F(ManifestUpdate, AFileThatArrivesTakesOneCountedFailureBack) {
    ScriptedClient client(app.director());
    updater = makeUpdater(&client);
    write(packaged + "version.json", json::encode(manifest("1.0.0", "1.0.1", Json::object())));
    prepare();
    const Json assets = UpdateFilesPeer::assetsOf({{"bad.png", "never served"}, {"good.png", "served"}});
    init();
    client.answer("head.txt", 200, "http://cdn.example\n");
    client.answer("/version.json", 200, json::encode(manifest("1.0.0", "1.0.2", assets)));
    app.runFrames(2);  // one file started per frame
    ASSERT_EQ(client.count("/bad.png"), 1u);
    ASSERT_EQ(client.count("/good.png"), 1u);

    auto failBad = [&] {
        client.answer("/bad.png", 500, "");
        app.runFrames(1);
    };
    for (int i = 0; i < 4; ++i) failBad();
    EXPECT_EQ(updater->failures(), 4);
    client.answer("/good.png", 200, "served");
    EXPECT_EQ(updater->failures(), 3);
    EXPECT_EQ(updater->receivedBytes(), 6);
    failBad();
    failBad();
    // The fifth counted failure with nothing running stops it; without the success it would have
    // stopped one failure earlier.
    app.runFrames(1);
    EXPECT_EQ(client.count("/bad.png"), 0u);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().code, Updater::FAILED);
    EXPECT_EQ(reports.back().error, -1);
    EXPECT_EQ(read(staging + "good.png"), "served");
    updater.reset();  // before the transport it was given
}
