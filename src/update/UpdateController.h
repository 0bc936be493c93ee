#pragma once
// The hot-update controller: at every start it checks what the last hot update stored in the
// update folder (needUpdate) and loads the downloaded script archives (checkUpdateFile), before
// any other app code runs; the login-time hot update later uses its requests, its folder
// operations and its current resource list. One instance is kept in the global updateController().
// It belongs to no registry, so a rebuild of the registries leaves it and its requests alone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/Json.h"
#include "core/util/Logger.h"
#include "engine/net/HttpRequest.h"
#include "update/UpdateFunctions.h"

namespace engine {
class Director;
class HttpClient;
}  // namespace engine

namespace rdv {

class UpdateController {
public:
    // What requestFromServer reports: any number of "progress" events while bytes arrive, then one
    // "completed" (a reply, whatever its status) or "failed".
    static constexpr std::string_view COMPLETED = "completed";
    static constexpr std::string_view PROGRESS = "progress";
    static constexpr std::string_view FAILED = "failed";
    static constexpr double REQUEST_TIMEOUT = 15;
    // A resource list is a few KiB; one larger than this is refused like one that does not read.
    static constexpr std::size_t MAX_LIST_BYTES = 4 * 1024 * 1024;

    struct RequestEvent {
        std::string_view name;
        long status = 0;          // completed
        std::string body;         // completed, unless the body went to a file
        std::string md5;          // completed download: the MD5 of what was written
        std::int64_t dltotal = 0;  // progress: the bytes received so far
        int errorCode = 0;        // failed
        bool tooLarge = false;    // failed: the body passed the request's bound
    };
    using RequestCallback = std::function<void(const RequestEvent& event)>;

    // Makes the update folder when missing and appends its res/ folder and then itself to the
    // engine's search paths, after those already set.
    UpdateController();
    ~UpdateController();
    UpdateController(const UpdateController&) = delete;
    UpdateController& operator=(const UpdateController&) = delete;

    // The start-up check: makes the folders; files under res/ that match an entry of the
    // installed list move to the entry's place, the others are deleted; when a listed file is
    // missing, a script archive is damaged, or the list does not read or names a place outside
    // the folder, the folder is cleared.
    void needUpdate();
    // Deletes the update folder, makes it and its folders res/ and restmp/ again, and makes the
    // default list current.
    void clearUpdDir();
    // Walks the files under res/ of the update folder, depth first: for a file whose MD5 equals
    // the code of an entry of `list`'s stage (the first such entry), onMatch(entry index, entry,
    // name relative to res/); for any other file onUnmatched(its full path).
    void checkResource(const Json& list,
                       const std::function<void(size_t index, const Json& entry, const std::string& name)>& onMatch,
                       const std::function<void(const std::string& path)>& onUnmatched) const;
    bool checkDirOK(const std::string& path) const { return UpdateFunctions::checkDirOK(path); }
    // Hands the installed list's script archives for this processor to the archive loader when the
    // list is newer than the installed app, the versions compared part by part as numbers. The
    // desktop reports no app version, so nothing loads there.
    void checkUpdateFile();
    // Whether an archive's path and name carry this processor's mark ("64" on 64-bit ARM, else "32").
    static bool isLoad(const std::string& pathAndName);
    // The installed list, or null when there is no "ResList" (or it does not read).
    Json getUpdateConfig() const;
    // A GET with a 15-second time-out; every event of it goes to the callback. A body of more than
    // `maxBodyBytes` (0: no bound) stops the transfer, which fails with `tooLarge`. The request is
    // returned so that its owner can cancel it.
    engine::HttpRequestPtr requestFromServer(const std::string& url, RequestCallback callback,
                                             std::size_t maxBodyBytes = 0);
    // The same GET with its body written to `path` (made anew) as it arrives and its MD5 taken on
    // the way, so that a file of any size is never held in memory: "completed" carries the status
    // and the MD5, no body. The file is removed when the transfer fails or cannot be written.
    engine::HttpRequestPtr downloadFromServer(const std::string& url, const std::string& path, RequestCallback callback);
    static long long getVersionNum(const std::string& version, int count = 0) {
        return UpdateFunctions::getVersionNum(version, count);
    }
    // The current list: the installed one that passed the check, the default one, or the list of
    // the last login-time update that completed in this run.
    const Json& getCurFileList() const { return fileList_; }
    void setCurFileList(Json list) { fileList_ = std::move(list); }
    static UpdateFunctions getUpd() { return {}; }

private:
    static Json defaultList();
    engine::HttpRequestPtr makeRequest(const std::string& url, RequestCallback callback,
                                       std::function<void(RequestEvent&)> completing);
    engine::HttpClient& httpClient();

    Json fileList_;
    // Made on first use on the director of the moment (the controller is made before the first
    // scene, and tests start a fresh director per case).
    std::unique_ptr<engine::HttpClient> client_;
    engine::Director* clientDirector_ = nullptr;
    Logger logger_{"UpdateController"};
};

// The global update controller; null before the boot has made it.
UpdateController* updateController();
// Boot step: makes the global update controller and runs needUpdate, then checkUpdateFile.
void startUpdateCheck();

}  // namespace rdv
