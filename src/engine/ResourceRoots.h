#pragma once
// Where the program's resources are, wherever it runs from. The boot order puts "res/" first in
// the search paths; that folder is the build's resource folder beside the program when it runs
// from its build folder, and share/redorev/res beside its bin folder when it is installed. Run
// from the build folder, the source tree's res/ follows, for the shipped data the build does not
// generate.
#include <string>
#include <vector>

namespace engine {

class ResourceRoots {
public:
    // The folders that exist, in search order, each with a trailing "/". `sourceResDir` may be
    // empty (an installed program has no source tree).
    static std::vector<std::string> find(const std::string& executablePath, const std::string& sourceResDir = "");
    // The running program's own path; empty when the system does not tell.
    static std::string executablePath();
};

}  // namespace engine
