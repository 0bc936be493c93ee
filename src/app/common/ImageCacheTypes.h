#pragma once
// The app's two picture caches on its image loader: avatars (and some activity pictures) in
// "cache/headpics/", at most 500 files, and gift pictures (and some activity pictures) in
// "cache/gift/", at most 400, both under the writable folder. After every picture stored in one of
// them, the pictures used longest ago beyond the limit are deleted; the loader sets a file's access
// time whenever it serves it, so the access time is the time of last use. The folder is the whole
// state of the cache: nothing is kept between passes.
#include <cstddef>
#include <string>

namespace rdv {

class ImageLoader;

class ImageCacheTypes {
public:
    static constexpr size_t USER_HEAD_IMG_LIMIT = 500;
    static constexpr size_t GIFT_LIMIT = 400;

    // Registers CACHE_TYPE_USER_HEAD_IMG, then CACHE_TYPE_GIFT, with their folders and pruning.
    static void registerOn(ImageLoader& loader);

    // One pruning pass over `path` (ending with "/"): when more than `limit` entries that are not
    // folders are there, the oldest by access time (whole seconds) are deleted until `limit` are
    // left, each deletion logged as `removeLine` and the file's path. Subfolders are neither
    // counted nor deleted; an entry that vanished before its time was read is left out; a
    // deletion that fails still counts. Returns the number of files it tried to delete.
    static size_t prune(const std::string& path, size_t limit, const std::string& removeLine);
};

}  // namespace rdv
