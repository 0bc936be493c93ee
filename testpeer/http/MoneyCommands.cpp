#include "testpeer/http/MoneyCommands.h"

#include <limits>

#include "core/util/JsonCodec.h"
#include "testpeer/http/LoginPeer.h"

namespace testpeer {

using rdv::Json;

namespace {

Json paramOf(const HttpPeer::ReceivedRequest& request) {
    Json param = rdv::json::decode(request.field("param"));
    return param.is_object() ? param : Json::object();
}

HttpPeer::Reply ok(Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); }
HttpPeer::Reply refused(int ret) { return HttpPeer::Reply::json({{"ret", ret}}); }

}  // namespace

Json MoneyCommands::defaultCardModes() {
    return Json::array({
        {{"mode", 1}, {"id", 301}, {"type", 3}, {"origin", 4}, {"price", 4.99}, {"currency", "USD"}, {"name", "Monthly card"}},
        {{"mode", 24}, {"id", 302}, {"type", 3}, {"origin", 4}, {"price", 75000}, {"currency", "IDR"}, {"name", "Monthly card"}},
        {{"mode", 31}, {"id", 303}, {"type", 3}, {"origin", 4}, {"price", 75000}, {"currency", "IDR"}, {"name", "Monthly card"}},
    });
}

Json MoneyCommands::defaultBankruptPay() {
    return Json::array({
        {{"mode", 1}, {"id", 401}, {"type", 5}, {"origin", 6}, {"price", 12000}, {"count", 1000000}},
        {{"mode", 24}, {"id", 402}, {"type", 5}, {"origin", 6}, {"price", 999}, {"count", 50000}},
    });
}

Json MoneyCommands::defaultRecordTypes() {
    return Json::array({{{"id", 1}, {"name", "Game"}}, {{"id", 2}, {"name", "Transfer"}}, {{"id", 3}, {"name", "Shop"}}});
}

Json MoneyCommands::recordsOf(int actid) {
    const std::string name = std::to_string(actid);
    return Json::array({
        {{"actid", name}, {"time", "2026-12-29 10:15:02"}, {"cgold", -150}},
        {{"actid", name}, {"time", "2026-12-29 10:20:45"}, {"cgold", 0}},
        {{"actid", name}, {"time", "2026-12-29 11:02:13"}, {"cgold", 250}},
        {{"actid", name}, {"time", "2026-12-29 12:30:00"}, {"cgold", 123456789 * actid}},
    });
}

std::shared_ptr<MoneyCommands::State> MoneyCommands::install(HttpPeer& peer, Ledger ledger) {
    auto state = std::make_shared<State>();
    state->cardModes = defaultCardModes();
    state->cardInfo = {{"giveGold", CARD_DAILY}, {"day", CARD_DAYS}, {"discount", 0.5}};
    state->bankruptPay = defaultBankruptPay();
    state->recordTypes = defaultRecordTypes();
    for (int actid = 1; actid <= 3; ++actid) state->records[std::to_string(actid)] = recordsOf(actid);
    if (!ledger.get) {
        ledger.get = [state](long long) { return std::make_pair(state->money, state->gold); };
        ledger.set = [state](long long, long long money, long long gold) {
            state->money = money;
            state->gold = gold;
        };
    }
    // Called under the state's mutex.
    auto scripted = [state](const char* cmd) -> std::optional<HttpPeer::Reply> {
        auto it = state->rets.find(cmd);
        if (it == state->rets.end() || it->second == 0) return std::nullopt;
        return refused(it->second);
    };

    peer.answerCommand("Gift-monthCardInfo", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Gift-monthCardInfo")) return r;
        Json holder = 0;
        if (state->holdsCard)
            holder = {{"receiveCount", state->receiveCount},
                      {"notReceiveCount", state->notReceiveCount},
                      {"isGive", state->isGive}};
        return std::optional(ok({{"mode", state->cardModes}, {"cardInfo", state->cardInfo}, {"userCardInfo", holder}}));
    });
    peer.answerCommand("Gift-giveCard", [state, scripted, ledger](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Gift-giveCard")) return r;
        if (!state->holdsCard || state->isGive != 1 || state->notReceiveCount <= 0) return std::optional(refused(1));
        state->isGive = 2;
        ++state->receiveCount;
        --state->notReceiveCount;
        const long long uid = LoginPeer::uidOf(request);
        auto [money, gold] = ledger.get(uid);
        ledger.set(uid, money + state->cardInfo.value("giveGold", 0LL), gold);
        return std::optional(ok(Json::object()));
    });
    peer.answerCommand("Config-goldBankrupt", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Config-goldBankrupt")) return r;
        return std::optional(ok({{"bankruptPay", state->bankruptPay}}));
    });
    peer.answerCommand("Task-bankrupt", [state, scripted, ledger](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Task-bankrupt")) return r;
        // One relief a day.
        if (state->reliefClaimed) return std::optional(refused(1));
        state->reliefClaimed = true;
        const long long uid = LoginPeer::uidOf(request);
        auto [money, gold] = ledger.get(uid);
        ledger.set(uid, money + RELIEF_ADD, gold);
        return std::optional(ok({{"money", money + RELIEF_ADD}, {"addMoney", RELIEF_ADD}}));
    });
    peer.answerCommand("Rule-savebox", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Rule-savebox")) return r;
        return std::optional(ok(Json::array({FEE_NOTE})));
    });
    peer.answerCommand("User-safebox", [state, scripted, ledger](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("User-safebox")) return r;
        const Json param = paramOf(request);
        const Json num = param.value("num", Json());
        // The backend takes a whole, non-zero number of chips of type 1.
        if (!num.is_number_integer() || num.get<long long>() == 0 || param.value("type", 0) != 1)
            return std::optional(HttpPeer::Reply::json({{"ret", 3}, {"info", {{"msg", "Invalid amount"}}}}));
        const long long move = num.get<long long>();
        const long long uid = LoginPeer::uidOf(request);
        auto [money, gold] = ledger.get(uid);
        // Saving more chips than the wallet holds, or taking out more than the box holds: ret 2.
        const bool tooMuch = move > 0 ? move > money : move == std::numeric_limits<long long>::min() || -move > state->safebox;
        if (tooMuch) return std::optional(refused(2));
        money -= move;
        state->safebox += move;
        ledger.set(uid, money, gold);
        return std::optional(ok({{"gold", money}, {"safebox", state->safebox}}));
    });
    peer.answerCommand("Gold-actidList", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Gold-actidList")) return r;
        return std::optional(ok(state->recordTypes));
    });
    peer.answerCommand("Gold-recordList", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Gold-recordList")) return r;
        const Json actid = paramOf(request).value("actid", Json());
        const std::string key = actid.is_string() ? actid.get<std::string>() : actid.is_number() ? actid.dump() : "";
        auto it = state->records.find(key);
        return std::optional(ok(it == state->records.end() ? Json::array() : it->second));
    });
    return state;
}

Json MoneyCommands::userInfoFields(State& state) {
    std::lock_guard lock(state.mutex);
    Json fields = {{"safebox", state.safebox}};
    if (state.isGiveGold) fields["isGiveGold"] = *state.isGiveGold;
    return fields;
}

}  // namespace testpeer
