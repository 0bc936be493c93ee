#pragma once
// The program's settings file: a JSON object of the global settings that differ between a release,
// a tester's build and a run against the local peer (the debug level, the two gateway addresses,
// the login signature's suffix, the picture upload's key). The shipped res/settings.json holds every one of them; a file
// given at start lays its own keys over it. A file that cannot be read, is not a JSON object, or
// holds a key that is not a setting or a value of the wrong shape is refused with a message that
// names the file and the key, so that a typo stops the program instead of running it half set up.
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "engine/Result.h"

namespace rdv {

class SettingsFile {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr size_t SIGN_SUFFIX_LENGTH = 7;
    static constexpr size_t UPLOAD_KEY_LENGTH = 11;

    // The checked record of one file.
    static engine::Result<Json> read(const std::string& path);
    // The files laid over each other in order, a later key winning, then applied. At the first bad
    // file nothing is applied.
    static engine::Result<Json> load(const std::vector<std::string>& paths);
    // Sets the global settings from a checked record; keys it lacks keep their values.
    static void apply(const Json& settings);
    // Why the value cannot stand for the named setting; empty when it can.
    static std::string check(const std::string& key, const Json& value);
};

}  // namespace rdv
