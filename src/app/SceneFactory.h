#pragma once
// Scenes by module name: every scene entered by name ("app.scenes.HallScene") is made through this
// one table, with the constructor arguments as a list.
#include <functional>
#include <memory>
#include <string>

#include "core/util/Json.h"

namespace engine {
class Scene;
}

namespace rdv {

class SceneFactory {
public:
    using Maker = std::function<std::shared_ptr<engine::Scene>(const Json& args)>;

    // The scene of a module name; throws engine::Error for a name no scene answers to.
    static std::shared_ptr<engine::Scene> make(const std::string& moduleName, const Json& args = nullptr);
    static bool has(const std::string& moduleName);
};

}  // namespace rdv
