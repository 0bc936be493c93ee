#include "core/http/ImageLoader.h"

#include <algorithm>

#include "core/http/LogMask.h"
#include "engine/ErrorHandler.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/TextureCache.h"
#include "engine/net/HttpClient.h"

namespace rdv {

ImageLoader::ImageLoader(engine::HttpClient& client, engine::TextureCache& textures)
    : DEFAULT_TMP_DIR(engine::FileUtils::getInstance().getWritablePath() + "cache/tmpimg/"),
      client_(client),
      textures_(textures) {
    registerCacheType(CACHE_TYPE_NONE, {DEFAULT_TMP_DIR, nullptr});
}

ImageLoader::~ImageLoader() {
    for (auto& [url, job] : loadingJobs_) job->request->cancel();
}

void ImageLoader::registerCacheType(const std::string& cacheType, CacheConfig config) {
    if (config.path.empty()) config.path = DEFAULT_TMP_DIR;
    if (config.path.back() != '/') config.path += '/';
    auto made = engine::FileUtils::getInstance().createDirectory(config.path);
    if (!made) logger_.errorf("cache folder of %s: %s", cacheType, made.error);
    cacheConfig_[cacheType] = std::move(config);
}

const ImageLoader::CacheConfig* ImageLoader::getCacheConfig(const std::string& cacheType) const {
    auto it = cacheConfig_.find(cacheType);
    return it == cacheConfig_.end() ? nullptr : &it->second;
}

void ImageLoader::loadAndCacheImage(int loaderId, const std::string& url, Callback callback,
                                    const std::string& cacheType, bool isForce) {
    cancelJobByLoaderId(loaderId);
    addJob_(loaderId, url, std::move(callback), cacheType, isForce);
}

int ImageLoader::loadImage(const std::string& url, Callback callback, const std::string& cacheType) {
    const int loaderId = nextLoaderId();
    addJob_(loaderId, url, std::move(callback), cacheType, false);
    return loaderId;
}

void ImageLoader::cancelJobByLoaderId(int loaderId) {
    for (auto& [url, job] : loadingJobs_) job->callbacks.erase(loaderId);
    for (auto& job : answeringJobs_) job->callbacks.erase(loaderId);
}

void ImageLoader::cancelJobByUrl_(const std::string& url) {
    auto it = loadingJobs_.find(url);
    if (it != loadingJobs_.end()) it->second->callbacks.clear();
}

void ImageLoader::clearCache() {
    auto& files = engine::FileUtils::getInstance();
    for (auto& [type, config] : cacheConfig_) files.removeDirectory(config.path);
}

void ImageLoader::addJob_(int loaderId, const std::string& url, Callback callback, const std::string& cacheType,
                          bool isForce) {
    const CacheConfig* config = getCacheConfig(cacheType);
    if (!config) {
        // No folder to store into: the caller hears of it rather than waiting for nothing.
        logger_.errorf("unknown cache type %s for %s", cacheType, LogMask::maskText(url));
        if (callback) callback({false, nullptr, "unknown cache type " + cacheType, loaderId});
        return;
    }
    auto& files = engine::FileUtils::getInstance();
    const std::string path = config->path + engine::Md5::fromText(url);
    if (isForce && files.isFileExist(path)) files.removeFile(path);

    if (files.isFileExist(path)) {
        logger_.debugf("file exists (%s, %s, %s)", loaderId, LogMask::maskText(url), path);
        files.touchAccessTime(path);
        engine::TexturePtr texture = textures_.addImage(path);
        if (!texture) {
            // Deleted so that the next request downloads it again; this caller is answered now
            // rather than left waiting.
            files.removeFile(path);
            if (callback) callback({false, nullptr, "", loaderId});
            return;
        }
        if (callback) callback({true, engine::Sprite::createWithTexture(texture), "", loaderId});
        return;
    }

    if (auto it = loadingJobs_.find(url); it != loadingJobs_.end()) {
        logger_.debugf("job is loading -> %s", LogMask::maskText(url));
        it->second->callbacks[loaderId] = std::move(callback);
        return;
    }

    logger_.debugf("start job -> %s", LogMask::maskText(url));
    auto job = std::make_shared<Job>();
    job->callbacks[loaderId] = std::move(callback);
    job->cacheType = cacheType;
    job->path = path;
    job->isForce = isForce;
    job->firstLoaderId = loaderId;
    job->request = client_.createRequest(
        url, engine::HttpRequest::Method::GET,
        [this, url](std::string_view event, engine::HttpRequest& request) { onJobEnd(url, event, request); });
    loadingJobs_[url] = job;
    job->request->start();
}

void ImageLoader::onJobEnd(const std::string& url, std::string_view event, engine::HttpRequest& request) {
    if (event == engine::HttpRequest::INPROGRESS) return;
    auto it = loadingJobs_.find(url);
    if (it == loadingJobs_.end()) return;
    // Forgotten before any callback runs, so a callback that asks for the same address again
    // starts a new download instead of joining this finished one.
    JobPtr job = it->second;
    loadingJobs_.erase(it);
    answeringJobs_.push_back(job);

    if (event != engine::HttpRequest::COMPLETED) {
        logger_.debugf("[%d] errCode=%s errmsg=%s", job->firstLoaderId, request.getErrorCode(),
                       request.getErrorMessage());
        answerAll(*job, {false, nullptr, std::to_string(request.getErrorCode()) + " " + request.getErrorMessage(), 0},
                  false);
    } else if (request.getResponseStatusCode() != 200) {
        logger_.debugf("[%d] code = %s", job->firstLoaderId, request.getResponseStatusCode());
        answerAll(*job, {false, nullptr, std::to_string(request.getResponseStatusCode()), 0}, false);
    } else {
        auto& files = engine::FileUtils::getInstance();
        logger_.debugf("loaded from network, save to file -> %s", job->path);
        auto written = files.writeDataToFile(request.getResponseData(), job->path);
        if (files.isFileExist(job->path)) {
            serveStored(*job);
        } else {
            logger_.debugf("file not exists - >%s", job->path);
            // Every waiting caller is told, as for a picture that does not decode; the folder's
            // pruning does not run, nothing having been stored.
            answerAll(*job, {false, nullptr, written.error, 0}, true);
        }
    }
    answeringJobs_.erase(std::find(answeringJobs_.begin(), answeringJobs_.end(), job));
}

void ImageLoader::answerAll(Job& job, LoadResult failure, bool withOwnId) {
    while (!job.callbacks.empty()) {
        auto entry = job.callbacks.extract(job.callbacks.begin());
        if (withOwnId) failure.loaderId = entry.key();
        if (entry.mapped()) engine::runProtected([&] { entry.mapped()(failure); });
    }
}

void ImageLoader::serveStored(Job& job) {
    auto& files = engine::FileUtils::getInstance();
    engine::TexturePtr texture;
    bool loaded = false;
    while (!job.callbacks.empty()) {
        auto entry = job.callbacks.extract(job.callbacks.begin());
        const int loaderId = entry.key();
        logger_.debug("call callback ->", loaderId);
        if (!loaded) {
            loaded = true;
            files.touchAccessTime(job.path);
            // A forced reload replaced the file: the texture held in memory is the old picture.
            if (job.isForce) textures_.removeTextureForKey(job.path);
            texture = textures_.addImage(job.path);
            if (!texture) files.removeFile(job.path);
        }
        if (!entry.mapped()) continue;
        LoadResult result{false, nullptr, "", loaderId};
        if (texture) {
            result.success = true;
            result.sprite = engine::Sprite::createWithTexture(texture);
        }
        engine::runProtected([&] { entry.mapped()(result); });
    }
    // Copied: the callback may register types and so replace the table's entries.
    if (const CacheConfig* config = getCacheConfig(job.cacheType); config && config->onCacheChanged) {
        auto onCacheChanged = config->onCacheChanged;
        const std::string path = config->path;
        onCacheChanged(path);
    }
}

}  // namespace rdv
