#include "testpeer/http/RewardCommands.h"

#include <algorithm>

namespace testpeer {

using rdv::Json;

namespace {

Json paramOf(const HttpPeer::ReceivedRequest& request) {
    Json param = Json::parse(request.field("param"), nullptr, false);
    return param.is_object() ? param : Json::object();
}

HttpPeer::Reply ok(Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); }

}  // namespace

std::vector<Json> RewardCommands::defaultMails() {
    std::vector<Json> mails;
    auto mail = [&](int id, int status, std::string content, int type = 0, std::string ext = "") {
        mails.push_back({{"id", id},
                         {"type", type},
                         {"content", std::move(content)},
                         {"time", "2026-12-" + std::to_string(28 - static_cast<int>(mails.size()) % 20) + " 10:00"},
                         {"status", status},
                         {"sort", 1000 - static_cast<int>(mails.size())},
                         {"ext", std::move(ext)}});
    };
    mail(501, 1, "Welcome to Redorev! Here are some chips to start with.");
    mail(502, 1, "Thank you for playing this week. Claim your weekly bonus.");
    mail(503, 0, "", 10, R"({"faceValue":"50000","name":"Telkomsel","pinCode":"8812-4410-2291"})");
    mail(504, 0, "The gold tables are open every evening from 19:00.");
    mail(505, 0, "Your feedback was answered. Thank you for helping us.");
    mail(506, 0, "New gifts are in the gift shop.");
    mail(507, 0, "Season one has ended. See you at the tables!");
    return mails;
}

Json RewardCommands::defaultNotices() {
    return Json::array({{{"title", "Maintenance"},
                         {"content", "The servers are updated on Friday from 02:00 to 03:00."},
                         {"time", "2026-12-27"}},
                        {{"title", "New tables"}, {"content", "More gold tables have opened."}, {"time", "2026-12-20"}}});
}

std::shared_ptr<RewardCommands::State> RewardCommands::install(HttpPeer& peer, std::shared_ptr<State> state) {
    if (!state) {
        state = std::make_shared<State>();
        state->mails = defaultMails();
        state->notices = defaultNotices();
    }
    // A `ret` the test set, or nothing.
    auto scripted = [state](const std::string& cmd) -> std::optional<HttpPeer::Reply> {
        auto it = state->rets.find(cmd);
        if (it == state->rets.end() || it->second == 0) return std::nullopt;
        return HttpPeer::Reply::json({{"ret", it->second}});
    };
    peer.answerCommand("Msg-messageByPage", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Msg-messageByPage")) return r;
        const int page = std::max(1, paramOf(request).value("page", 1));
        const size_t from = static_cast<size_t>(page - 1) * static_cast<size_t>(state->pageSize);
        Json list = Json::array();
        for (size_t i = from; i < state->mails.size() && i < from + static_cast<size_t>(state->pageSize); ++i)
            list.push_back(state->mails[i]);
        const bool more = from + static_cast<size_t>(state->pageSize) < state->mails.size();
        return std::optional(ok({{"list", list}, {"nextpage", more ? page + 1 : 0}}));
    });
    peer.answerCommand("Msg-receiveMessage", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Msg-receiveMessage")) return r;
        const Json id = paramOf(request).value("id", Json());
        auto mail = std::find_if(state->mails.begin(), state->mails.end(), [&](const Json& m) {
            return id.is_string() && std::to_string(m.value("id", 0)) == id.get<std::string>();
        });
        if (mail == state->mails.end() || mail->value("status", 0) != 1)
            return std::optional(HttpPeer::Reply::json({{"ret", 2}}));
        (*mail)["status"] = 0;
        state->money += CLAIM_ADD;
        return std::optional(ok({{"money", state->money},
                                 {"addMoney", CLAIM_ADD},
                                 {"point", 0},
                                 {"addPoint", 0},
                                 {"gold", state->gold},
                                 {"addGold", 0}}));
    });
    peer.answerCommand("Msg-notice", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Msg-notice")) return r;
        return std::optional(ok(state->notices));
    });
    peer.answerCommand("Sign-reward", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Sign-reward")) return r;
        if (state->signedToday) return std::optional(HttpPeer::Reply::json({{"ret", 1}}));
        state->signedToday = true;
        state->money += SIGN_ADD;
        return std::optional(ok({{"money", state->money},
                                 {"add_money", SIGN_ADD},
                                 {"point", 0},
                                 {"addPoint", 0},
                                 {"addVipMoney", 0},
                                 {"num", 1}}));
    });
    peer.answerCommand("Pointshop-myAddress", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Pointshop-myAddress")) return r;
        return std::optional(ok(state->address));
    });
    peer.answerCommand("Pointshop-exchange", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::function<void()> tell;
        std::optional<HttpPeer::Reply> reply;
        {
            std::lock_guard lock(state->mutex);
            if (auto r = scripted("Pointshop-exchange")) return r;
            const Json param = paramOf(request);
            const Json field = param.value("field", Json::object());
            if (field.is_object() && field.contains("address")) {
                state->address = field;
            } else {
                // A phone card: its pin code comes by mail.
                const int id = 600 + static_cast<int>(state->mails.size());
                Json pinMail = {{"id", id},
                                {"type", 10},
                                {"content", ""},
                                {"time", "2026-12-29 12:00"},
                                {"status", 0},
                                {"sort", 2000 + id},
                                {"ext", R"({"faceValue":"10000","name":"Phone card","pinCode":"5521-0087-)" +
                                            std::to_string(id) + R"("})"}};
                state->mails.insert(state->mails.begin(), std::move(pinMail));
                tell = state->onNewMail;
            }
            reply = ok({{"gold", state->gold}});
        }
        if (tell) tell();
        return reply;
    });
    return state;
}

}  // namespace testpeer
