#include "testpeer/http/ProfileCommands.h"

#include <map>

namespace testpeer {

using rdv::Json;

namespace {

Json decoded(const std::string& text) { return Json::parse(text, nullptr, false); }

HttpPeer::Reply ok(Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); }

// One message as the history lists it; customer service has not answered it yet.
Json entryOf(const HttpPeer::ReceivedRequest& request, const Json& fields) {
    auto text = [&](const char* key) {
        if (fields.is_object() && fields.contains(key) && fields[key].is_string()) return fields[key].get<std::string>();
        return request.field(key);
    };
    return {{"question", text("question")}, {"img", text("img")}, {"time", "2026-12-29 10:00"},
            {"answer", ""}, {"back_time", "0"}};
}

}  // namespace

struct ProfileCommands::State {
    mutable std::mutex mutex;
    Json profile = {{"name", "Guest"}, {"gender", 1}, {"icon", ""}};
    Json changes = Json::object();
    int updateRet = 0;
    // The backend's history starts with one answered message, so the list shows both bubbles.
    Json history = Json::array({{{"question", "How do I play a side show?"},
                                 {"img", ""},
                                 {"time", "2026-12-28 18:02"},
                                 {"answer", "Tap Show when one other player is left before you."},
                                 {"back_time", "2026-12-28 18:30"}}});
    std::map<std::string, Json> deviceHistory;

    HttpPeer::Reply update(const HttpPeer::ReceivedRequest& request) {
        const Json param = decoded(request.field("param"));
        const Json field = param.is_object() && param.contains("field") ? param["field"] : Json();
        if (!field.is_object() || field.size() != 1) return HttpPeer::Reply::json({{"ret", BAD_FIELD}});
        const std::string key = field.begin().key();
        const Json value = field.begin().value();
        const bool good = (key == "name" && value.is_string() && !value.get<std::string>().empty()) ||
                          (key == "gender" && value.is_number_integer()) || (key == "icon" && value.is_string());
        if (!good) return HttpPeer::Reply::json({{"ret", BAD_FIELD}});
        std::lock_guard<std::mutex> lock(mutex);
        if (updateRet != 0) return HttpPeer::Reply::json({{"ret", updateRet}});
        changes[key] = value;
        Json info = profile;
        for (const auto& [k, v] : changes.items()) info[k] = v;
        return ok(info);
    }

    HttpPeer::Reply tell(const HttpPeer::ReceivedRequest& request) {
        const Json param = decoded(request.field("param"));
        std::lock_guard<std::mutex> lock(mutex);
        history.push_back(entryOf(request, param));
        return HttpPeer::Reply::json({{"ret", 0}});
    }

    // The address used before login: form fields, the device id in `idfa`.
    HttpPeer::Reply form(const HttpPeer::ReceivedRequest& request) {
        const std::string act = request.field("act");
        const std::string idfa = request.field("idfa");
        if (idfa.empty()) return HttpPeer::Reply::json({{"ret", 1}});
        std::lock_guard<std::mutex> lock(mutex);
        Json& mine = deviceHistory.try_emplace(idfa, Json::array()).first->second;
        if (act == "list") return ok(mine);
        if (act == "tell") {
            mine.push_back(entryOf(request, Json()));
            return HttpPeer::Reply::json({{"ret", 0}});
        }
        return HttpPeer::Reply::json({{"ret", 1}});
    }
};

ProfileCommands::ProfileCommands(HttpPeer& peer) : state_(std::make_shared<State>()) {
    std::shared_ptr<State> state = state_;
    peer.answerCommand("User-update", [state](const HttpPeer::ReceivedRequest& r) { return state->update(r); });
    peer.answerCommand("Feedback-feedList", [state](const HttpPeer::ReceivedRequest&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        return std::optional<HttpPeer::Reply>(ok(state->history));
    });
    peer.answerCommand("Feedback-tell", [state](const HttpPeer::ReceivedRequest& r) { return state->tell(r); });
    peer.route(FEEDBACK_PATH, [state](const HttpPeer::ReceivedRequest& r) { return state->form(r); });
    peer.setReply("Config-otherInfo", ok(Json::object()));
}

void ProfileCommands::setProfile(const Json& profile) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (const char* key : {"name", "gender", "icon"})
        if (profile.contains(key)) state_->profile[key] = profile[key];
}

void ProfileCommands::setUpdateRet(int ret) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->updateRet = ret;
}

Json ProfileCommands::changes() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->changes;
}

Json ProfileCommands::history() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->history;
}

Json ProfileCommands::historyOfDevice(const std::string& idfa) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto it = state_->deviceHistory.find(idfa);
    return it == state_->deviceHistory.end() ? Json::array() : it->second;
}

}  // namespace testpeer
