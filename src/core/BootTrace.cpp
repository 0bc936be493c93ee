/*
 * Keeps one process-wide observer in a function-local static, made on first use, and forwards
 * reports to it.
 */
#include "core/BootTrace.h"

namespace rdv {

BootTrace::Observer& BootTrace::observer() {
    static Observer o;
    return o;
}

void BootTrace::setObserver(Observer o) { observer() = std::move(o); }

void BootTrace::made(std::string_view scope, std::string_view name) {
    if (auto& o = observer()) o(scope, name);
}

}  // namespace rdv
