#pragma once
// The update's file functions, with its settings as `conf`. They work on absolute paths and run
// before the registries exist, so they ask the engine and the platform directly.
#include <functional>
#include <optional>
#include <string>

#include "update/UpdateConfig.h"

namespace rdv {

struct UpdateFunctions {
    using conf = UpdateConfig;

    static bool isFileExist(const std::string& path);
    // Leaves the process's working folder as it is.
    static bool isDirExist(const std::string& path);
    // Every missing folder along the path, one level at a time; empty and "." parts are dropped,
    // ".." drops the part before it and a ".." with nothing before it answers false.
    static bool mkdir(const std::string& path);
    // The folder with everything in it; true in every case.
    static bool rmdir(const std::string& path);
    // Empties the file, then deletes it.
    static void removeFile(const std::string& path);
    // True when the folder exists or has just been made.
    static bool checkDirOK(const std::string& path);
    // The installed app's version as the phone reports it; none on the other platforms.
    static std::optional<std::string> getAppVersion();
    // A dotted version as one number: each of the first four parts (at most `count` when above 0)
    // times 100 to the power of 4 - its position, so 1.0.2.3 gives 1000203 and 1.2 gives 1020000.
    // A part of 100 or more spills into the part before it (1.0.100 equals 1.1.0). No version
    // gives 0.
    static long long getVersionNum(const std::string& version, int count = 0);

    // What the phone's native layer would report as the app version; unset on the desktop. A test
    // sets it to stand in for a phone.
    static inline std::function<std::optional<std::string>()> appVersionSource;
};

}  // namespace rdv
