/*
 * Passes plain file questions on to CoreHelpers and adds the emptying delete, the app version from
 * a settable source and the packing of a dotted version into one number.
 */
#include "update/UpdateFunctions.h"

#include "core/util/CoreHelpers.h"
#include "core/utils/VersionNumber.h"
#include "engine/FileUtils.h"

namespace rdv {

bool UpdateFunctions::isFileExist(const std::string& path) { return CoreHelpers::isFileExist(path); }

bool UpdateFunctions::isDirExist(const std::string& path) { return CoreHelpers::isDirExist(path); }

bool UpdateFunctions::mkdir(const std::string& path) { return CoreHelpers::mkdir(path); }

bool UpdateFunctions::rmdir(const std::string& path) { return CoreHelpers::rmdir(path); }

void UpdateFunctions::removeFile(const std::string& path) {
    auto& files = engine::FileUtils::getInstance();
    // Without this test the write below could create a file that was not there.
    if (!files.isFileExist(path)) return;
    (void)files.writeStringToFile("", path);
    (void)files.removeFile(path);
}

// mkdir is tried when the folder is missing, and its failure is the answer.
bool UpdateFunctions::checkDirOK(const std::string& path) { return isDirExist(path) || mkdir(path); }

std::optional<std::string> UpdateFunctions::getAppVersion() {
    // The phones answer through their native layer; this build has none, so only a stand-in does.
    if (appVersionSource) return appVersionSource();
    return std::nullopt;
}

long long UpdateFunctions::getVersionNum(const std::string& version, int count) {
    auto parts = VersionNumber::parts(version);
    long long total = 0;
    long long weight = 1000000;  // 100^3 for the first part
    for (size_t i = 0; i < parts.size() && i < 4; ++i) {
        if (count > 0 && static_cast<int>(i) >= count) break;
        total += parts[i] * weight;
        // The weights run 1000000, 10000, 100, 1, so 1.2 is 1000000 + 2 * 10000.
        weight /= 100;
    }
    return total;
}

}  // namespace rdv
