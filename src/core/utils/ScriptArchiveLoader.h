#pragma once
// Where downloaded script archives are handed, so that each module in them takes the place of the
// packaged module of the same name when it is next loaded. This build runs no scripts: the
// installed loader is the desktop form, which checks and records an archive and never executes
// anything in it. Tests install their own to see what was handed over.
#include <string>

namespace rdv {

class ScriptArchiveLoader {
public:
    virtual ~ScriptArchiveLoader() = default;
    // True when the archive at the absolute path was taken.
    virtual bool loadArchive(const std::string& path) = 0;

    // The installed loader, or the process's desktop one when none is installed. setInstance does
    // not take ownership; nullptr goes back to the desktop one.
    static ScriptArchiveLoader& instance();
    static void setInstance(ScriptArchiveLoader* loader);
};

}  // namespace rdv
