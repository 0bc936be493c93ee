#include "core/util/StyleUtil.h"

#include <string>
#include <utility>

#include "core/util/Logger.h"
#include "core/util/TableLoader.h"
#include "engine/ErrorHandler.h"

namespace rdv {

StyleUtil::StyleUtil(std::string_view moduleName) {
    Json table = TableLoader::load(moduleName);
    if (table.is_object()) {
        table_ = std::move(table);
    } else {
        static Logger log("StyleUtil");
        log.error("no style table", std::string(moduleName), "- every attribute is absent");
    }
}

Json StyleUtil::getAttr(std::string_view section, std::string_view attr) const {
    if (section.empty() || attr.empty()) throw engine::Error(ASSERT_KEYS);
    const Json* value = find(section, attr);
    return value == nullptr ? Json() : *value;
}

bool StyleUtil::hasKey(std::string_view section, std::string_view attr) const {
    return find(section, attr) != nullptr;
}

const Json* StyleUtil::find(std::string_view section, std::string_view attr) const {
    auto screen = table_.find(std::string(section));
    if (screen == table_.end() || !screen->is_object()) return nullptr;
    auto value = screen->find(std::string(attr));
    return value == screen->end() ? nullptr : &*value;
}

}  // namespace rdv
