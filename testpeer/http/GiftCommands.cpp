/*
 * Plays the gift shop: a fixed catalogue, two balances, and the gifts each player owns and wears.
 * Buying charges the shared balances and puts the gift in each recipient's list, which
 * Gift-getMyGift returns and Gift-wear checks. The player asking for a list or wearing a gift is
 * known by the uid in the login token. The handlers hold the state's mutex throughout.
 */
#include "testpeer/http/GiftCommands.h"

#include <algorithm>

#include "core/util/JsonField.h"

namespace testpeer {

using rdv::Json;

namespace {

// Malformed text or a non-object becomes {}, so the field lookups fall back to their defaults.
Json paramOf(const HttpPeer::ReceivedRequest& request) {
    Json param = Json::parse(request.field("param"), nullptr, false);
    return param.is_object() ? param : Json::object();
}

// Without a payload `info` is an empty array.
HttpPeer::Reply answer(int ret, Json info = Json::array()) {
    return HttpPeer::Reply::json({{"ret", ret}, {"info", std::move(info)}});
}

}  // namespace

// Keyed by the id as text, hence the to_string at each lookup. Gift 6 has `buyShow` 0 and cannot
// be bought, though give can still hand it out.
Json GiftCommands::catalogue() {
    auto gift = [](int id, int buyShow, int sort, const char* method, long long num, int expire) {
        return Json{{"giftid", id},  {"img", "gift/" + std::to_string(id) + ".png"},
                    {"buyShow", buyShow}, {"sort", sort}, {"method", method}, {"num", num}, {"expire", expire}};
    };
    return {{"1", gift(1, 1, 50, "money", 1000, 7)},  {"2", gift(2, 1, 40, "point", 50, 3)},
            {"3", gift(3, 1, 30, "money", 5000, 15)}, {"4", gift(4, 1, 20, "point", 120, 30)},
            {"5", gift(5, 1, 10, "money", 20000, 30)}, {"6", gift(6, 0, 0, "money", 0, 1)}};
}

// "login-token-123" gives 123; a token without the prefix, or with no digits after it, gives 0.
long long GiftCommands::uidOf(const HttpPeer::ReceivedRequest& request) {
    static const std::string prefix = "login-token-";
    const std::string token = request.field("token");
    if (token.rfind(prefix, 0) != 0) return 0;
    return std::atoll(token.c_str() + prefix.size());
}

// Takes no lock: Gift-buy calls it with the mutex held, and any other caller sharing the state
// must hold it too.
void GiftCommands::give(State& state, long long uid, long long giftId) {
    const Json record = rdv::field<Json>(catalogue(), std::to_string(giftId).c_str());
    auto& list = state.owned[uid];
    // Dropping the old entry first keeps one per gift, so receiving a gift again renews its
    // `expire` and moves it to the end.
    std::erase_if(list, [giftId](const Json& g) { return g.value("giftid", 0LL) == giftId; });
    list.push_back({{"giftid", giftId}, {"expire", rdv::field<int>(record, "expire", 1)}});
}

std::shared_ptr<GiftCommands::State> GiftCommands::install(HttpPeer& peer, std::shared_ptr<State> state) {
    if (!state) state = std::make_shared<State>();
    // The catalogue's pictures, one colour each.
    const std::uint32_t colours[] = {0xe0405aff, 0xf0b030ff, 0x40a0e0ff, 0x60c060ff, 0xb060e0ff, 0x909090ff};
    // The names must match the catalogue's `img` values; ids start at 1, hence the shifted colour
    // index.
    for (int id = 1; id <= 6; ++id) {
        HttpPeer::Reply picture;
        const auto bytes = HttpPeer::pngBytes(96, 96, colours[id - 1]);
        picture.body.assign(bytes.begin(), bytes.end());
        peer.setPicture("gift/" + std::to_string(id) + ".png", picture);
    }
    peer.answerCommand("Gift-buy", [state](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        std::lock_guard lock(state->mutex);
        // A set `ret` ends the call before anything is charged; 0 goes on.
        if (int ret = state->rets["Gift-buy"]) return answer(ret);
        const Json param = paramOf(request);
        const long long giftId = rdv::field<long long>(param, "giftid");
        const Json record = rdv::field<Json>(catalogue(), std::to_string(giftId).c_str());
        const Json fids = rdv::field<Json>(param, "fids", Json::array());
        if (record.is_null() || rdv::field<int>(record, "buyShow") != 1) return answer(UNKNOWN_GIFT);
        if (!fids.is_array() || fids.empty()) return answer(UNKNOWN_GIFT);
        const bool point = rdv::field<std::string>(record, "method") == "point";
        // Each recipient is charged for: gift 1 for three players costs 3000 money, gift 2 for two
        // costs 100 points.
        const long long cost = rdv::field<long long>(record, "num") * static_cast<long long>(fids.size());
        // A reference, so the subtraction below changes the state's own balance.
        long long& balance = point ? state->points : state->money;
        if (balance < cost) return answer(NOT_ENOUGH);
        balance -= cost;
        // The gift goes to the recipients; the buyer gets one only if listed among them.
        for (const auto& fid : fids)
            if (auto uid = rdv::jsonNumber(fid)) give(*state, static_cast<long long>(*uid), giftId);
        Json info = Json::object();
        if (!state->leaveOutBalances) info = {{"money", state->money}, {"point", state->points}};
        return answer(0, info);
    });
    peer.answerCommand("Gift-getMyGift", [state](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        std::lock_guard lock(state->mutex);
        if (int ret = state->rets["Gift-getMyGift"]) return answer(ret);
        Json list = Json::array();
        // A player not seen before gets an empty list.
        for (const auto& g : state->owned[uidOf(request)]) list.push_back(g);
        return answer(0, list);
    });
    peer.answerCommand("Gift-wear", [state](const HttpPeer::ReceivedRequest& request) -> std::optional<HttpPeer::Reply> {
        std::lock_guard lock(state->mutex);
        if (int ret = state->rets["Gift-wear"]) return answer(ret);
        const long long uid = uidOf(request);
        const long long giftId = rdv::field<long long>(paramOf(request), "giftid");
        const auto& list = state->owned[uid];
        const bool owns = std::any_of(list.begin(), list.end(), [giftId](const Json& g) { return g.value("giftid", 0LL) == giftId; });
        if (!owns) return answer(NOT_OWNED);
        // One gift is worn per player, so this replaces the previous one.
        state->worn[uid] = giftId;
        return answer(0);
    });
    return state;
}

}  // namespace testpeer
