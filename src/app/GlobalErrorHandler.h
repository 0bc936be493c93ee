#pragma once
// The one place every error that escapes a boot step or a callback of the frame loop ends up (the
// frame loop abandons that call and goes on). With DEBUG above 0 the error screen replaces the
// running scene; otherwise the report goes to the analytics error report of the native bridge and
// the player sees nothing.
#include <string>

namespace rdv {

class GlobalErrorHandler {
public:
    // Makes this the engine's error handler.
    static void install();
    static void handle(const std::string& message, const std::string& trace);
    // The report: the message, a line break, the call trace.
    static std::string reportText(const std::string& message, const std::string& trace) {
        return message + "\n" + trace;
    }
};

}  // namespace rdv
