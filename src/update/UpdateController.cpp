#include "update/UpdateController.h"

#include <filesystem>
#include <vector>

#include "core/util/JsonField.h"
#include "core/utils/ScriptArchiveLoader.h"
#include "core/utils/VersionNumber.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/net/HttpClient.h"
#include "update/ResList.h"
#include "update/UpdateConfig.h"

namespace rdv {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<UpdateController>& globalController() {
    static std::unique_ptr<UpdateController> instance;
    return instance;
}

}  // namespace

UpdateController* updateController() { return globalController().get(); }

void startUpdateCheck() {
    globalController() = std::make_unique<UpdateController>();
    globalController()->needUpdate();
    globalController()->checkUpdateFile();
}

UpdateController::UpdateController() : fileList_(defaultList()) {
    checkDirOK(UpdateConfig::UpdatePath());
    engine::FileUtils::getInstance().addSearchPath(UpdateConfig::UpdatePath());
}

UpdateController::~UpdateController() = default;

Json UpdateController::defaultList() {
    return Json{{"ver", UpdateFunctions::getAppVersion().value_or("1.0.0")},
                {"stage", Json::array()},
                {"remove", Json::array()}};
}

Json UpdateController::getUpdateConfig() const {
    auto text = engine::FileUtils::getInstance().getStringFromFile(UpdateConfig::Lobby_List_file());
    if (!text) return nullptr;
    return ResList::parse(text.value);
}

void UpdateController::clearUpdDir() {
    UpdateFunctions::rmdir(UpdateConfig::UpdatePath());
    checkDirOK(UpdateConfig::UpdatePath());
    checkDirOK(UpdateConfig::UpdatePath_RES());
    checkDirOK(UpdateConfig::UpdatePath_RES_TMP());
    fileList_ = defaultList();
}

void UpdateController::checkResource(
    const Json& list, const std::function<void(size_t, const Json&, const std::string&)>& onMatch,
    const std::function<void(const std::string&)>& onUnmatched) const {
    const std::string root = UpdateConfig::UpdatePath_RES();
    // The files first, then the calls: a match may move its file within the walked folder.
    std::vector<std::pair<std::string, std::string>> files;  // full path, name relative to res/
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        std::string full = it->path().string();
        files.emplace_back(full, full.substr(root.size()));
    }
    const Json& stage = ResList::stageOf(list);
    for (const auto& [full, name] : files) {
        auto digest = engine::Md5::fromFile(full);
        bool matched = false;
        if (digest) {
            for (size_t i = 0; i < stage.size(); ++i) {
                if (field<std::string>(stage[i], "code") == digest.value) {
                    if (onMatch) onMatch(i, stage[i], name);
                    matched = true;
                    break;
                }
            }
        }
        if (!matched && onUnmatched) onUnmatched(full);
    }
}

void UpdateController::needUpdate() {
    const std::string root = UpdateConfig::UpdatePath();
    checkDirOK(root);
    checkDirOK(UpdateConfig::UpdatePath_RES());
    checkDirOK(UpdateConfig::UpdatePath_RES_TMP());

    auto& files = engine::FileUtils::getInstance();
    bool failed = false;
    Json list = defaultList();
    if (files.isFileExist(UpdateConfig::Lobby_List_file())) {
        Json installed = getUpdateConfig();
        // A list that would move files outside the folder is as good as none.
        if (installed.is_object() && ResList::placesStayInside(installed)) list = installed;
        else failed = true;
    }

    const Json& stage = ResList::stageOf(list);
    std::vector<bool> verified(stage.size(), false);
    checkResource(
        list,
        [&](size_t index, const Json& entry, const std::string& name) {
            std::string place = "res/" + name;
            std::string wanted = ResList::placeOf(entry);
            if (place != wanted) {
                checkDirOK(fs::path(root + wanted).parent_path().string() + "/");
                if (auto s = files.renameFile(root + place, root + wanted); !s)
                    logger_.warnf("could not move %s: %s", place, s.error);
            }
            verified[index] = true;
        },
        [&](const std::string& path) { (void)files.removeFile(path); });

    for (size_t i = 0; i < stage.size() && !failed; ++i) {
        const Json& entry = stage[i];
        std::string act = field<std::string>(entry, "act");
        if (act == "replace") {
            failed = !verified[i];
        } else if (act == "load") {
            auto digest = engine::Md5::fromFile(root + ResList::placeOf(entry));
            failed = !digest || digest.value != field<std::string>(entry, "code");
        }
    }
    if (failed) {
        logger_.warnf("the update folder failed its check and is cleared");
        clearUpdDir();
        return;
    }
    fileList_ = list;
}

bool UpdateController::isLoad(const std::string& pathAndName) {
#if defined(__aarch64__)
    return pathAndName.find("64") != std::string::npos;
#else
    return pathAndName.find("32") != std::string::npos;
#endif
}

void UpdateController::checkUpdateFile() {
    Json list = getUpdateConfig();
    auto appVersion = UpdateFunctions::getAppVersion();
    if (!list.is_object() || !appVersion || !ResList::placesStayInside(list)) return;
    // By numbers, not by text: a list for 1.10.0 is newer than the app 1.9.0.
    if (!VersionNumber::isLess(*appVersion, field<std::string>(list, "ver"))) return;
    for (const auto& entry : ResList::stageOf(list)) {
        if (field<std::string>(entry, "act") != "load") continue;
        std::string place = ResList::placeOf(entry);
        if (isLoad(place)) ScriptArchiveLoader::instance().loadArchive(UpdateConfig::UpdatePath() + place);
    }
}

engine::HttpClient& UpdateController::httpClient() {
    auto* director = engine::Director::getInstance();
    if (!client_ || clientDirector_ != director) {
        client_ = std::make_unique<engine::HttpClient>(*director);
        clientDirector_ = director;
    }
    return *client_;
}

engine::HttpRequestPtr UpdateController::requestFromServer(const std::string& url, RequestCallback callback) {
    auto request = httpClient().createRequest(
        url, engine::HttpRequest::Method::GET,
        [callback = std::move(callback)](std::string_view event, engine::HttpRequest& r) {
            RequestEvent report;
            if (event == engine::HttpRequest::INPROGRESS) {
                report.name = PROGRESS;
                report.dltotal = r.getBytesReceived();
            } else if (event == engine::HttpRequest::COMPLETED) {
                report.name = COMPLETED;
                report.status = r.getResponseStatusCode();
                report.body = r.getResponseString();
            } else {
                report.name = FAILED;
                report.errorCode = r.getErrorCode();
            }
            callback(report);
        });
    request->setTimeout(REQUEST_TIMEOUT);
    request->start();
    return request;
}

}  // namespace rdv
