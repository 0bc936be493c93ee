/*
 * Turns failures into a message with a stack trace and passes both to one process-wide handler, or
 * to stderr when none is installed or the handler itself throws a std::exception. runProtected
 * catches what a callback throws, reportException chooses the trace and reportError delivers it.
 * An Error brings the trace taken at its construction; other exceptions get the stack of the place
 * that reports them.
 */
#include "engine/ErrorHandler.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// A function-local static is built on first use, so static initialisers elsewhere can already
// install a handler.
ErrorHandlerFn& handlerSlot() {
    static ErrorHandlerFn handler;
    return handler;
}

// Turns "prog(_ZN6engine4NodeD1Ev+0x12) [0x...]" into "prog(engine::Node::~Node()+0x12) [0x...]".
std::string demangleLine(const char* line) {
    std::string s(line);
    auto open = s.find('(');
    auto plus = s.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name stays as it is: in "prog(+0x1a)" open is 4 and plus is 5, so
    // nothing lies between them.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
    std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                               std::free);
    if (status != 0 || !out) return s;
    return s.substr(0, open + 1) + out.get() + s.substr(plus);
}

}  // namespace

std::string captureStackTrace(int skipFrames) {
    void* frames[64];
    int n = backtrace(frames, 64);
    // backtrace_symbols allocates the array and its strings as one block, so a single free
    // releases them all.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
    std::string out;
    if (!symbols) return out;
    for (int i = skipFrames; i < n; ++i) {
        out += demangleLine(symbols.get()[i]);
        out += '\n';
    }
    return out;
}

// Skips two frames, captureStackTrace and this constructor, so that the trace starts where the
// Error is created.
Error::Error(const std::string& message) : std::runtime_error(message), trace_(captureStackTrace(2)) {}

void setErrorHandler(ErrorHandlerFn handler) { handlerSlot() = std::move(handler); }

void reportError(const std::string& message, const std::string& trace) {
    // Copy: the handler may replace itself while it runs.
    ErrorHandlerFn handler = handlerSlot();
    if (handler) {
        try {
            handler(message, trace);
            return;
        } catch (const std::exception& nested) {
            std::fprintf(stderr, "error handler failed: %s\n", nested.what());
        }
    }
    std::fprintf(stderr, "----------------------------------------\nerror: %s\n%s----------------------------------------\n",
                 message.c_str(), trace.c_str());
}

void reportException(const std::exception& e) {
    if (auto* err = dynamic_cast<const Error*>(&e)) {
        reportError(err->what(), err->trace());
    } else {
        reportError(e.what(), captureStackTrace(2));
    }
}

bool runProtected(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportException(e);
    } catch (...) {
        reportError("unknown exception", captureStackTrace(2));
    }
    return false;
}

}  // namespace engine
