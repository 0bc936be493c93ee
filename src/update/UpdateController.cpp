#include "update/UpdateController.h"

#include <filesystem>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/util/CoreHelpers.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "update/ResList.h"
#include "update/UpdateConfig.h"

namespace rdv {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<UpdateController>& globalController() {
    static std::unique_ptr<UpdateController> instance;
    return instance;
}

std::string textOf(const Json& entry, const char* key) {
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) return "";
    return entry[key].get<std::string>();
}

const Json& stageOf(const Json& list) {
    static const Json none = Json::array();
    if (!list.is_object() || !list.contains("stage") || !list["stage"].is_array()) return none;
    return list["stage"];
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

Json UpdateController::defaultList() {
    return Json{{"ver", getAppVersion().value_or("1.0.0")}, {"stage", Json::array()}, {"remove", Json::array()}};
}

std::optional<std::string> UpdateController::getAppVersion() {
    // On the phones the native layer is asked directly (the registries do not exist yet when the
    // start-up check runs); this build has no phone layer and every other platform answers none.
    return std::nullopt;
}

bool UpdateController::checkDirOK(const std::string& path) const {
    return CoreHelpers::isDirExist(path) || CoreHelpers::mkdir(path);
}

Json UpdateController::getUpdateConfig() const {
    auto text = engine::FileUtils::getInstance().getStringFromFile(UpdateConfig::Lobby_List_file());
    if (!text) return nullptr;
    return ResList::parse(text.value);
}

void UpdateController::clearUpdDir() {
    CoreHelpers::rmdir(UpdateConfig::UpdatePath());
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
    const Json& stage = stageOf(list);
    for (const auto& [full, name] : files) {
        auto digest = engine::Md5::fromFile(full);
        bool matched = false;
        if (digest) {
            for (size_t i = 0; i < stage.size(); ++i) {
                if (textOf(stage[i], "code") == digest.value) {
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
        if (installed.is_object()) list = installed;
        else failed = true;
    }

    const Json& stage = stageOf(list);
    std::vector<bool> verified(stage.size(), false);
    checkResource(
        list,
        [&](size_t index, const Json& entry, const std::string& name) {
            std::string place = "res/" + name;
            std::string wanted = textOf(entry, "path") + textOf(entry, "name");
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
        std::string act = textOf(entry, "act");
        if (act == "replace") {
            failed = !verified[i];
        } else if (act == "load") {
            auto digest = engine::Md5::fromFile(root + textOf(entry, "path") + textOf(entry, "name"));
            failed = !digest || digest.value != textOf(entry, "code");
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
    auto appVersion = getAppVersion();
    if (!list.is_object() || !appVersion) return;
    if (!(*appVersion < textOf(list, "ver"))) return;
    for (const auto& entry : stageOf(list)) {
        if (textOf(entry, "act") != "load") continue;
        std::string place = textOf(entry, "path") + textOf(entry, "name");
        if (!isLoad(place)) continue;
        if (scriptLoader) scriptLoader(UpdateConfig::UpdatePath() + place);
    }
}

long long UpdateController::getVersionNum(const std::string& version, int count) {
    if (version.empty()) return 0;
    auto parts = CoreHelpers::Split(version, ".");
    long long total = 0;
    long long weight = 1000000;  // 100^3 for the first part
    for (size_t i = 0; i < parts.size() && i < 4; ++i) {
        if (count > 0 && static_cast<int>(i) >= count) break;
        total += std::strtoll(parts[i].c_str(), nullptr, 10) * weight;
        weight /= 100;
    }
    return total;
}

}  // namespace rdv
