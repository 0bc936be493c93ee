#pragma once
// The backend HTTP service (entry HttpService of the core registry): the API address and the
// default parameters that every backend call carries. Only the part the login sets and reads is
// here so far; sending requests joins it with the HTTP client.
#include <string>

#include "core/util/Json.h"

namespace rdv {

class HttpService {
public:
    void setDefaultURL(const std::string& url) { defaultURL_ = url; }
    const std::string& getDefaultURL() const { return defaultURL_; }

    // Adds or replaces one default parameter (the login token, say).
    void setDefaultParameter(const std::string& key, Json value) { defaultParams_[key] = std::move(value); }
    // A copy of the defaults.
    Json cloneDefaultParams() const { return defaultParams_; }

private:
    std::string defaultURL_;
    Json defaultParams_ = Json::object();
};

}  // namespace rdv
