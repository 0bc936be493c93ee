#include "core/utils/Updater.h"

#include <algorithm>
#include <filesystem>

#include "core/AppHooks.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PathGuard.h"
#include "core/utils/ScriptArchiveLoader.h"
#include "core/utils/VersionNumber.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/net/HttpClient.h"

namespace rdv {

namespace {

// The smallest time-out of a file, and the transfer rate its size is allowed at.
constexpr double FILE_TIMEOUT_FLOOR = 10;
constexpr double FILE_BYTES_PER_SECOND = 10240;

Json readManifest(const std::string& path) {
    if (path.empty()) return Json::object();
    auto text = engine::FileUtils::getInstance().getStringFromFile(path);
    Json manifest = text ? json::decode(text.value) : Json();
    return manifest.is_object() ? manifest : Json::object();
}

const Json& assetsOf(const Json& manifest) {
    static const Json none = Json::object();
    auto it = manifest.find("asserts");
    return it != manifest.end() && it->is_object() ? *it : none;
}

std::string md5Of(const Json& asset) { return asset.is_array() && !asset.empty() ? jsonText(asset[0]).value_or("") : ""; }

std::string archiveName(const std::string& base) { return base + Updater::PROCESSOR_MARK + ".zip"; }

bool hasMd5(const std::string& path, const std::string& md5) {
    auto digest = engine::Md5::fromFile(path);
    return digest && digest.value == md5;
}

// Writes the bytes at `path`, making the folders above it first.
engine::Status store(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto& files = engine::FileUtils::getInstance();
    if (auto made = files.createDirectory(std::filesystem::path(path).parent_path().string()); !made) return made;
    return files.writeDataToFile(bytes, path);
}

}  // namespace

Updater::Updater() : Updater(Platform{}) {}

Updater::Updater(Platform platform) : platform_(std::move(platform)) {}

Updater::~Updater() {
    if (checkRequest_) checkRequest_->cancel();
    for (auto& file : files_)
        if (file.request) file.request->cancel();
    if (auto* director = engine::Director::peekInstance()) director->getScheduler().unscheduleAllForOwner(this);
}

std::string Updater::installedPath() const {
    return engine::FileUtils::getInstance().getWritablePath() + INSTALLED_FOLDER + "/";
}

std::string Updater::stagingPath() const {
    return engine::FileUtils::getInstance().getWritablePath() + STAGING_FOLDER + "/";
}

bool Updater::isForThisProcessor(const std::string& name) {
    const std::string zip = ".zip";
    if (name.size() < zip.size() + 2 || name.compare(name.size() - zip.size(), zip.size(), zip) != 0) return true;
    return name.compare(name.size() - zip.size() - 2, 2, PROCESSOR_MARK) == 0;
}

bool Updater::isNewer(const std::string& server, const std::string& local) {
    return VersionNumber::isLess(local, server, 3);
}

bool Updater::placesStayInside(const Json& manifest) {
    if (!manifest.is_object()) return false;
    for (const auto& [name, asset] : assetsOf(manifest).items()) {
        if (!PathGuard::staysInside(name) || md5Of(asset).empty()) return false;
    }
    auto packages = manifest.find("packages");
    if (packages == manifest.end()) return true;
    if (!packages->is_array()) return false;
    for (const auto& base : *packages) {
        if (!base.is_string() || !PathGuard::staysInside(archiveName(base.get<std::string>()))) return false;
    }
    return true;
}

void Updater::report(Report r) const {
    if (callback_) callback_(r);
}

engine::HttpClient& Updater::httpClient() {
    if (platform_.client) return *platform_.client;
    auto* director = engine::Director::getInstance();
    if (!ownClient_ || clientDirector_ != director) {
        ownClient_ = std::make_unique<engine::HttpClient>(*director);
        clientDirector_ = director;
    }
    return *ownClient_;
}

engine::HttpRequestPtr Updater::get(const std::string& url, double timeout,
                                    std::function<void(std::string_view, engine::HttpRequest&)> handler) {
    auto request = httpClient().createRequest(url, engine::HttpRequest::Method::GET, std::move(handler));
    request->setTimeout(timeout);
    request->start();
    return request;
}

void Updater::init(const std::string& sceneName, const std::string& headUrl, Callback callback) {
    callback_ = std::move(callback);
    if (!prepared_) {
        prepare(sceneName);
    } else {
        checkServer(headUrl);
    }
}

void Updater::prepare(const std::string& sceneName) {
    auto& files = engine::FileUtils::getInstance();
    Json packaged = readManifest(platform_.packagedFolder + MANIFEST);
    files.setSearchPaths({installedPath(), platform_.packagedFolder});
    Json inForce = readManifest(files.fullPathForFilename(MANIFEST));
    // A packaged manifest newer than the installed one: the app came anew from the store, and
    // its own files are newer than what an earlier download left.
    if (isNewer(field<std::string>(packaged, "EngineVersion"), field<std::string>(inForce, "EngineVersion")) ||
        isNewer(field<std::string>(packaged, "GameVersion"), field<std::string>(inForce, "GameVersion"))) {
        if (files.isDirectoryExist(installedPath())) (void)files.removeDirectory(installedPath());
        inForce = packaged;
    }
    prepared_ = true;
    engine::Director::getInstance()->getScheduler().scheduleOnce(
        [this, inForce, sceneName](float) {
            loadPackages(inForce);
            AppHooks::enter(sceneName);
        },
        this, 0);
}

void Updater::loadPackages(const Json& manifest) {
    auto packages = manifest.find("packages");
    if (packages == manifest.end() || !packages->is_array()) return;
    auto& files = engine::FileUtils::getInstance();
    for (const auto& base : *packages) {
        if (!base.is_string()) continue;
        std::string name = archiveName(base.get<std::string>());
        if (!PathGuard::staysInside(name)) continue;
        std::string path = files.fullPathForFilename(name);
        if (!path.empty()) ScriptArchiveLoader::instance().loadArchive(path);
    }
}

void Updater::checkServer(const std::string& headUrl) {
    if (platform_.isInternetReachable && !platform_.isInternetReachable()) return report({.code = NO_NETWORK});
    if (checkRequest_) checkRequest_->cancel();
    checkRequest_ = get(headUrl, HEAD_TIMEOUT, [this](std::string_view event, engine::HttpRequest& head) {
        if (event == engine::HttpRequest::INPROGRESS) return;
        if (event == engine::HttpRequest::FAILED) return report({.code = FAILED, .error = head.getErrorCode()});
        if (head.getResponseStatusCode() != 200) return report({.code = BAD_STATUS, .status = head.getResponseStatusCode()});
        baseUrl_ = head.getResponseString();
        baseUrl_.erase(std::remove_if(baseUrl_.begin(), baseUrl_.end(), [](char c) { return c == '\r' || c == '\n'; }),
                       baseUrl_.end());
        checkRequest_ = get(baseUrl_ + "/" + MANIFEST, MANIFEST_TIMEOUT, [this](std::string_view event, engine::HttpRequest& m) {
            if (event == engine::HttpRequest::INPROGRESS) return;
            checkRequest_.reset();
            if (event == engine::HttpRequest::FAILED) return report({.code = FAILED, .error = m.getErrorCode()});
            if (m.getResponseStatusCode() != 200) return report({.code = BAD_STATUS, .status = m.getResponseStatusCode()});
            onManifest(m.getResponseString());
        });
    });
}

void Updater::onManifest(const std::string& text) {
    Json server = json::decode(text);
    // Checked before anything is written: a broken or hostile manifest changes nothing.
    if (!placesStayInside(server)) {
        logger_.warnf("server manifest refused: it does not read or names a place outside the staging folder");
        return report({.code = FAILED, .error = -1});
    }
    Json local = readManifest(engine::FileUtils::getInstance().fullPathForFilename(MANIFEST));
    if (isNewer(field<std::string>(server, "EngineVersion"), field<std::string>(local, "EngineVersion")))
        return report({.code = STORE_UPDATE});
    if (!isNewer(field<std::string>(server, "GameVersion"), field<std::string>(local, "GameVersion"))) {
        prepared_ = false;
        return report({.code = DONE});
    }
    const std::string stagedManifest = stagingPath() + MANIFEST;
    if (auto s = store(stagedManifest, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}); !s) {
        logger_.warnf("server manifest not staged: %s", s.error);
        return report({.code = FAILED, .error = -1});
    }
    serverManifest_ = std::move(server);
    workOutDifference(local, serverManifest_);
    bool onWifi = !platform_.isWifi || platform_.isWifi();
    if (onWifi) return startDownload();
    std::weak_ptr<bool> alive = alive_;
    report({.code = NOT_WIFI, .total = total_, .start = [this, alive] {
                if (alive.lock() && !downloading_) startDownload();
            }});
}

void Updater::workOutDifference(const Json& local, const Json& server) {
    files_.clear();
    total_ = received_ = 0;
    failures_ = running_ = 0;
    auto& files = engine::FileUtils::getInstance();
    const Json& localAssets = assetsOf(local);
    for (const auto& item : assetsOf(server).items()) {
        const std::string name = item.key();
        const Json& asset = item.value();
        const std::string md5 = md5Of(asset);
        const std::string staged = stagingPath() + name;
        auto needed = [&] { return isForThisProcessor(name) && !hasMd5(staged, md5); };
        auto download = [&] {
            std::int64_t size = asset.size() > 1 ? static_cast<std::int64_t>(jsonNumber(asset[1]).value_or(0)) : 0;
            files_.push_back({.name = name, .md5 = md5, .size = size});
            total_ += size;
        };
        auto known = localAssets.find(name);
        if (known == localAssets.end() || md5Of(*known) != md5) {
            if (needed()) download();
            continue;
        }
        // Unchanged: a downloaded copy goes along into the staging folder while it is still
        // whole; a packaged copy stays where it is.
        const std::string installed = installedPath() + name;
        if (!files.isFileExist(installed)) continue;
        bool kept = false;
        if (hasMd5(installed, md5)) {
            auto bytes = files.getDataFromFile(installed);
            kept = bytes && store(staged, bytes.value);
        }
        if (!kept && needed()) download();
    }
}

void Updater::startDownload() {
    downloading_ = true;
    report({.code = PROGRESS, .total = total_, .received = 0});
    engine::Director::getInstance()->getScheduler().scheduleUpdate(this, [this](float) { step(); });
}

void Updater::step() {
    if (files_.empty()) return finish();
    if (running_ == 0 && failures_ >= MAX_FAILURES) {
        stopDownload();
        return report({.code = FAILED, .error = -1});
    }
    if (running_ < MAX_DOWNLOADS && static_cast<int>(files_.size()) > running_) {
        auto next = std::find_if(files_.begin(), files_.end(), [](const Download& d) { return !d.requested; });
        if (next != files_.end()) startFile(*next);
    }
}

void Updater::startFile(Download& file) {
    file.requested = true;
    file.received = 0;
    ++running_;
    double timeout = std::max(static_cast<double>(file.size) / FILE_BYTES_PER_SECOND, FILE_TIMEOUT_FLOOR);
    std::string name = file.name;
    file.request = get(baseUrl_ + "/" + name, timeout,
                       [this, name](std::string_view event, engine::HttpRequest& r) { onFileEvent(name, event, r); });
}

void Updater::onFileEvent(const std::string& name, std::string_view event, engine::HttpRequest& request) {
    auto file = std::find_if(files_.begin(), files_.end(), [&](const Download& d) { return d.name == name; });
    if (file == files_.end()) return;
    if (event == engine::HttpRequest::INPROGRESS) {
        std::int64_t delta = request.getBytesReceived() - file->received;
        if (delta == 0) return;
        file->received += delta;
        received_ += delta;
        return report({.code = PROGRESS, .total = total_, .received = received_});
    }
    --running_;
    file->requested = false;
    file->request.reset();
    const auto& body = request.getResponseData();
    bool arrived = event == engine::HttpRequest::COMPLETED && request.getResponseStatusCode() == 200 &&
                   engine::Md5::fromBytes(body) == file->md5;
    if (arrived) {
        if (auto s = store(stagingPath() + name, body); !s) {
            logger_.warnf("%s not staged: %s", name, s.error);
            arrived = false;
        }
    }
    if (arrived) {
        received_ += static_cast<std::int64_t>(body.size()) - file->received;
        files_.erase(file);
        if (failures_ > 0) --failures_;
        return;
    }
    ++failures_;
    received_ -= file->received;
    file->received = 0;
    report({.code = PROGRESS, .total = total_, .received = received_});
}

void Updater::stopDownload() {
    downloading_ = false;
    if (auto* director = engine::Director::peekInstance()) director->getScheduler().unscheduleUpdate(this);
}

void Updater::finish() {
    stopDownload();
    auto& files = engine::FileUtils::getInstance();
    if (files.isDirectoryExist(installedPath())) (void)files.removeDirectory(installedPath());
    auto withoutSlash = [](std::string path) {
        path.pop_back();
        return path;
    };
    if (auto moved = files.renameFile(withoutSlash(stagingPath()), withoutSlash(installedPath())); !moved) {
        // The staged files stay for the next check, which finds them whole and fetches nothing again.
        logger_.warnf("staged files not installed: %s", moved.error);
        return report({.code = FAILED, .error = -1});
    }
    loadPackages(serverManifest_);
    // Pictures and frames read before now may come from replaced files.
    auto* director = engine::Director::getInstance();
    director->getSpriteFrameCache().removeAll();
    director->getTextureCache().removeAllTextures();
    prepared_ = false;
    report({.code = DONE});
}

}  // namespace rdv
