/*
 * Keeps the update folder usable from one start to the next and makes the update's two kinds of
 * GET. startUpdateCheck builds the global controller, then runs needUpdate before checkUpdateFile,
 * so that archives are loaded from a folder that has just been checked or cleared. needUpdate has
 * checkResource match the files under res/ by MD5 and leaves the accepted list in fileList_.
 * requestFromServer and downloadFromServer both go through makeRequest; they differ in where the
 * body sink puts the bytes and in what their completing step adds to the final event.
 */
#include "update/UpdateController.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // Made at the first call and null until startUpdateCheck fills it.
    static std::unique_ptr<UpdateController> instance;
    return instance;
}

}  // namespace

UpdateController* updateController() { return globalController().get(); }

void startUpdateCheck() {
    // A second call replaces the controller and destroys the earlier one with its HTTP client, so
    // a pointer taken from updateController() before that must be fetched again.
    globalController() = std::make_unique<UpdateController>();
    globalController()->needUpdate();
    globalController()->checkUpdateFile();
}

// Starting from the default list gives getCurFileList an object to return even before needUpdate
// has run.
UpdateController::UpdateController() : fileList_(defaultList()) {
    checkDirOK(UpdateConfig::UpdatePath());
    // A "replace" file lies at its list place under res/ of the update folder, while the screens
    // name it as the shipped folder does ("resource/login/btn_guest.png" for
    // res/resource/login/btn_guest.png): the update folder's copy of the resource root is searched
    // first, then the update folder itself for the names that carry their folder.
    auto& files = engine::FileUtils::getInstance();
    files.addSearchPath(UpdateConfig::UpdatePath_RES());
    files.addSearchPath(UpdateConfig::UpdatePath());
}

UpdateController::~UpdateController() = default;

// Stands for a client without an installed update: the app's own version, or 1.0.0 where none is
// reported, and no entries.
Json UpdateController::defaultList() {
    return Json{{"ver", UpdateFunctions::getAppVersion().value_or("1.0.0")},
                {"stage", Json::array()},
                {"remove", Json::array()}};
}

Json UpdateController::getUpdateConfig() const {
    auto text = engine::FileUtils::getInstance().getStringFromFile(UpdateConfig::Lobby_List_file());
    // A missing file and an unreadable text both end as null, so callers test the result with
    // is_object() first.
    if (!text) return nullptr;
    return ResList::parse(text.value);
}

// The installed list lies in this folder and goes with it, so a checkUpdateFile that follows finds
// no list and loads nothing.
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
    // With the error_code forms a missing or unreadable folder ends the walk instead of throwing;
    // the files gathered up to then are still handled.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that a file whose kind cannot be read is skipped without ending
        // the walk.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        std::string full = it->path().string();
        // root ends in "/", so cutting its length leaves a relative name: "<root>login/a.png"
        // gives "login/a.png".
        files.emplace_back(full, full.substr(root.size()));
    }
    const Json& stage = ResList::stageOf(list);
    for (const auto& [full, name] : files) {
        auto digest = engine::Md5::fromFile(full);
        bool matched = false;
        // A file that cannot be read has no digest and counts as unmatched, which in needUpdate
        // means it is deleted.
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

// Chooses the list, brings res/ in line with it, then checks that the listed files are there.
// Without an installed list the default one is used; its stage is empty, so whatever lies under
// res/ matches nothing and is removed.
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
    // One flag per stage entry, set when the walk finds a file with its code and read by the check
    // of the "replace" entries below.
    std::vector<bool> verified(stage.size(), false);
    checkResource(
        list,
        [&](size_t index, const Json& entry, const std::string& name) {
            // checkResource names files relative to res/ but placeOf is relative to the update
            // folder; the prefix brings both to the same base before they are compared.
            std::string place = "res/" + name;
            std::string wanted = ResList::placeOf(entry);
            if (place != wanted) {
                // A rename does not make folders, so the target's parent has to exist first.
                checkDirOK(fs::path(root + wanted).parent_path().string() + "/");
                if (auto s = files.renameFile(root + place, root + wanted); !s)
                    logger_.warnf("could not move %s: %s", place, s.error);
            }
            verified[index] = true;
        },
        [&](const std::string& path) { (void)files.removeFile(path); });

    // Stops at the first failure and is skipped when the list was already refused. The walk
    // covered res/ alone, so a "load" archive is hashed here at its listed place; entries with
    // another act are not checked.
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
        // clearUpdDir has already made the default list current, so the rejected one must not be
        // stored after it.
        return;
    }
    fileList_ = list;
}

// The mark is searched in the whole place, folders included, and the processor is settled at
// compile time.
bool UpdateController::isLoad(const std::string& pathAndName) {
#if defined(__aarch64__)
    return pathAndName.find("64") != std::string::npos;
#else
    return pathAndName.find("32") != std::string::npos;
#endif
}

// Reads the file again instead of using fileList_, so it needs needUpdate to have run first and
// cleared a damaged folder.
void UpdateController::checkUpdateFile() {
    Json list = getUpdateConfig();
    auto appVersion = UpdateFunctions::getAppVersion();
    if (!list.is_object() || !appVersion || !ResList::placesStayInside(list)) return;
    // By numbers, not by text: a list for 1.10.0 is newer than the app 1.9.0.
    if (!VersionNumber::isLess(*appVersion, field<std::string>(list, "ver"))) return;
    for (const auto& entry : ResList::stageOf(list)) {
        if (field<std::string>(entry, "act") != "load") continue;
        std::string place = ResList::placeOf(entry);
        // Archives are handed over in the order of the stage.
        if (isLoad(place)) ScriptArchiveLoader::instance().loadArchive(UpdateConfig::UpdatePath() + place);
    }
}

// The client is built on a reference to the director, so a change of director calls for a new
// client.
engine::HttpClient& UpdateController::httpClient() {
    auto* director = engine::Director::getInstance();
    if (!client_ || clientDirector_ != director) {
        client_ = std::make_unique<engine::HttpClient>(*director);
        clientDirector_ = director;
    }
    return *client_;
}

// Turns the engine's events into RequestEvent. `completing` sees the final event before the
// callback does and may rewrite it, as a download does when it turns "completed" into "failed".
engine::HttpRequestPtr UpdateController::makeRequest(const std::string& url, RequestCallback callback,
                                                     std::function<void(RequestEvent&)> completing) {
    auto request = httpClient().createRequest(
        url, engine::HttpRequest::Method::GET,
        [callback = std::move(callback), completing = std::move(completing)](std::string_view event,
                                                                             engine::HttpRequest& r) {
            RequestEvent report;
            if (event == engine::HttpRequest::INPROGRESS) {
                report.name = PROGRESS;
                report.dltotal = r.getBytesReceived();
            } else if (event == engine::HttpRequest::COMPLETED) {
                report.name = COMPLETED;
                report.status = r.getResponseStatusCode();
            } else {
                report.name = FAILED;
                report.errorCode = r.getErrorCode();
            }
            if (event != engine::HttpRequest::INPROGRESS) completing(report);
            callback(report);
        });
    request->setTimeout(REQUEST_TIMEOUT);
    return request;
}

engine::HttpRequestPtr UpdateController::requestFromServer(const std::string& url, RequestCallback callback,
                                                           std::size_t maxBodyBytes) {
    struct Body {
        std::string bytes;
        bool tooLarge = false;
    };
    // Shared by the sink and the completing step, so the bytes live as long as either of them.
    auto body = std::make_shared<Body>();
    auto request = makeRequest(url, std::move(callback), [body](RequestEvent& report) {
        // The final event is the last use of the bytes, so they are moved out, not copied.
        if (report.name == COMPLETED) report.body = std::move(body->bytes);
        report.tooLarge = body->tooLarge;
    });
    request->setBodySink([body, maxBodyBytes](const char* data, std::size_t size) {
        // Tested before appending, so the bound is never passed in memory. With a bound of 10 and
        // 8 bytes held, a piece of 2 fits and a piece of 3 stops the transfer.
        if (maxBodyBytes > 0 && body->bytes.size() + size > maxBodyBytes) {
            body->tooLarge = true;
            return false;
        }
        body->bytes.append(data, size);
        return true;
    });
    request->start();
    return request;
}

engine::HttpRequestPtr UpdateController::downloadFromServer(const std::string& url, const std::string& path,
                                                            RequestCallback callback) {
    struct Download {
        std::FILE* file = nullptr;
        engine::Md5::Stream md5;
        // Closes the file when the request is dropped without a final event.
        ~Download() {
            if (file) std::fclose(file);
        }
    };
    auto download = std::make_shared<Download>();
    download->file = std::fopen(path.c_str(), "wb");
    // The request still starts: the sink refuses the first bytes, and an empty reply is turned
    // into a failure in the completing step, so the caller hears of it through the usual callback.
    if (!download->file) logger_.warnf("cannot write %s: %s", path, std::strerror(errno));
    auto request = makeRequest(url, std::move(callback), [download, path](RequestEvent& report) {
        // Closed before the caller moves the file; a close can report a write that failed late.
        bool written = download->file != nullptr;
        if (download->file) written = std::fclose(download->file) == 0 && written;
        // Cleared so that the destructor does not close the file a second time.
        download->file = nullptr;
        if (report.name == COMPLETED && !written) {
            report.name = FAILED;
            report.errorCode = engine::HttpRequest::ERROR_WRITE;
        }
        if (report.name == COMPLETED) {
            report.md5 = download->md5.hex();
        } else {
            // Also reached by a reply that was turned into a failure just above, so no
            // half-written file is left under the path.
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    });
    request->setBodySink([download](const char* data, std::size_t size) {
        // A short write ends the transfer before the digest is updated, so the MD5 covers just the
        // bytes that were handed to the file.
        if (!download->file || std::fwrite(data, 1, size, download->file) != size) return false;
        download->md5.update(data, size);
        return true;
    });
    request->start();
    return request;
}

}  // namespace rdv
