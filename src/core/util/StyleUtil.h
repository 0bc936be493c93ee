#pragma once
// Layout numbers that differ between the language versions of a screen (a title's offset, a
// label's x), read from one style table: a JSON object of sections by screen, each holding
// attributes by name (numbers, flags or {x, y} positions).
//
// The table is chosen when the service is made and never switched afterwards, not even when the
// player changes language: screens laid out for the boot language keep their numbers.
#include <string_view>

#include <nlohmann/json.hpp>

namespace rdv {

using Json = nlohmann::ordered_json;

class StyleUtil {
public:
    static constexpr const char* ASSERT_KEYS = "must set prime key and secondary key";

    // No table: every attribute is absent.
    StyleUtil() = default;
    // The table of a module (the style-table name of the language-file choice when the core
    // registry is built). A table that does not load leaves every attribute absent, and is logged.
    explicit StyleUtil(std::string_view moduleName);

    // The attribute's value, or null when the section or the attribute is absent. Both names are
    // required: an empty one throws engine::Error with ASSERT_KEYS. Screens add the value to a
    // position, so an attribute a screen reads must be in the table.
    Json getAttr(std::string_view section, std::string_view attr) const;

    bool hasKey(std::string_view section, std::string_view attr) const;

private:
    const Json* find(std::string_view section, std::string_view attr) const;

    Json table_ = Json::object();
};

}  // namespace rdv
