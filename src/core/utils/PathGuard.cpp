#include "core/utils/PathGuard.h"

namespace rdv {

bool PathGuard::staysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    // A NUL would cut the name short in the system's file calls, so what is checked is not what
    // would be opened.
    if (relative.find('\0') != std::string_view::npos) return false;
    bool namesSomething = false;
    size_t start = 0;
    for (;;) {
        size_t slash = relative.find('/', start);
        std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") namesSomething = true;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return namesSomething;
}

}  // namespace rdv
