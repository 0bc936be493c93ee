#include "core/http/ImageLoader.h"

#include "core/util/CoreHelpers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace rdv {

ImageLoader::ImageLoader() : defaultTmpDir_(engine::FileUtils::getInstance().getWritablePath() + "cache/tmpimg/") {
    registerCacheType(CACHE_TYPE_NONE, {defaultTmpDir_, nullptr});
}

void ImageLoader::registerCacheType(const std::string& type, CacheConfig config) {
    if (config.path.empty()) config.path = defaultTmpDir_;
    CoreHelpers::mkdir(config.path);
    cacheConfig_[type] = std::move(config);
}

const ImageLoader::CacheConfig* ImageLoader::getCacheConfig(const std::string& type) const {
    auto it = cacheConfig_.find(type);
    return it == cacheConfig_.end() ? nullptr : &it->second;
}

std::string ImageLoader::cachePathFor(const std::string& url, const std::string& cacheType) const {
    const auto* config = getCacheConfig(cacheType.empty() ? CACHE_TYPE_NONE : cacheType);
    std::string folder = config ? config->path : defaultTmpDir_;
    return folder + engine::Md5::fromText(url);
}

void ImageLoader::loadAndCacheImage(int loaderId, const std::string& url, Callback callback,
                                    const std::string& cacheType, bool isForce) {
    auto& files = engine::FileUtils::getInstance();
    std::string path = cachePathFor(url, cacheType);
    if (isForce && files.isFileExist(path)) (void)files.removeFile(path);
    if (!files.isFileExist(path)) {
        logger_.debugf("no cached picture for %s", url);
        return;
    }
    logger_.debugf("file exists (%d, %s, %s)", loaderId, url, path);
    (void)files.touchAccessTime(path);
    auto texture = engine::Director::getInstance()->getTextureCache().addImage(path);
    if (!texture) {
        // A damaged file is fetched again next time instead of failing for good.
        (void)files.removeFile(path);
        return;
    }
    if (callback) callback({true, engine::Sprite::createWithTexture(texture), loaderId});
}

}  // namespace rdv
