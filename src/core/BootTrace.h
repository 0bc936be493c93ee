#pragma once
// Each boot step and each registry entry reports itself as it is made, so that the order can be
// watched (by the boot-order test, or a debugging session) without the registries knowing who
// watches. Nobody watches in a normal run.
#include <functional>
#include <string_view>

namespace rdv {

class BootTrace {
public:
    // `scope` is "boot" for the steps of the boot order, "poker" or "qz" for registry entries.
    using Observer = std::function<void(std::string_view scope, std::string_view name)>;

    // An empty observer stops the watching.
    static void setObserver(Observer observer);
    static void made(std::string_view scope, std::string_view name);

private:
    static Observer& observer();
};

}  // namespace rdv
