#include "app/popup/RewardReply.h"

#include "app/keys/EventNames.h"
#include "app/manager/ReplyBalance.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"

namespace rdv {

RewardReply::Amounts RewardReply::applyClaim(const Json& info) {
    Amounts a{.money = field<long long>(info, "addMoney"),
              .points = field<long long>(info, "addPoint"),
              .gold = field<long long>(info, "addGold")};
    if (a.money != 0) ReplyBalance::money(info, "money");
    if (a.points != 0) ReplyBalance::points(info, "point");
    if (a.gold != 0) ReplyBalance::gold(info, "gold");
    PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE);
    return a;
}

RewardReply::Amounts RewardReply::applySign(const Json& info) {
    if (field<long long>(info, "point") > 0) ReplyBalance::points(info, "point");
    ReplyBalance::money(info, "money");
    PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE);
    return {.money = field<long long>(info, "add_money"),
            .points = field<long long>(info, "addPoint"),
            .vipMoney = field<long long>(info, "addVipMoney")};
}

}  // namespace rdv
