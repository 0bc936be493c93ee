/*
 * Runs the image loader against a test HTTP peer, with a real cache folder on disk and answers
 * coming back through callbacks. A test sets what the peer serves, asks for an address, and either
 * finds the answer already there or runs the app's frames until it arrives. It then compares the
 * collected results with the requests the peer counted, the files on disk and the paths passed to
 * the pruning hook. Checking before a frame has run tells an answer given inside the call from a
 * later one.
 */
#include "core/http/ImageLoader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/TextureCache.h"
#include "engine/net/HttpClient.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/NetworkWait.h"
#include "support/RefusingPort.h"
#include "testpeer/http/HttpPeer.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::MatchesRegex;
using testpeer::HttpPeer;
using LoadResult = rdv::ImageLoader::LoadResult;

// What the callbacks of several loads were told, in order.
struct Answers {
    std::vector<LoadResult> got;

    // The returned function keeps a pointer to this object, so an Answers has to stay in place
    // while a load using it can still answer. Loads that share one object add to the same list in
    // order of arrival.
    rdv::ImageLoader::Callback callback() {
        return [this](const LoadResult& r) { got.push_back(r); };
    }
    size_t size() const { return got.size(); }
};

// The first entry is the access time, the second the modification time, which UTIME_OMIT leaves as
// it was. A failed ASSERT returns from this helper only; the calling test goes on with the failure
// recorded.
void setAccessTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class ImageLoader : public testing::Test {
protected:
    static constexpr const char* TYPE = "CACHE_TYPE_TEST";

    // The body runs once the members are built, so folder can be derived from the app and given to
    // the existing loader. The registered function records each path it gets, which lets tests
    // count the pruning runs.
    ImageLoader() {
        folder = app.files().getWritablePath() + "cache/test/";
        loader.registerCacheType(TYPE, {folder, [this](const std::string& path) { changedPaths.push_back(path); }});
        peer.setPicture("head.png", HttpPeer::png(2, 2));
    }

    bool waitUntil(const std::function<bool()>& done) { return testsupport::runFramesUntil(app, done); }
    // For tests in which some callbacks should stay silent, so that the number of answers is no
    // usable end condition. It is true at once if no download was started before.
    bool waitForDownloads() {
        return waitUntil([&] { return loader.getLoadingCount() == 0; });
    }
    // The file name is the MD5 of the whole address, query string included, without an extension.
    // It is appended with no separator, so a folder passed in has to end with a slash.
    std::string cachedPath(const std::string& url, const std::string& in = "") const {
        return (in.empty() ? folder : in) + engine::Md5::fromText(url);
    }
    void store(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(app.files().writeDataToFile(bytes, path));
    }

    // The order of these members matters: client is built from app, and loader from both.
    // Destruction runs the other way, so the loader goes before the client and the app it refers
    // to.
    testsupport::HeadlessApp app;
    HttpPeer peer;
    engine::HttpClient client{app.director()};
    rdv::ImageLoader loader{client, app.director().getTextureCache()};
    std::string folder;
    std::vector<std::string> changedPaths;
};

TEST_F(ImageLoader, ThreeRequestsForOneNewAddressFetchItOnceAndEachGetsASpriteOfItsOwn) {
    const std::string url = peer.imageUrl("head.png");
    Answers answers;
    const int ids[] = {loader.nextLoaderId(), loader.nextLoaderId(), loader.nextLoaderId()};
    for (int id : ids) loader.loadAndCacheImage(id, url, answers.callback(), TYPE);
    EXPECT_EQ(loader.getLoadingCount(), 1u);

    ASSERT_TRUE(waitUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(peer.countFor("/img/head.png"), 1u);
    // The order of the answers is not checked, hence sets: three different ids and three different
    // sprite pointers show that each caller got its own answer.
    std::set<int> answeredIds;
    std::set<const engine::Sprite*> sprites;
    for (const auto& r : answers.got) {
        EXPECT_TRUE(r.success);
        ASSERT_TRUE(r.sprite);
        EXPECT_EQ(r.sprite->getTexture(), answers.got[0].sprite->getTexture()) << "one texture for all";
        EXPECT_EQ(r.sprite->getTexture()->getPixelsWide(), 2);
        answeredIds.insert(r.loaderId);
        sprites.insert(r.sprite.get());
    }
    EXPECT_EQ(answeredIds, (std::set<int>{ids[0], ids[1], ids[2]}));
    EXPECT_EQ(sprites.size(), 3u);
    EXPECT_TRUE(app.files().isFileExist(cachedPath(url)));
    EXPECT_EQ(changedPaths, std::vector<std::string>{folder}) << "the folder's pruning runs once";
}

TEST_F(ImageLoader, PictureOnDiskIsServedInsideTheCallAndItsAccessTimeRefreshed) {
    const std::string url = peer.imageUrl("head.png");
    // The stored picture is 3 pixels wide and the peer's is 2, so the width below tells which of
    // them was served.
    store(cachedPath(url), HttpPeer::pngBytes(3, 3));
    // 1000 seconds after the epoch is far in the past. Left alone by the hit, it would fail the
    // check for more than 1e9 further down, while a refresh to the current time passes it.
    setAccessTime(cachedPath(url), 1000);
    Answers answers;
    const int id = loader.nextLoaderId();
    loader.loadAndCacheImage(id, url, answers.callback(), TYPE);

    ASSERT_EQ(answers.size(), 1u) << "answered before any frame ran";
    EXPECT_TRUE(answers.got[0].success);
    EXPECT_EQ(answers.got[0].loaderId, id);
    EXPECT_EQ(answers.got[0].sprite->getTexture()->getPixelsWide(), 3);
    EXPECT_GT(app.files().getAccessTime(cachedPath(url)).value, 1e9);
    EXPECT_EQ(loader.getLoadingCount(), 0u);
    EXPECT_EQ(peer.receivedCount(), 0u);
    EXPECT_TRUE(changedPaths.empty()) << "nothing new was stored";
}

TEST_F(ImageLoader, SameLoaderIdAskingAgainReplacesItsEarlierCallback) {
    peer.setPicture("other.png", HttpPeer::png(2, 2));
    Answers first, second;
    const int id = loader.nextLoaderId();
    loader.loadAndCacheImage(id, peer.imageUrl("head.png"), first.callback(), TYPE);
    loader.loadAndCacheImage(id, peer.imageUrl("other.png"), second.callback(), TYPE);

    // Waits for both downloads instead of the second answer, which may arrive while head.png is
    // still under way and its file not yet written.
    ASSERT_TRUE(waitForDownloads());
    EXPECT_EQ(first.size(), 0u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second.got[0].success);
    EXPECT_TRUE(app.files().isFileExist(cachedPath(peer.imageUrl("head.png")))) << "the first still fills the cache";
}

TEST_F(ImageLoader, ForcedReloadDownloadsAgainAndServesTheNewPicture) {
    const std::string url = peer.imageUrl("head.png");
    Answers answers;
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), TYPE);
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    ASSERT_EQ(answers.got[0].sprite->getTexture()->getPixelsWide(), 2);

    peer.setPicture("head.png", HttpPeer::png(4, 4));
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), TYPE);
    ASSERT_EQ(answers.size(), 2u) << "without force the stored picture is served at once";
    EXPECT_EQ(answers.got[1].sprite->getTexture()->getPixelsWide(), 2);

    // The last argument forces the reload. The old file is gone before a frame runs, but the
    // texture in memory has to be given up too, or the answer would again be 2 pixels wide instead
    // of 4.
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), TYPE, true);
    EXPECT_FALSE(app.files().isFileExist(cachedPath(url))) << "deleted before the download";
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 3; }));
    EXPECT_TRUE(answers.got[2].success);
    EXPECT_EQ(answers.got[2].sprite->getTexture()->getPixelsWide(), 4) << "not the old texture from memory";
    EXPECT_EQ(peer.countFor("/img/head.png"), 2u);
}

TEST_F(ImageLoader, AddressUnderWayForAnotherTypeIsJoinedAndStoredInTheFirstFolderOnly) {
    const std::string url = peer.imageUrl("head.png");
    Answers answers;
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), TYPE);
    // This request names another cache type, yet the address is already being fetched, so it joins
    // that download. Its own type then has no say in where the file is stored.
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), rdv::ImageLoader::CACHE_TYPE_NONE);

    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers.got[0].success && answers.got[1].success);
    EXPECT_EQ(peer.countFor("/img/head.png"), 1u);
    EXPECT_TRUE(app.files().isFileExist(cachedPath(url)));
    EXPECT_FALSE(app.files().isFileExist(cachedPath(url, loader.DEFAULT_TMP_DIR)));
}

TEST_F(ImageLoader, FailedDownloadAnswersEveryWaitingCallerWithItsDetailAndStoresNothing) {
    testsupport::RefusingPort refusing;
    struct Case {
        const char* what;
        std::string url;
        const char* detail;  // a pattern of the whole text
    };
    peer.setPicture("missing.png", HttpPeer::Reply::error(404));
    const Case cases[] = {
        {"status", peer.imageUrl("missing.png"), "404"},
        {"transfer error", refusing.url("/img/x.png"), "7 .+"},  // the code, a space, the message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answers answers;
        loader.loadAndCacheImage(loader.nextLoaderId(), c.url, answers.callback(), TYPE);
        loader.loadAndCacheImage(loader.nextLoaderId(), c.url, answers.callback(), TYPE);
        ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
        for (const auto& r : answers.got) {
            EXPECT_FALSE(r.success);
            EXPECT_FALSE(r.sprite);
            // MatchesRegex compares the whole text: the first case accepts exactly 404, the second
            // needs at least one character after the 7 and the space.
            EXPECT_THAT(r.detail, MatchesRegex(c.detail));
            // After a failed download both callers get loader id 0, so a callback cannot tell from
            // the id which request failed. A body that arrives but does not decode is reported
            // with the callers' own ids, as the next test shows.
            EXPECT_EQ(r.loaderId, 0);
        }
        EXPECT_FALSE(app.files().isFileExist(cachedPath(c.url)));
    }
    EXPECT_TRUE(changedPaths.empty());
}

TEST_F(ImageLoader, DownloadedBodyThatIsNotAPictureIsDeletedAndFetchedAgainNextTime) {
    const std::string url = peer.imageUrl("head.png");
    peer.setPicture("head.png", HttpPeer::brokenPicture());
    Answers answers;
    const int a = loader.nextLoaderId(), b = loader.nextLoaderId();
    loader.loadAndCacheImage(a, url, answers.callback(), TYPE);
    loader.loadAndCacheImage(b, url, answers.callback(), TYPE);
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    for (const auto& r : answers.got) {
        EXPECT_FALSE(r.success);
        EXPECT_FALSE(r.sprite);
    }
    EXPECT_EQ((std::set<int>{answers.got[0].loaderId, answers.got[1].loaderId}), (std::set<int>{a, b}));
    // If the undecodable file stayed, the next load would find it on disk and fail again instead
    // of asking the peer.
    EXPECT_FALSE(app.files().isFileExist(cachedPath(url)));

    peer.setPicture("head.png", HttpPeer::png(2, 2));
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), TYPE);
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 3; }));
    EXPECT_TRUE(answers.got[2].success);
    EXPECT_EQ(peer.countFor("/img/head.png"), 2u);
}

TEST_F(ImageLoader, StoredPictureThatNoLongerDecodesAnswersFailureAndIsFetchedAgainNextTime) {
    const std::string url = peer.imageUrl("head.png");
    // These four bytes are no picture, so the file is found but cannot be decoded. The first load
    // answers failure and removes it; the second finds no file and downloads.
    store(cachedPath(url), {'n', 'o', 'p', 'e'});
    Answers answers;
    const int id = loader.nextLoaderId();
    loader.loadAndCacheImage(id, url, answers.callback(), TYPE);

    ASSERT_EQ(answers.size(), 1u) << "answered inside the call, not left waiting";
    EXPECT_FALSE(answers.got[0].success);
    EXPECT_EQ(answers.got[0].loaderId, id);
    EXPECT_FALSE(app.files().isFileExist(cachedPath(url)));

    loader.loadAndCacheImage(id, url, answers.callback(), TYPE);
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers.got[1].success);
}

TEST_F(ImageLoader, PictureThatCannotBeStoredAnswersFailureAndLeavesThePruningAlone) {
    const std::string url = peer.imageUrl("head.png");
    // Registering the type made the folder, and removing it afterwards leaves the loader a path it
    // cannot write to. The peer still delivers the picture, so the failure comes from storing it.
    ASSERT_TRUE(app.files().removeDirectory(folder));
    Answers answers;
    const int id = loader.nextLoaderId();
    loader.loadAndCacheImage(id, url, answers.callback(), TYPE);

    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    EXPECT_FALSE(answers.got[0].success);
    EXPECT_EQ(answers.got[0].loaderId, id);
    EXPECT_FALSE(answers.got[0].detail.empty());
    EXPECT_TRUE(changedPaths.empty());
    EXPECT_EQ(loader.getLoadingCount(), 0u);
}

TEST_F(ImageLoader, WithdrawnCallbacksAreNotCalledButThePictureIsStillStored) {
    peer.setPicture("other.png", HttpPeer::png(2, 2));
    Answers answers;
    const int byId = loader.nextLoaderId(), kept = loader.nextLoaderId(), byUrl = loader.nextLoaderId();
    loader.loadAndCacheImage(byId, peer.imageUrl("head.png"), answers.callback(), TYPE);
    loader.loadAndCacheImage(kept, peer.imageUrl("head.png"), answers.callback(), TYPE);
    loader.loadAndCacheImage(byUrl, peer.imageUrl("other.png"), answers.callback(), TYPE);
    // No frame has run yet, so both downloads are still under way. Cancelling by id takes one of
    // the two callers waiting for head.png and leaves kept; cancelling by address takes the caller
    // of other.png.
    loader.cancelJobByLoaderId(byId);
    loader.cancelJobByUrl_(peer.imageUrl("other.png"));

    ASSERT_TRUE(waitForDownloads());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.got[0].loaderId, kept);
    EXPECT_TRUE(app.files().isFileExist(cachedPath(peer.imageUrl("other.png"))));
    EXPECT_EQ(changedPaths.size(), 2u) << "pruning runs also when every callback was withdrawn";
}

// A withdrawal has to count even while the loader is working through the callers of a finished
// download. If it called a list copied beforehand without checking again, there would be 2
// answers.
TEST_F(ImageLoader, CallerClosedByAnEarlierCallbackOfTheSameDownloadIsNotCalled) {
    Answers answers;
    const int first = loader.nextLoaderId(), second = loader.nextLoaderId();
    // Whichever is answered first closes the other, as a screen closing its popup would.
    loader.loadAndCacheImage(first, peer.imageUrl("head.png"), [&](const LoadResult& r) {
        answers.got.push_back(r);
        loader.cancelJobByLoaderId(second);
    }, TYPE);
    loader.loadAndCacheImage(second, peer.imageUrl("head.png"), [&](const LoadResult& r) {
        answers.got.push_back(r);
        loader.cancelJobByLoaderId(first);
    }, TYPE);

    ASSERT_TRUE(waitForDownloads());
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ImageLoader, UnknownCacheTypeAnswersFailureAtOnce) {
    Answers answers;
    const int id = loader.nextLoaderId();
    // The failure comes inside the call, and the loading count of 0 shows that no download was
    // begun.
    loader.loadAndCacheImage(id, peer.imageUrl("head.png"), answers.callback(), "CACHE_TYPE_NEVER_REGISTERED");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers.got[0].success);
    EXPECT_EQ(answers.got[0].loaderId, id);
    EXPECT_EQ(loader.getLoadingCount(), 0u);
}

TEST_F(ImageLoader, LoaderGoingAwayWithDownloadsUnderWayCallsNothing) {
    HttpPeer::Reply slow = HttpPeer::png(2, 2);
    slow.delay = std::chrono::seconds(30);
    peer.setPicture("slow.png", slow);
    Answers answers;
    // The fixture's loader lives until the test ends, so this one is made to be destroyed early.
    // It shares the fixture's client, which outlives it and can be asked about running transfers
    // afterwards.
    auto owned = std::make_unique<rdv::ImageLoader>(client, app.director().getTextureCache());
    owned->loadImage(peer.imageUrl("slow.png"), answers.callback());
    // Once the peer has the request, the transfer has really begun, and the 30 second delay keeps
    // it unanswered while the loader is destroyed.
    ASSERT_TRUE(waitUntil([&] { return peer.receivedCount() == 1; }));

    owned.reset();
    EXPECT_EQ(client.getRunningCount(), 0u);
    app.runFrames(2);
    EXPECT_EQ(answers.size(), 0u);
}

TEST_F(ImageLoader, RegisteredFoldersAreMadeAndClearCacheRemovesThem) {
    EXPECT_EQ(loader.DEFAULT_TMP_DIR, app.files().getWritablePath() + "cache/tmpimg/");
    EXPECT_TRUE(app.files().isDirectoryExist(loader.DEFAULT_TMP_DIR));
    EXPECT_TRUE(app.files().isDirectoryExist(folder));
    loader.registerCacheType("CACHE_TYPE_NO_PATH", {});
    EXPECT_EQ(loader.getCacheConfig("CACHE_TYPE_NO_PATH")->path, loader.DEFAULT_TMP_DIR);

    // Takes away the folders themselves, not just their files, and the fixture's own folder along
    // with the default one.
    loader.clearCache();
    EXPECT_FALSE(app.files().isDirectoryExist(loader.DEFAULT_TMP_DIR));
    EXPECT_FALSE(app.files().isDirectoryExist(folder));
}

TEST_F(ImageLoader, NoSecretOfAPictureAddressReachesTheLogAtDebugLevel5) {
    testsupport::LogCapture log;
    rdv::settings::DEBUG = 5;
    const std::string url = peer.imageUrl("head.png") + "?access_token=fb-secret-42&type=large";
    Answers answers;
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), TYPE);
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    loader.loadAndCacheImage(loader.nextLoaderId(), url, answers.callback(), TYPE);  // a hit logs the address too

    // Both lines have to be present, or the search below would pass merely because nothing was
    // logged. The first comes from starting the download, the second from finding the file on
    // disk.
    EXPECT_TRUE(log.contains("start job -> "));
    EXPECT_TRUE(log.contains("file exists ("));
    for (const auto& line : log.lines) EXPECT_THAT(line, Not(HasSubstr("fb-secret-42")));
}

}  // namespace
