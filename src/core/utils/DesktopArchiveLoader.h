#pragma once
// The desktop's loader of script archives: it takes an archive only when the file is there and is
// a zip archive, and records it. Nothing in an archive is opened further, let alone run.
#include <string>
#include <vector>

#include "core/util/Logger.h"
#include "core/utils/ScriptArchiveLoader.h"

namespace rdv {

class DesktopArchiveLoader : public ScriptArchiveLoader {
public:
    bool loadArchive(const std::string& path) override;
    // The archives taken, in the order they came.
    const std::vector<std::string>& loaded() const { return loaded_; }

    // Whether the bytes begin as a zip archive does (a local file header, or the end record of an
    // empty archive).
    static bool looksLikeZip(const std::string& head);

private:
    std::vector<std::string> loaded_;
    Logger logger_{"DesktopArchiveLoader"};
};

}  // namespace rdv
