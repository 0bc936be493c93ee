#include "core/util/TableLoader.h"

#include <cctype>

#include "core/util/Logger.h"
#include "engine/FileUtils.h"

namespace rdv {

namespace {

Logger& logger() {
    static Logger instance("TableLoader");
    return instance;
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::string TableLoader::fileNameFor(std::string_view moduleName) {
    std::string path;
    bool partStarted = false;
    for (char c : moduleName) {
        if (c == '.') {
            if (!partStarted) return "";
            path.push_back('/');
            partStarted = false;
        } else if (isNameCharacter(c)) {
            path.push_back(c);
            partStarted = true;
        } else {
            return "";
        }
    }
    if (!partStarted) return "";
    return path + ".json";
}

Json TableLoader::load(std::string_view moduleName) {
    std::string fileName = fileNameFor(moduleName);
    if (fileName.empty()) {
        logger().error("not a module name:", std::string(moduleName));
        return nullptr;
    }
    auto& files = engine::FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(fileName);
    if (fullPath.empty()) {
        logger().error("no file for module", std::string(moduleName), fileName);
        return nullptr;
    }
    auto text = files.getStringFromFile(fullPath);
    if (!text.ok) {
        logger().error("cannot read", fullPath, text.error);
        return nullptr;
    }
    Json table = Json::parse(text.value, nullptr, /*allow_exceptions=*/false);
    if (table.is_discarded()) {
        logger().error("not JSON:", fullPath);
        return nullptr;
    }
    return table;
}

}  // namespace rdv
