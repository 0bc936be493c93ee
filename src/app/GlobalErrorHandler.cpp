/*
 * Prints an error to stderr, then sends one report either to an error scene or to the native
 * bridge, depending on DEBUG. The engine calls handle only once install has run.
 */
#include "app/GlobalErrorHandler.h"

#include <cstdio>

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/scenes/ErrorScene.h"
#include "core/GlobalSettings.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"

namespace rdv {

void GlobalErrorHandler::install() { engine::setErrorHandler(handle); }

void GlobalErrorHandler::handle(const std::string& message, const std::string& trace) {
    // Printed in every case, also for an error raised before the registries exist.
    std::fprintf(stderr, "----------------------------------------\nscript error: %s\n%s----------------------------------------\n",
                 message.c_str(), trace.c_str());
    std::string report = reportText(message, trace);
    if (settings::DEBUG > 0) {
        engine::Director::getInstance()->replaceScene(std::make_shared<ErrorScene>(report));
        return;
    }
    // The bridge is null before the app registry is built and after it is retired; an error then
    // ends with the print above.
    if (qz().Native) qz().Native->umengError(report);
}

}  // namespace rdv
