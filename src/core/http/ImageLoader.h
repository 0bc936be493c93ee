#pragma once
// Pictures by address (avatars, gift pictures, activity art), kept on disk in the folder of a cache
// type under a name made of the MD5 of the address, so an address never becomes a path. A picture
// on disk is served at once, inside the call; one not on disk is downloaded once however many
// callers ask for it meanwhile, and each caller gets a sprite of its own from one texture.
//
// Callers take a loader id with `nextLoaderId` before each load and withdraw their callback with
// `cancelJobByLoaderId` when they close; the download goes on and still fills the cache.
//
// Every callback is called exactly once per load, unless withdrawn: with a sprite, or with a
// failure (a download that failed, a status other than 200, a picture that does not decode or
// cannot be stored).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/Logger.h"
#include "engine/Sprite.h"
#include "engine/net/HttpRequest.h"

namespace engine {
class HttpClient;
class TextureCache;
}  // namespace engine

namespace rdv {

class ImageLoader {
public:
    static constexpr const char* CACHE_TYPE_NONE = "CACHE_TYPE_NONE";
    // The app's types, registered on its instance right after it is made (ImageCacheTypes).
    static constexpr const char* CACHE_TYPE_USER_HEAD_IMG = "CACHE_TYPE_USER_HEAD_IMG";
    static constexpr const char* CACHE_TYPE_GIFT = "CACHE_TYPE_GIFT";

    struct CacheConfig {
        // The folder, ending with "/"; empty takes DEFAULT_TMP_DIR.
        std::string path;
        // Called with `path` after a downloaded picture was stored in the folder.
        std::function<void(const std::string& path)> onCacheChanged;
    };

    struct LoadResult {
        bool success = false;
        engine::SpritePtr sprite;  // when served
        // After a failed download: the transfer's code, a space and its message, or the HTTP status.
        std::string detail;
        // The caller's id; 0 on a failed download, which answers every waiting caller alike.
        int loaderId = 0;
    };
    using Callback = std::function<void(const LoadResult& result)>;

    // Makes DEFAULT_TMP_DIR and registers CACHE_TYPE_NONE on it.
    ImageLoader(engine::HttpClient& client, engine::TextureCache& textures);
    // Stops the downloads under way: no callback reaches a loader that is gone.
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // The writable folder's "cache/tmpimg/".
    const std::string DEFAULT_TMP_DIR;

    // Stores the type's configuration and makes its folder.
    void registerCacheType(const std::string& cacheType, CacheConfig config);
    // The registered configuration, or null.
    const CacheConfig* getCacheConfig(const std::string& cacheType) const;

    int nextLoaderId() { return ++loadId_; }

    // Withdraws what this loader id waits for, then loads the address. With `isForce` a picture on
    // disk is deleted first and downloaded again.
    void loadAndCacheImage(int loaderId, const std::string& url, Callback callback,
                           const std::string& cacheType = CACHE_TYPE_NONE, bool isForce = false);
    // Loads with a new loader id, which it returns.
    int loadImage(const std::string& url, Callback callback, const std::string& cacheType = CACHE_TYPE_NONE);

    void cancelJobByLoaderId(int loaderId);
    void cancelJobByUrl_(const std::string& url);
    // Removes every registered type's folder with everything in it; the folders are not made again.
    void clearCache();

    // Downloads under way.
    size_t getLoadingCount() const { return loadingJobs_.size(); }

private:
    struct Job {
        std::map<int, Callback> callbacks;
        engine::HttpRequestPtr request;
        std::string cacheType;
        std::string path;
        bool isForce = false;
        int firstLoaderId = 0;
    };
    using JobPtr = std::shared_ptr<Job>;

    void addJob_(int loaderId, const std::string& url, Callback callback, const std::string& cacheType, bool isForce);
    void onJobEnd(const std::string& url, std::string_view event, engine::HttpRequest& request);
    // Calls and forgets the job's callbacks one at a time, so that one withdrawn by an earlier
    // callback is not called. `withOwnId` gives each its loader id.
    void answerAll(Job& job, LoadResult failure, bool withOwnId);
    void serveStored(Job& job);

    engine::HttpClient& client_;
    engine::TextureCache& textures_;
    Logger logger_{"ImageLoader"};
    int loadId_ = 0;
    std::map<std::string, CacheConfig> cacheConfig_;
    std::map<std::string, JobPtr> loadingJobs_;
    // Jobs whose transfer has ended and whose callbacks are being called.
    std::vector<JobPtr> answeringJobs_;
};

}  // namespace rdv
