/*
 * Registers handlers on the HTTP peer that answer out of one shared State, and builds the sample
 * pages and flat-colour pictures that state starts with. A request's `param` gives an id, the id
 * finds a page, and claims and clicks rewrite that page's JSON in place, so the next details reply
 * shows the result. Chip claims and gift codes add to the same money balance. A scripted `ret` is
 * looked up before the request is acted on, so a forced failure leaves pages, codes and balances
 * as they were. Code that edits the state while the peer runs must hold its mutex.
 */
#include "testpeer/http/ActivityCommands.h"

#include <cstdint>

namespace testpeer {

using rdv::Json;

namespace {

// Parsing with exceptions off turns malformed text into a discarded value, which is no object and
// so becomes {}. Callers can then use value() with a default, which would throw on anything but an
// object.
Json paramOf(const HttpPeer::ReceivedRequest& request) {
    Json param = Json::parse(request.field("param"), nullptr, false);
    return param.is_object() ? param : Json::object();
}

// Takes the payload by value: passing a page from the state copies it, so the reply does not
// follow later changes to that page.
HttpPeer::Reply ok(Json info) { return HttpPeer::Reply::json({{"ret", 0}, {"info", std::move(info)}}); }

// Pictures of one colour, each in a colour of its own so that a screenshot tells them apart.
struct Picture {
    const char* name;
    int width, height;
    std::uint32_t rgba;
};
// Both install and pictureSizes walk this table, so a picture added here is served and has its
// size listed without further changes.
const Picture PICTURES[] = {
    {"act_daily_bg.png", 700, 440, 0x2d5fa8ff},   {"act_goldrush_bg.png", 700, 440, 0x8a5a1cff},
    {"act_giftcode_bg.png", 700, 440, 0x3b3f6cff}, {"act_btn_claim.png", 200, 70, 0x33b04aff},
    {"act_btn_go.png", 200, 70, 0xe0922bff},       {"act_rule.png", 48, 48, 0xf2f2f2ff},
    {"act_page_bg.png", 700, 440, 0x243a6eff},     {"act_prize.png", 80, 80, 0xf0c040ff},
    {"act_bar.png", 720, 86, 0x34508cff},          {"act_head.png", 64, 64, 0xd07a9aff},
};

}  // namespace

// By `sort` the tabs come out as 101 (30), -1 (20), 102 (10), 103 (5). The id -1 has no entry in
// defaultDetails, so asking for its details answers `ret` 1.
Json ActivityCommands::defaultActivities() {
    // Not in display order: the client sorts by `sort`, highest first.
    return Json::array({
        {{"id", -1}, {"title", "Gift code"}, {"type", 1}, {"sort", 20}, {"updateTime", "2026-12-01 00:00"}},
        {{"id", GOLD_RUSH_ID},
         {"title", "Gold rush"},
         {"type", 2},
         {"sort", 10},
         {"updateTime", R"(2026-12-28 "winter")"}},
        {{"id", DAILY_ID}, {"title", "Daily bonus"}, {"type", 1}, {"sort", 30}, {"updateTime", "2026-12-29 10:00"}},
        {{"id", TIERS_ID}, {"title", "Win tiers"}, {"type", 3}, {"sort", 5}, {"updateTime", "2026-12-29 10:00"}},
    });
}

// The page-level `reward` drives the claim: 2 can be claimed, 1 is claimed, 0 is not met. The
// daily page starts at 2; the gold rush starts at 0 and needs an Activity-click before its claim
// succeeds.
std::map<int, Json> ActivityCommands::defaultDetails() {
    std::map<int, Json> details;
    details[DAILY_ID] = {{"reward", 2},
                         {"image", "act_daily_bg.png"},
                         {"button", "act_btn_claim.png"},
                         {"buttonArea", "0,0"},
                         {"buttonFontSize", 28},
                         {"ruleImg", "act_rule.png"},
                         {"ruleImgArea", "0,0"},
                         {"ruleTitle", "Daily bonus"},
                         {"ruleContent", "Claim 8,000 chips once a day."}};
    details[GOLD_RUSH_ID] = {{"reward", 0},
                             {"image", "act_goldrush_bg.png"},
                             {"button", "act_btn_go.png"},
                             {"buttonArea", "0,10"},
                             {"buttonFont", {"Play gold", "Collect", "Done"}},
                             {"target", {{"to", "room"}, {"gameid", "12000"}}}};
    // Three tiers with `can` 2, 1, 0: one claim succeeds on the second tier, and the next finds
    // nothing to pay.
    details[TIERS_ID] = page(3, 3);
    return details;
}

// Lays down the shared parts first, then lets the type add to or replace them. The shape given to
// `details` matters beyond display, because Activity-reward chooses how to pay by it.
Json ActivityCommands::page(int type, int rows) {
    Json page = {{"image", "act_page_bg.png"},
                 {"button", "act_btn_claim.png"},
                 {"ruleImg", "act_rule.png"},
                 {"ruleTitle", "Rules"},
                 {"ruleContent", "Play, climb and collect."}};
    // Starts as an explicit array so that zero rows still give [] and not null.
    Json list = Json::array();
    switch (type) {
        // With three rows the aims are Win 10, 20 and 30 for 1000, 2000 and 3000 chips. The list
        // must sit under `desc`, the key by which a claim recognises a tier page.
        case 3:
            // The first tier claimed, the second claimable, the rest not met yet.
            for (int i = 0; i < rows; ++i)
                list.push_back({{"aim", "Win " + std::to_string((i + 1) * 10)},
                                {"reward", std::to_string((i + 1) * 1000) + " chips"},
                                {"img", "act_prize.png"},
                                {"can", i == 0 ? 2 : i == 1 ? 1 : 0}});
            page["details"] = {{"desc", list}, {"complete", "12"}, {"completeArea", "0,0"}};
            break;
        case 6:
            // Rankings repeat 1, 2, 3, so a fourth row is ranked 1 again. Only the first row names
            // a picture; the others carry the text "NULL".
            for (int i = 0; i < rows; ++i)
                list.push_back({{"ranking", i % 3 + 1},
                                {"gender", i % 2 ? 2 : 1},
                                {"icon", i == 0 ? "act_head.png" : "NULL"},
                                {"lid", 2},
                                {"name", "Winner " + std::to_string(i + 1)},
                                {"uid", std::to_string(900100 + i)}});
            page["details"] = {{"results", list},
                               {"barImg", "act_bar.png"},
                               {"reward", {{"1", {{"img", "act_prize.png"}}}, {"2", {{"img", "act_prize.png"}}}}}};
            break;
        // Here `details` is the array itself, which together with an object `arg` sends a claim
        // down the path that finds a tier by its goal. The aims are numbers: 100, 200, 300.
        case 8:
            // The first tier claimable, the second not reached yet.
            for (int i = 0; i < rows; ++i)
                list.push_back({{"aim", (i + 1) * 100},
                                {"aimDesc", "Recharge " + std::to_string((i + 1) * 100)},
                                {"desc", "+" + std::to_string((i + 1) * 10) + "%"},
                                {"reward", i == 0 ? 1 : 0},
                                {"processDesc", "40/" + std::to_string((i + 1) * 100)}});
            page["details"] = list;
            page["ruleTitle"] = "Recharge bonus";
            break;
        // The gold falls by 123450 a row, from 1234500 for the first to 1111050 for the second,
        // and stays above zero for up to ten rows. `details` has no `desc`, so a claim goes by the
        // page's own `reward` of 2.
        case 9:
            for (int i = 0; i < rows; ++i)
                list.push_back({{"ranking", i + 1},
                                {"lid", 2},
                                {"icon", i == 0 ? "act_head.png" : ""},
                                {"gender", i % 2 ? 2 : 1},
                                {"name", "Player " + std::to_string(i + 1)},
                                {"winGold", (10 - i) * 123450},
                                {"changes", i == 0 ? 2 : i == 1 ? -3 : 0}});
            page["result"] = list;
            page["myself"] = {{"ranking", 0}, {"name", "Me"}, {"winGold", 4500}, {"changes", -3}};
            page["lastRanking"] = 50;
            page["reward"] = 2;
            page["details"] = {{"rewardList",
                                {{{"ranking", {1, 1}}, {"desc", "50,000 gold"}},
                                 {{"ranking", {2, 5}}, {"desc", "10,000 gold"}}}}};
            page["ruleContent"] = "The ranking counts the gold won at the gold tables this week.";
            break;
        case 10: page["details"] = {{"reward", 2}}; break;
        default: break;
    }
    return page;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::map<std::string, std::pair<int, int>>& ActivityCommands::pictureSizes() {
    static const auto sizes = [] {
        std::map<std::string, std::pair<int, int>> out;
        for (const auto& p : PICTURES) out[p.name] = {p.width, p.height};
        return out;
    }();
    return sizes;
}

// Only a null state is filled with the defaults; one passed in is used exactly as it is, empty
// fields included. The handlers share ownership of the state, so the returned pointer lets a test
// inspect or change what later requests see.
std::shared_ptr<ActivityCommands::State> ActivityCommands::install(HttpPeer& peer, std::shared_ptr<State> state) {
    if (!state) {
        state = std::make_shared<State>();
        state->activities = defaultActivities();
        state->details = defaultDetails();
        state->codes = {GOOD_CODE};
        state->codeHelp = {{"ruleTitle", "Gift codes"},
                           {"ruleContent", "Gift codes come with our events and on the fans page. Each code "
                                           "redeems once per player."}};
    }
    // The pictures are set for a caller's own state too, since its pages may name them.
    for (const auto& p : PICTURES) {
        HttpPeer::Reply picture;
        const auto bytes = HttpPeer::pngBytes(p.width, p.height, p.rgba);
        picture.body.assign(bytes.begin(), bytes.end());
        peer.setPicture(p.name, std::move(picture));
    }
    // An empty result means "answer normally", and a stored 0 counts the same as no entry. With 5
    // set for a command the reply is {"ret": 5} and has no `info`. It takes no lock itself,
    // because handlers such as Activity-conf call it with the non-recursive mutex already held.
    auto scripted = [state](const std::string& cmd) -> std::optional<HttpPeer::Reply> {
        auto it = state->rets.find(cmd);
        if (it == state->rets.end() || it->second == 0) return std::nullopt;
        return HttpPeer::Reply::json({{"ret", it->second}});
    };
    // The returned handler keeps its own copies of the command name and the lookup, as it outlives
    // this call.
    auto plainOk = [scripted](const std::string& cmd) {
        return [scripted, cmd](const HttpPeer::ReceivedRequest&) -> std::optional<HttpPeer::Reply> {
            if (auto r = scripted(cmd)) return r;
            return HttpPeer::Reply::json({{"ret", 0}});
        };
    };
    peer.answerCommand("Activity-conf", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Activity-conf")) return r;
        // The explicit optional gives both returns one type, which the lambda's deduced return
        // type requires.
        return std::optional(ok(state->activities));
    });
    peer.answerCommand("Activity-details", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Activity-details")) return r;
        const Json id = paramOf(request).value("id", Json());
        // The type is checked before get<int>(), which would throw on a string. An id sent as
        // "101" therefore counts as unknown, like a missing one.
        auto it = id.is_number() ? state->details.find(id.get<int>()) : state->details.end();
        if (it == state->details.end()) return std::optional(HttpPeer::Reply::json({{"ret", 1}}));
        return std::optional(ok(it->second));
    });
    // Chooses one of three ways to pay by the page's shape, marks the tier or page as claimed, and
    // only then builds the reply. A refused claim returns before any balance changes, and
    // repeating a paid claim is refused unless another tier is claimable.
    peer.answerCommand("Activity-reward", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Activity-reward")) return r;
        const Json id = paramOf(request).value("id", Json());
        auto it = id.is_number() ? state->details.find(id.get<int>()) : state->details.end();
        if (it == state->details.end()) return std::optional(HttpPeer::Reply::json({{"ret", 2}}));
        Json& page = it->second;
        const Json arg = paramOf(request).value("arg", Json());
        Json* tier = nullptr;
        // A page without `details` gets a null one from this lookup or the next; null is neither
        // array nor object, so such a page falls through to its `reward` flag.
        if (arg.is_object() && page["details"].is_array()) {
            // A recharge tier, by its goal.
            for (auto& t : page["details"]) {
                const Json aim = t.value("aim", Json());
                // A numeric goal is turned to text first, so 100 matches "100". The loop does not
                // stop at a match: of tiers with equal goals the last is taken.
                if ((aim.is_string() ? aim.get<std::string>() : aim.dump()) == arg.value("aim", "")) tier = &t;
            }
            // An unknown goal, an unreached tier and one already paid (its `reward` back at 0) all
            // get the same answer.
            if (!tier || tier->value("reward", 0) == 0) return std::optional(HttpPeer::Reply::json({{"ret", 2}}));
            (*tier)["reward"] = 0;
        } else if (page["details"].is_object() && page["details"].contains("desc")) {
            // A tier page pays its first claimable tier.
            for (auto& t : page["details"]["desc"])
                if (t.value("can", 0) == 1) {
                    // Stops at the first match, so one request pays one tier: `can` 2, 1, 0
                    // becomes 2, 2, 0.
                    tier = &t;
                    break;
                }
            if (!tier) return std::optional(HttpPeer::Reply::json({{"ret", 2}}));
            (*tier)["can"] = 2;
        } else {
            // Nothing to claim: the server says the goal is not met.
            if (page.value("reward", 0) != 2) return std::optional(HttpPeer::Reply::json({{"ret", 2}}));
            // Moves the flag from 2 to 1, so a second claim fails the check above.
            page["reward"] = 1;
        }
        // Looked up after the page is marked, so a claim with its own `info` is still spent, but
        // it adds no chips and gets no `target` added.
        if (auto own = state->claimInfo.find(it->first); own != state->claimInfo.end())
            return std::optional(ok(own->second));
        // `money` is the new balance and `addMoney` the step: a first claim on a fresh state
        // reports 28000 and 8000.
        state->money += CLAIM_ADD;
        Json info = {{"money", state->money}, {"addMoney", CLAIM_ADD}, {"point", 0},
                     {"addPoint", 0},         {"gold", state->gold},   {"addGold", 0}};
        if (it->second.contains("target")) info["target"] = it->second["target"];
        return std::optional(ok(std::move(info)));
    });
    // The click makes a page of goal not met claimable, as a visit of the page counts for it.
    peer.answerCommand("Activity-click", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Activity-click")) return r;
        const Json id = paramOf(request).value("id", Json());
        // The default of -1 keeps a page without a `reward` flag from being taken for one at 0. A
        // claimed page, at 1, is not reopened by another click, and an unknown id still gets `ret`
        // 0.
        if (auto it = id.is_number() ? state->details.find(id.get<int>()) : state->details.end();
            it != state->details.end() && it->second.value("reward", -1) == 0)
            it->second["reward"] = 2;
        return std::optional(HttpPeer::Reply::json({{"ret", 0}}));
    });
    peer.answerCommand("Activity-clickEvent", plainOk("Activity-clickEvent"));
    peer.answerCommand("Activity-giftcodeReward", [state, scripted](const HttpPeer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Activity-giftcodeReward")) return r;
        const Json code = paramOf(request).value("code", Json());
        if (!code.is_string()) return std::optional(HttpPeer::Reply::json({{"ret", 4}}));
        // erase both tests and spends the code, so GIFT01 pays once and the second try finds
        // nothing to erase and answers 2.
        if (state->codes.erase(code.get<std::string>()) == 0) {
            // A code that redeemed before has been used; any other is unknown.
            return std::optional(HttpPeer::Reply::json({{"ret", code == GOOD_CODE ? 2 : 4}}));
        }
        state->money += CODE_ADD;
        return std::optional(ok({{"money", state->money}, {"addMoney", CODE_ADD}, {"point", 0},
                                 {"addPoint", 0},         {"gold", state->gold},  {"addGold", 0}}));
    });
    peer.answerCommand("Activity-giftcodeConfig", [state, scripted](const HttpPeer::ReceivedRequest&) {
        std::lock_guard lock(state->mutex);
        if (auto r = scripted("Activity-giftcodeConfig")) return r;
        return std::optional(ok(state->codeHelp));
    });
    return state;
}

}  // namespace testpeer
