#pragma once
// The hot-update controller: at every start it checks what the last hot update stored in the
// update folder (needUpdate) and loads the downloaded script archives (checkUpdateFile), before
// any other app code runs; the login-time hot update later uses its folder operations and its
// current resource list. One instance is kept in the global updateController().
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/util/Json.h"
#include "core/util/Logger.h"

namespace rdv {

class UpdateController {
public:
    // Makes the update folder when missing and appends it to the engine's search paths, after
    // those already set.
    UpdateController();

    // The start-up check: makes the folders; files under res/ that match an entry of the
    // installed list move to the entry's place, the others are deleted; when a listed file is
    // missing, a script archive is damaged or the list does not read, the folder is cleared.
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
    // True when the folder exists or could be made.
    bool checkDirOK(const std::string& path) const;
    // Loads the script archives of the installed list for this processor when the list is newer
    // than the installed app. The desktop reports no app version, so nothing loads there.
    void checkUpdateFile();
    // Whether an archive's path and name carry this processor's mark ("64" on 64-bit ARM, else "32").
    static bool isLoad(const std::string& pathAndName);
    // The installed list, or null when there is no "ResList" (or it does not read).
    Json getUpdateConfig() const;
    const Json& getCurFileList() const { return fileList_; }
    // A dotted version as one number: each of the first four parts (at most `count` when above 0)
    // times 100 to the power of 4 - its position; 1.0.2.3 gives 1000203. No version gives 0.
    static long long getVersionNum(const std::string& version, int count = 0);
    // The installed app's version as the phone reports it; none on other platforms.
    static std::optional<std::string> getAppVersion();

    // Where an archive is handed to be loaded (the engine's loader of script archives); empty in a
    // build that has none.
    static inline std::function<void(const std::string& archivePath)> scriptLoader;

private:
    static Json defaultList();

    Json fileList_;
    Logger logger_{"UpdateController"};
};

// The global update controller; null before the boot has made it.
UpdateController* updateController();
// Boot step: makes the global update controller and runs needUpdate, then checkUpdateFile.
void startUpdateCheck();

}  // namespace rdv
