#include "core/utils/DesktopArchiveLoader.h"

#include <fstream>

namespace rdv {

bool DesktopArchiveLoader::looksLikeZip(const std::string& head) {
    return head == std::string("PK\x03\x04", 4) || head == std::string("PK\x05\x06", 4);
}

bool DesktopArchiveLoader::loadArchive(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    if (!in || !in.read(head.data(), 4) || !looksLikeZip(head)) {
        logger_.warnf("not a script archive, left alone: %s", path);
        return false;
    }
    loaded_.push_back(path);
    return true;
}

}  // namespace rdv
