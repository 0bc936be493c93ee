/*
 * Reads settings files, checks every key and lays the files over each other before any global
 * setting changes. load() runs read() on each path, read() passes each entry to check(), and only
 * the merged record reaches apply(). Checks report by text: an empty string means accepted,
 * anything else is the reason, which read() completes with the file and the key.
 */
#include "core/SettingsFile.h"

#include <fstream>
#include <sstream>

#include "core/GlobalSettings.h"
#include "core/util/JsonCodec.h"

namespace rdv {

namespace {

// rfind() from position 0 can match only at the very start, so the rest of the text is not
// searched.
bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

std::string checkGateway(const Json& value) {
    if (!value.is_string()) return "must be a text";
    const std::string url = value.get<std::string>();
    // A bare host name would be taken as a path by the HTTP client and fail far from here.
    if (!(startsWith(url, "http://") || startsWith(url, "https://")) || url.find_first_of(" \t\r\n") != std::string::npos)
        return "must be a whole address starting with http:// or https://";
    return "";
}

// A key shared with a server: a fixed number of printable ASCII characters, no blanks.
std::string checkSecret(const Json& value, size_t length) {
    if (!value.is_string()) return "must be a text";
    const std::string secret = value.get<std::string>();
    // The length is counted in bytes and must match exactly; an empty key is refused as well.
    if (secret.size() != length) return "must be " + std::to_string(length) + " characters long";
    for (unsigned char c : secret)
        if (c < 0x21 || c > 0x7e) return "must be printable ASCII characters";
    return "";
}

}  // namespace

std::string SettingsFile::check(const std::string& key, const Json& value) {
    if (key == "DEBUG") {
        // A number written with a fraction, even 2.0, is refused here. The range check below also
        // ensures that apply() can read the value as an int.
        if (!value.is_number_integer()) return "must be a whole number";
        if (value.get<long long>() < 0 || value.get<long long>() > 100) return "must be from 0 to 100";
        return "";
    }
    if (key == "liveGateway" || key == "testGateway") return checkGateway(value);
    if (key == "loginSignSuffix") return checkSecret(value, SIGN_SUFFIX_LENGTH);
    if (key == "uploadKey") return checkSecret(value, UPLOAD_KEY_LENGTH);
    // An unknown key is an error and not skipped, so a misspelt name is noticed.
    return "is not a setting (DEBUG, liveGateway, testGateway, loginSignSuffix, uploadKey)";
}

engine::Result<Json> SettingsFile::read(const std::string& path) {
    using R = engine::Result<Json>;
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::failure("settings file " + path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    Json record = json::decode(text.str());
    if (!record.is_object()) {
        std::string why = record.is_array() ? "holds a list, not a JSON object" : "is not JSON (" + json::ErrorString() + ")";
        return R::failure("settings file " + path + ": " + why);
    }
    for (const auto& [key, value] : record.items()) {
        std::string why = check(key, value);
        // The first bad entry ends the reading. The message gives the key and the reason but not
        // the value, which may be a shared secret.
        if (!why.empty()) return R::failure("settings file " + path + ": \"" + key + "\" " + why);
    }
    return R::success(std::move(record));
}

engine::Result<Json> SettingsFile::load(const std::vector<std::string>& paths) {
    Json merged = Json::object();
    for (const auto& path : paths) {
        auto one = read(path);
        if (!one) return one;
        // If the first file has DEBUG 0 and the second DEBUG 5, the result is 5, while keys only
        // the first file names stay as they were.
        for (const auto& [key, value] : one.value.items()) merged[key] = value;
    }
    // Applied only after the last file has passed, so a failure above leaves the globals
    // untouched. With no paths the record is empty and nothing changes.
    apply(merged);
    return engine::Result<Json>::success(std::move(merged));
}

// Types and ranges are not checked again here, so the record must already have passed check().
void SettingsFile::apply(const Json& settings) {
    if (!settings.is_object()) return;
    if (auto it = settings.find("DEBUG"); it != settings.end()) settings::DEBUG = it->get<int>();
    if (auto it = settings.find("liveGateway"); it != settings.end()) settings::LIVE_GATEWAY = it->get<std::string>();
    if (auto it = settings.find("testGateway"); it != settings.end()) settings::TEST_GATEWAY = it->get<std::string>();
    if (auto it = settings.find("loginSignSuffix"); it != settings.end())
        settings::LOGIN_SIGN_SUFFIX = it->get<std::string>();
    if (auto it = settings.find("uploadKey"); it != settings.end()) settings::UPLOAD_KEY = it->get<std::string>();
}

}  // namespace rdv
