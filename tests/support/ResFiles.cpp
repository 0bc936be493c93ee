/*
 * Installs files_ globally once res/ is added; destruction leaves null, not an earlier instance.
 */
#include "support/ResFiles.h"

namespace testsupport {

ResFiles::ResFiles() {
    files_.addSearchPath(REDOREV_RES_DIR);
    engine::FileUtils::setInstance(&files_);
}

ResFiles::~ResFiles() { engine::FileUtils::setInstance(nullptr); }

}  // namespace testsupport
