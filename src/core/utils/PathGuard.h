#pragma once
// Places named by downloaded lists and manifests are joined under a folder of ours. A name that is
// absolute, climbs with "..", or names nothing below the folder (empty, ".", "./") would let a
// hostile or broken list write, move or delete a file anywhere else, so callers refuse the whole
// list when any of its names fails this check.
#include <string_view>

namespace rdv {

class PathGuard {
public:
    // Whether the "/"-separated relative name stays strictly inside whatever folder it is joined to.
    static bool staysInside(std::string_view relative);
};

}  // namespace rdv
