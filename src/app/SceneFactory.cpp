/*
 * Turns a scene's module name into a new scene object by looking up a maker function in one fixed
 * table. make() and has() read the same table, so a name that has() accepts is one that make()
 * does not reject as unknown. A scene becomes reachable by name through a row in this table.
 */
#include "app/SceneFactory.h"

#include <map>

#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/scenes/ErrorScene.h"
#include "app/scenes/GoldLobbyScene.h"
#include "app/scenes/HallScene.h"
#include "app/scenes/LoginScene.h"
#include "engine/ErrorHandler.h"

namespace rdv {

namespace {

template <class S>
std::shared_ptr<engine::Scene> makeWithoutArguments(const Json&) {
    return std::make_shared<S>();
}

// Built on the first call and shared afterwards, so it does not depend on the order of static
// initialisation.
const std::map<std::string, SceneFactory::Maker>& table() {
    static const std::map<std::string, SceneFactory::Maker> makers = {
        {"app.scenes.LoginScene", makeWithoutArguments<LoginScene>},
        {"app.scenes.HallScene", makeWithoutArguments<HallScene>},
        {"app.scenes.GoldLobbyScene", makeWithoutArguments<GoldLobbyScene>},
        {"app.module.redorevroom.RedorevRoomScene", makeWithoutArguments<RedorevRoomScene>},
        {"app.scenes.ErrorScene",
         [](const Json& args) {
             // Null arguments, an empty list or a first element that is not text leave the report
             // empty.
             std::string report;
             if (args.is_array() && !args.empty() && args[0].is_string()) report = args[0].get<std::string>();
             return std::make_shared<ErrorScene>(report);
         }},
    };
    return makers;
}

}  // namespace

std::shared_ptr<engine::Scene> SceneFactory::make(const std::string& moduleName, const Json& args) {
    auto it = table().find(moduleName);
    if (it == table().end()) throw engine::Error("module '" + moduleName + "' not found");
    return it->second(args);
}

bool SceneFactory::has(const std::string& moduleName) { return table().count(moduleName) != 0; }

}  // namespace rdv
