#pragma once
// Pictures by URL, kept on disk in the folder of a cache type, each file named by the MD5 of its
// URL. So far a picture is served from its folder when it is there; fetching a missing one joins
// this class with the HTTP client (until then a missing picture is never answered, as a failed
// download is not).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/util/Logger.h"

namespace engine {
class Sprite;
}

namespace rdv {

class ImageLoader {
public:
    static constexpr const char* CACHE_TYPE_NONE = "CACHE_TYPE_NONE";

    struct CacheConfig {
        std::string path;  // the folder, ending with "/"; empty: the default folder
        // Called with the folder after a picture was written into it (the pruning of a type).
        std::function<void(const std::string& path)> onCacheChanged;
    };

    struct Result {
        bool success = false;
        std::shared_ptr<engine::Sprite> sprite;  // a sprite of its own for each caller
        std::optional<int> loaderId;
    };
    using Callback = std::function<void(const Result& result)>;

    // Types the app names through its instance; empty until the app registers them.
    std::string CACHE_TYPE_USER_HEAD_IMG;
    std::string CACHE_TYPE_GIFT;

    // Makes the default folder (writable folder + "cache/tmpimg/") and registers CACHE_TYPE_NONE.
    ImageLoader();

    // Stores the type's configuration and makes its folder.
    void registerCacheType(const std::string& type, CacheConfig config);
    const CacheConfig* getCacheConfig(const std::string& type) const;

    // 1, 2, 3, ... for the life of the instance.
    int nextLoaderId() { return ++loadId_; }

    // The picture of the URL in the type's folder (CACHE_TYPE_NONE for an empty type): a picture
    // on disk is answered at once, inside the call.
    void loadAndCacheImage(int loaderId, const std::string& url, Callback callback,
                           const std::string& cacheType = CACHE_TYPE_NONE, bool isForce = false);

private:
    // The file a URL's picture is kept in for a type.
    std::string cachePathFor(const std::string& url, const std::string& cacheType) const;

    std::string defaultTmpDir_;
    std::map<std::string, CacheConfig> cacheConfig_;
    int loadId_ = 0;
    Logger logger_{"ImageLoader"};
};

}  // namespace rdv
