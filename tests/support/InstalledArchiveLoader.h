#pragma once
// A desktop archive loader installed for the test's length, so that a test sees which script
// archives the update code handed over (and the process's own loader stays untouched).
#include <string>
#include <vector>

#include "core/utils/DesktopArchiveLoader.h"

namespace testsupport {

struct InstalledArchiveLoader {
    rdv::DesktopArchiveLoader loader;

    InstalledArchiveLoader() { rdv::ScriptArchiveLoader::setInstance(&loader); }
    ~InstalledArchiveLoader() { rdv::ScriptArchiveLoader::setInstance(nullptr); }
    InstalledArchiveLoader(const InstalledArchiveLoader&) = delete;
    InstalledArchiveLoader& operator=(const InstalledArchiveLoader&) = delete;

    const std::vector<std::string>& loaded() const { return loader.loaded(); }
    // Bytes that the loader takes for an archive.
    static std::string zip(const std::string& tail) { return std::string("PK\x03\x04", 4) + tail; }
};

}  // namespace testsupport
