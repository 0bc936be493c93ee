#pragma once
// Collects every log line written while it exists, and puts the debug level back afterwards.
#include <string>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/util/Logger.h"

namespace testsupport {

struct LogCapture {
    std::vector<std::string> lines;
    int savedDebug = rdv::settings::DEBUG;

    LogCapture() {
        rdv::Logger::resetOutputs();
        rdv::Logger::addOutputFunc(this, [this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        rdv::Logger::removeOutputFunc(this);
        rdv::settings::DEBUG = savedDebug;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace testsupport
