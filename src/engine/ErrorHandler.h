#pragma once
// One global entry point for every error that escapes a callback the frame loop runs (touch, key,
// timer, action, network reply, scene event). The loop abandons that one invocation and goes on.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

// The call stack of the caller as text, one frame per line, innermost first.
std::string captureStackTrace(int skipFrames = 1);

// An error that remembers where it was raised, so that the report shows the thrower's stack
// rather than the frame loop's.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    const std::string& trace() const { return trace_; }

private:
    std::string trace_;
};

using ErrorHandlerFn = std::function<void(const std::string& message, const std::string& trace)>;

// Installs the handler; an empty function restores the default (print to stderr).
void setErrorHandler(ErrorHandlerFn handler);

// Hands an exception to the installed handler. Safe to call from a catch block.
void reportException(const std::exception& e);
void reportError(const std::string& message, const std::string& trace);

// Runs fn; anything it throws goes to the handler and returns false.
bool runProtected(const std::function<void()>& fn);

}  // namespace engine
