/*
 * Gathers the resource folders that exist, the ones beside the executable before the source
 * tree's, and reads the program's own path from the /proc link, which is where that path exists on
 * Linux.
 */
#include "engine/ResourceRoots.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> ResourceRoots::find(const std::string& executablePath, const std::string& sourceResDir) {
    std::vector<fs::path> candidates;
    if (!executablePath.empty()) {
        fs::path bin = fs::path(executablePath).parent_path();
        candidates.push_back(bin / "res");
        candidates.push_back(bin.parent_path() / "share" / "redorev" / "res");
    }
    if (!sourceResDir.empty()) candidates.emplace_back(sourceResDir);

    std::vector<std::string> out;
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (!fs::is_directory(p, ec)) continue;
        // Resolving links and ".." first lets two spellings of one folder compare equal below, so
        // it is listed once, at its earliest place.
        std::string folder = fs::weakly_canonical(p, ec).string();
        if (ec) folder = p.lexically_normal().string();
        if (folder.empty() || folder.back() != '/') folder += '/';
        if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
    }
    return out;
}

std::string ResourceRoots::executablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace engine
