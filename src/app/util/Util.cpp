/*
 * Derives player values from the shared constants and from the record, which is read anew through
 * record_ on each use. Without a reader the record counts as empty, so its fields are null.
 */
#include "app/util/Util.h"

#include "app/common/Const.h"
#include "core/util/JsonCodec.h"

namespace rdv {

Util::Util(Const& constants, RecordReader record) : const_(constants), record_(std::move(record)) {}

int Util::getSeatIndex(int seat, int seatCount) const {
    // With 9 seats, seat 8 and SeatIndex 3 give 11, wrapped to 2. One wrap is enough only while
    // the sum lies from 1 - seatCount to 2 x seatCount.
    int index = seat + const_.SeatIndex;
    if (index > seatCount) index -= seatCount;
    else if (index < 1) index += seatCount;
    return index;
}

std::string Util::getIconUrl(const std::string& iconName) const {
    if (const_.LOGIN_TYPE == const_.FACEBOOK_LOGIN) return iconName;
    UserInfoFields record = record_ ? record_() : UserInfoFields{};
    std::string base = record.imgUrl.is_string() ? record.imgUrl.get<std::string>() : "";
    return base + iconName;
}

std::string Util::getUserInfo() {
    UserInfoFields record = record_ ? record_() : UserInfoFields{};
    Json info = Json::object();
    // Making the text uses the flag up, so a text that is made but not sent loses the watch mark.
    if (const_.iswatch) {
        info["watch"] = 1;
        const_.iswatch = false;
    }
    // A null value takes the fallback; if that is null too, the member is left out. So an unknown
    // money is sent as 0, while an unknown gold is absent.
    auto put = [&](const char* member, const Json& value, const Json& fallback = nullptr) {
        const Json& v = value.is_null() ? fallback : value;
        if (!v.is_null()) info[member] = v;
    };
    put("nickName", record.name);
    put("icon", record.icon);
    put("gender", record.gender);
    put("gid", record.gid);
    put("exp", record.exp);
    put("money", record.money, 0);
    put("gold", record.gold);
    put("lid", record.lid);
    put("vip", record.vip, 0);
    put("gift", record.giftId, 0);
    return json::encode(info);
}

std::string Util::getCurrency(const std::string& code) { return code == "USD" ? "s" : code; }

}  // namespace rdv
