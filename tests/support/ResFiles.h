#pragma once
// The engine's file lookup over the shipped res/ folder, installed as the global instance for the
// life of the object, for tests of code that loads data tables without a whole headless app.
#include <string>

#include "engine/FileUtils.h"

namespace testsupport {

class ResFiles {
public:
    ResFiles();
    ~ResFiles();
    ResFiles(const ResFiles&) = delete;
    ResFiles& operator=(const ResFiles&) = delete;

    // Puts a folder in front of res/, as the hot update does with its update folder.
    void putFirst(const std::string& folder) { files_.addSearchPath(folder, /*front=*/true); }
    engine::FileUtils& files() { return files_; }

private:
    engine::FileUtils files_;
};

}  // namespace testsupport
