/*
 * Registers two disk cache folders with the image loader, each with a callback that trims it to a
 * file limit. The callbacks capture nothing and pass the path they are given to prune, which lists
 * the folder and deletes the files with the oldest access times until the limit is met.
 */
#include "app/common/ImageCacheTypes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/http/ImageLoader.h"
#include "core/util/Logger.h"
#include "engine/FileUtils.h"

namespace rdv {

namespace {

Logger& pruneLogger() {
    static Logger logger("ImageCacheTypes");
    return logger;
}

}  // namespace

void ImageCacheTypes::registerOn(ImageLoader& loader) {
    const std::string cache = engine::FileUtils::getInstance().getWritablePath() + "cache/";
    loader.registerCacheType(ImageLoader::CACHE_TYPE_USER_HEAD_IMG,
                             {cache + "headpics/", [](const std::string& path) {
                                  prune(path, USER_HEAD_IMG_LIMIT, "remove file ->");
                              }});
    loader.registerCacheType(ImageLoader::CACHE_TYPE_GIFT, {cache + "gift/", [](const std::string& path) {
                                                                 prune(path, GIFT_LIMIT, "remove file -> ");
                                                             }});
}

// The path must end in a slash, because entry names are appended to it directly.
size_t ImageCacheTypes::prune(const std::string& path, size_t limit, const std::string& removeLine) {
    auto& files = engine::FileUtils::getInstance();
    auto listing = files.listDirectory(path);
    if (!listing) return 0;

    struct Candidate {
        std::string path;
        double accessTime;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(listing.value.size());
    for (const auto& entry : listing.value) {
        // Subdirectories neither count towards the limit nor get deleted.
        if (entry.kind == engine::FileUtils::EntryKind::Directory) continue;
        std::string file = path + entry.name;
        auto accessed = files.getAccessTime(file);
        if (!accessed) continue;  // gone since the listing
        // Fractions are dropped, so times 12.3 and 12.9 tie and either file may go first.
        candidates.push_back({std::move(file), std::floor(accessed.value)});
    }
    // Returning here also keeps excess at 1 or more below, where excess - 1 would otherwise wrap
    // around.
    if (candidates.size() <= limit) return 0;

    // Only the oldest ones need to be in order: they are the ones deleted.
    const size_t excess = candidates.size() - limit;
    // With 503 candidates and a limit of 500, excess is 3 and the pivot index 2, so indexes 0 to 2
    // then hold the three oldest, in no set order.
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(excess - 1),
                     candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.accessTime < b.accessTime; });
    for (size_t i = 0; i < excess; ++i) {
        pruneLogger().debug(removeLine + candidates[i].path);
        files.removeFile(candidates[i].path);
    }
    return excess;
}

}  // namespace rdv
