#include "core/utils/ScriptArchiveLoader.h"

#include "core/utils/DesktopArchiveLoader.h"

namespace rdv {

namespace {

ScriptArchiveLoader*& installed() {
    static ScriptArchiveLoader* loader = nullptr;
    return loader;
}

}  // namespace

ScriptArchiveLoader& ScriptArchiveLoader::instance() {
    static DesktopArchiveLoader desktop;
    return installed() ? *installed() : desktop;
}

void ScriptArchiveLoader::setInstance(ScriptArchiveLoader* loader) { installed() = loader; }

}  // namespace rdv
