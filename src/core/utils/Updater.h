#pragma once
// A self-contained downloader of resources and script archives, driven by a JSON manifest
// ("version.json") that gives the MD5 and the size of every file. New files are staged in one
// folder, which takes the installed folder's place once every file has arrived; up to five
// downloads run at a time and one callback hears everything. Nothing in the app starts it: the
// login uses the hot update of the update folder.
//
// Manifest: {EngineVersion, GameVersion, asserts: {name: [md5, size]}, packages: [base names]};
// each package archive is its base name, the processor mark and ".zip".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "core/util/Logger.h"
#include "engine/net/HttpRequest.h"

namespace engine {
class Director;
class HttpClient;
}  // namespace engine

namespace rdv {

class Updater {
public:
    static constexpr int MAX_DOWNLOADS = 5;
    static constexpr int MAX_FAILURES = 5;
    static constexpr const char* MANIFEST = "version.json";
    static constexpr const char* INSTALLED_FOLDER = "URes";
    static constexpr const char* STAGING_FOLDER = "UTmp";
    static constexpr double HEAD_TIMEOUT = 15;
    static constexpr double MANIFEST_TIMEOUT = 30;
#if defined(__aarch64__)
    static constexpr const char* PROCESSOR_MARK = "64";
#else
    static constexpr const char* PROCESSOR_MARK = "32";
#endif

    // The first argument of every report.
    enum Code {
        DONE = 1,          // finished, or nothing to update
        PROGRESS = 2,      // total, received
        NO_NETWORK = 3,
        BAD_STATUS = 4,    // status
        FAILED = 5,        // error: the transfer's code, or -1 (five failed downloads; a manifest
                           // that does not read or names a place outside its folders; staged files
                           // that could not be stored or installed)
        STORE_UPDATE = 6,  // the server's EngineVersion is newer
        NOT_WIFI = 7,      // total, start: the caller decides whether to download
    };
    struct Report {
        Code code = DONE;
        std::int64_t total = 0;
        std::int64_t received = 0;
        long status = 0;
        int error = 0;
        std::function<void()> start = nullptr;
    };
    using Callback = std::function<void(const Report& report)>;

    // What the downloader needs of the platform and the engine.
    struct Platform {
        // Network reachability; a desktop counts as reachable over Wi-Fi when none is given.
        std::function<bool()> isInternetReachable;
        std::function<bool()> isWifi;
        // The packaged resources' folder.
        std::string packagedFolder = "res/";
        // The transport; null makes one of its own on the director of the moment.
        engine::HttpClient* client = nullptr;
    };

    Updater();
    explicit Updater(Platform platform);
    // Stops its downloads and its frame step; nothing is reported afterwards.
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // The first call of a run prepares the folders, loads the packages and enters `sceneName`
    // again on the next frame; every later call checks the server through the head file at
    // `headUrl`, whose body is the base address of the manifest and the files.
    void init(const std::string& sceneName, const std::string& headUrl, Callback callback);

    // Whether the first call of this run has prepared the folders (cleared again when a check
    // ends with DONE, so that the next call prepares anew).
    static bool isPrepared() { return prepared_; }
    static void resetPrepared() { prepared_ = false; }

    // "a/b.png" is needed unless it is another processor's archive ("game64.zip" on a "32" build).
    static bool isForThisProcessor(const std::string& name);
    // The server's version is newer over the first three parts, read as numbers.
    static bool isNewer(const std::string& server, const std::string& local);
    // Every asset name and package archive of the manifest lies inside the folder it is stored in.
    static bool placesStayInside(const Json& manifest);

    std::int64_t totalBytes() const { return total_; }
    std::int64_t receivedBytes() const { return received_; }
    int failures() const { return failures_; }

private:
    struct Download {
        std::string name;
        std::string md5;
        std::int64_t size = 0;
        bool requested = false;  // its request is running
        std::int64_t received = 0;
        engine::HttpRequestPtr request = nullptr;
    };

    std::string installedPath() const;
    std::string stagingPath() const;
    engine::HttpClient& httpClient();
    engine::HttpRequestPtr get(const std::string& url, double timeout,
                               std::function<void(std::string_view event, engine::HttpRequest& request)> handler);
    void report(Report r) const;

    void prepare(const std::string& sceneName);
    void loadPackages(const Json& manifest);
    void checkServer(const std::string& headUrl);
    void onManifest(const std::string& text);
    // The files to download (and the copies kept) between the manifest in force and the server's.
    void workOutDifference(const Json& local, const Json& server);
    void startDownload();
    void step();
    void startFile(Download& file);
    void onFileEvent(const std::string& name, std::string_view event, engine::HttpRequest& request);
    void stopDownload();
    void finish();

    Platform platform_;
    Callback callback_;
    std::string baseUrl_;
    Json serverManifest_;
    std::vector<Download> files_;
    std::int64_t total_ = 0;
    std::int64_t received_ = 0;
    int failures_ = 0;
    int running_ = 0;
    bool downloading_ = false;
    engine::HttpRequestPtr checkRequest_;
    std::unique_ptr<engine::HttpClient> ownClient_;
    engine::Director* clientDirector_ = nullptr;
    // Seen by the start function of a NOT_WIFI report, which the caller may keep past the updater.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Logger logger_{"Updater"};

    static inline bool prepared_ = false;
};

}  // namespace rdv
