#pragma once
// Data tables shipped under res/ (the language and style tables) are named by module names such as
// "app.platform.en.lang"; this turns such a name into its JSON file and reads it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rdv {

using Json = nlohmann::ordered_json;

class TableLoader {
public:
    // "app.platform.en.lang" -> "app/platform/en/lang.json". Empty text for a name that is not a
    // module name (empty, an empty part, or a character other than letters, digits and "_"), so a
    // name can never reach outside the search paths.
    static std::string fileNameFor(std::string_view moduleName);

    // The table of a module, found through the engine's file search paths, so that a hot-updated
    // copy in the update folder wins over the shipped one. Null, with an error logged, when the
    // name is not a module name or the file is missing or not JSON. Keys keep the file's order.
    static Json load(std::string_view moduleName);
};

}  // namespace rdv
