// One pruning pass of a picture folder holding 600 files down to the avatar limit of 500, paired in
// the same run with its floor: listing the folder and reading each file's access time, which every
// pass must do. The pass adds ordering the oldest hundred and deleting them; it should stay within
// 3 times the floor. A pass that sorted by re-reading times, or stat'ed entries twice over, shows
// up here as a multiple.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/common/ImageCacheTypes.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"

namespace {

constexpr int kFiles = 600;
constexpr size_t kLimit = rdv::ImageCacheTypes::USER_HEAD_IMG_LIMIT;

// A folder of picture files named as the cache names them, file i last used at 1000 + i, so the
// pass always deletes files 0 to 99.
class PictureFolder {
public:
    PictureFolder() {
        char pattern[] = "/tmp/redorev-prune-XXXXXX";
        path_ = std::string(mkdtemp(pattern)) + "/";
        for (int i = 0; i < kFiles; ++i) names_.push_back(engine::Md5::fromText("https://img.test/head/" + std::to_string(i)));
        refill(kFiles);
    }
    ~PictureFolder() { engine::FileUtils().removeDirectory(path_); }

    const std::string& path() const { return path_; }

    // Makes the first `count` files again (those a pass deleted) with their old access times.
    void refill(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string file = path_ + names_[static_cast<size_t>(i)];
            if (FILE* f = std::fopen(file.c_str(), "wb")) {
                std::fputs("picture bytes", f);
                std::fclose(f);
            }
            const timespec times[2] = {{1000 + i, 0}, {0, UTIME_OMIT}};
            ::utimensat(AT_FDCWD, file.c_str(), times, 0);
        }
    }

private:
    std::string path_;
    std::vector<std::string> names_;
};

void BM_PruneFolderOf600To500(benchmark::State& state) {
    PictureFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.refill(kFiles - static_cast<int>(kLimit));
        state.ResumeTiming();
        benchmark::DoNotOptimize(rdv::ImageCacheTypes::prune(folder.path(), kLimit, "remove file ->"));
    }
}

void BM_ListFolderOf600AndReadAccessTimes(benchmark::State& state) {
    PictureFolder folder;
    engine::FileUtils files;
    for (auto _ : state) {
        double newest = 0;
        for (const auto& entry : files.listDirectory(folder.path()).value) {
            auto accessed = files.getAccessTime(folder.path() + entry.name);
            if (accessed.value > newest) newest = accessed.value;
        }
        benchmark::DoNotOptimize(newest);
    }
}

BENCHMARK(BM_PruneFolderOf600To500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFolderOf600AndReadAccessTimes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
