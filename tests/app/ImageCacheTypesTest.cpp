/*
 * Checks the on-disk picture caches for avatars and gifts: where their folders are, how many files
 * each keeps, and which ones go first. The fixture writes files with chosen access times, since
 * the pruning goes by access time. Some tests call the pruning directly or through the
 * cache-changed callback; the last two download real pictures from a local test server. Folders
 * are looked up through the loader, so the types have to be registered first.
 */
#include "app/common/ImageCacheTypes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/http/ImageLoader.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/TextureCache.h"
#include "engine/net/HttpClient.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

namespace {

using testpeer::HttpPeer;

class ImageCacheTypes : public testing::Test {
protected:
    // A file in `folder` last used at `accessTime` (seconds since the epoch).
    std::string makeFile(const std::string& folder, const std::string& name, time_t accessTime,
                         const std::vector<std::uint8_t>& bytes = {'x'}) {
        const std::string path = folder + name;
        // Plain writes: the store's durable write would flush hundreds of files to disk.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        // Only the access time is set; UTIME_OMIT leaves the modification time as the write made
        // it. This has to follow the write, so that the file exists and its age is the last thing
        // changed.
        const timespec times[2] = {{accessTime, 0}, {0, UTIME_OMIT}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    }
    // `count` files named f000, f001, ... used at base, base + 1, ...
    void fill(const std::string& folder, int count, time_t base = 1000) {
        char name[16];
        for (int i = 0; i < count; ++i) {
            // The number is padded to three digits, so the name shows the age: f000 is the oldest,
            // and each later file was used one second after the one before.
            std::snprintf(name, sizeof name, "f%03d", i);
            makeFile(folder, name, base + i);
        }
    }
    size_t filesIn(const std::string& folder) {
        size_t n = 0;
        for (const auto& e : app.files().listDirectory(folder).value) n += e.kind != engine::FileUtils::EntryKind::Directory;
        return n;
    }
    // The configuration is dereferenced unchecked, so the type must already be registered.
    std::string folderOf(const char* type) { return loader.getCacheConfig(type)->path; }

    // The client is built from the app's director and the loader from the client, so these three
    // have to stay in this order.
    testsupport::HeadlessApp app;
    engine::HttpClient client{app.director()};
    rdv::ImageLoader loader{client, app.director().getTextureCache()};
};

TEST_F(ImageCacheTypes, RegistersAvatarAndGiftFoldersUnderTheWritableCacheFolder) {
    rdv::ImageCacheTypes::registerOn(loader);
    const std::string cache = app.files().getWritablePath() + "cache/";
    EXPECT_EQ(folderOf(rdv::ImageLoader::CACHE_TYPE_USER_HEAD_IMG), cache + "headpics/");
    EXPECT_EQ(folderOf(rdv::ImageLoader::CACHE_TYPE_GIFT), cache + "gift/");
    EXPECT_TRUE(app.files().isDirectoryExist(cache + "headpics/"));
    EXPECT_TRUE(app.files().isDirectoryExist(cache + "gift/"));
}

TEST_F(ImageCacheTypes, EachTypeKeepsItsLimitOfFilesDroppingTheLeastRecentlyUsed) {
    rdv::ImageCacheTypes::registerOn(loader);
    struct Case {
        const char* type;
        int files;
        size_t left;
        std::vector<std::string> gone;
    };
    const Case cases[] = {
        {rdv::ImageLoader::CACHE_TYPE_USER_HEAD_IMG, 500, 500, {}},
        {rdv::ImageLoader::CACHE_TYPE_USER_HEAD_IMG, 501, 500, {"f000"}},
        {rdv::ImageLoader::CACHE_TYPE_GIFT, 400, 400, {}},
        {rdv::ImageLoader::CACHE_TYPE_GIFT, 403, 400, {"f000", "f001", "f002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " with " + std::to_string(c.files));
        const std::string folder = folderOf(c.type);
        // Two cases share each type, so the folder is emptied first; leftovers would change both
        // the count and the ages.
        ASSERT_TRUE(app.files().removeDirectory(folder));
        ASSERT_TRUE(app.files().createDirectory(folder));
        fill(folder, c.files);
        // Calling the callback directly stands for a finished download, so no network is needed.
        // With 403 gift files and a limit of 400, the three oldest have to go.
        loader.getCacheConfig(c.type)->onCacheChanged(folder);
        EXPECT_EQ(filesIn(folder), c.left);
        for (const auto& name : c.gone) EXPECT_FALSE(app.files().isFileExist(folder + name)) << name;
        // At most three files are dropped in these cases, so f003 must survive in each; this
        // catches pruning that goes too far.
        EXPECT_TRUE(app.files().isFileExist(folder + "f003"));
    }
}

TEST_F(ImageCacheTypes, FilesSharingTheOldestTimeGoTogetherAndEachRemovalIsLogged) {
    testsupport::LogCapture log;
    rdv::settings::DEBUG = 5;
    rdv::ImageCacheTypes::registerOn(loader);
    const std::string folder = folderOf(rdv::ImageLoader::CACHE_TYPE_GIFT);
    fill(folder, 400, 2000);
    // Together with the 400 newer files this makes 402, two over the limit. Both old files have
    // the same access time, so a pruning that kept one file per time would miss one of them.
    const std::string a = makeFile(folder, "old-a", 1500);
    const std::string b = makeFile(folder, "old-b", 1500);
    loader.getCacheConfig(rdv::ImageLoader::CACHE_TYPE_GIFT)->onCacheChanged(folder);

    EXPECT_EQ(filesIn(folder), 400u);
    EXPECT_FALSE(app.files().isFileExist(a));
    EXPECT_FALSE(app.files().isFileExist(b));
    EXPECT_TRUE(log.contains("remove file -> " + a));
    EXPECT_TRUE(log.contains("remove file -> " + b));
}

TEST_F(ImageCacheTypes, SubfoldersAreNeitherCountedNorDeleted) {
    const std::string folder = app.files().getWritablePath() + "cache/headpics/";
    ASSERT_TRUE(app.files().createDirectory(folder + "ancient/"));
    // The subfolder is made older than any file, so it would be the first to go if folders were
    // considered.
    const timespec times[2] = {{1, 0}, {1, 0}};
    ::utimensat(AT_FDCWD, (folder + "ancient").c_str(), times, 0);
    fill(folder, 500);

    // 500 files are exactly the limit, so nothing is removed. Had the subfolder been counted,
    // there would be 501 entries and one removal.
    EXPECT_EQ(rdv::ImageCacheTypes::prune(folder, 500, "remove file ->"), 0u);
    EXPECT_TRUE(app.files().isDirectoryExist(folder + "ancient/"));
    makeFile(folder, "newest", 5000);
    // One more file makes 501, and the return value is the number removed. The victim is f000, the
    // oldest file, not the older folder.
    EXPECT_EQ(rdv::ImageCacheTypes::prune(folder, 500, "remove file ->"), 1u);
    EXPECT_TRUE(app.files().isDirectoryExist(folder + "ancient/"));
    EXPECT_FALSE(app.files().isFileExist(folder + "f000"));
    EXPECT_EQ(filesIn(folder), 500u);
}

TEST_F(ImageCacheTypes, DownloadedAvatarEvictsTheOneUsedLongestAgoWhileARecentlyServedOldOneStays) {
    HttpPeer peer;
    rdv::ImageCacheTypes::registerOn(loader);
    const char* type = rdv::ImageLoader::CACHE_TYPE_USER_HEAD_IMG;
    const std::string folder = folderOf(type);
    const std::string oldUrl = peer.imageUrl("old.png"), newUrl = peer.imageUrl("new.png");
    peer.setPicture("new.png", HttpPeer::png(2, 2));
    // The oldest file of a full folder is a picture that a screen shows again now.
    const std::string oldPath = makeFile(folder, engine::Md5::fromText(oldUrl), 900, HttpPeer::pngBytes(2, 2));
    // 499 more files bring the folder to exactly 500, so the next download goes over the limit.
    fill(folder, 499);

    int served = 0;
    // The old picture is asked for first, so that its access time is renewed before the new file
    // triggers the pruning; f000 is then the oldest.
    loader.loadAndCacheImage(loader.nextLoaderId(), oldUrl, [&](const auto& r) { served += r.success; }, type);
    loader.loadAndCacheImage(loader.nextLoaderId(), newUrl, [&](const auto& r) { served += r.success; }, type);
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return served == 2; }));

    EXPECT_EQ(filesIn(folder), 500u);
    EXPECT_TRUE(app.files().isFileExist(oldPath)) << "its use refreshed its access time";
    EXPECT_TRUE(app.files().isFileExist(folder + engine::Md5::fromText(newUrl)));
    EXPECT_FALSE(app.files().isFileExist(folder + "f000")) << "the least recently used goes";
    // The server saw no request for the old picture, so it was served from the file on disk.
    EXPECT_EQ(peer.countFor("/img/old.png"), 0u);
}

TEST_F(ImageCacheTypes, PicturesOfTheDefaultTypeAreNeverPruned) {
    HttpPeer peer;
    rdv::ImageCacheTypes::registerOn(loader);
    peer.setPicture("new.png", HttpPeer::png(2, 2));
    // 600 files are more than either registered type may keep, so a limit applied here by mistake
    // would show.
    fill(loader.DEFAULT_TMP_DIR, 600);
    int served = 0;
    loader.loadImage(peer.imageUrl("new.png"), [&](const auto& r) { served += r.success; });
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return served == 1; }));
    // All 600 files are still there, plus the one just downloaded.
    EXPECT_EQ(filesIn(loader.DEFAULT_TMP_DIR), 601u);
}

}  // namespace
