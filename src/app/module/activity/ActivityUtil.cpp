#include "app/module/activity/ActivityUtil.h"

#include "app/keys/EventNames.h"
#include "app/manager/ReplyBalance.h"
#include "app/module/activity/PointshopExchange.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"

namespace rdv {

int ActivityUtil::exChangeGift(const Json& goodsId, const Json& fieldParam, const std::string& method, bool) {
    return PointshopExchange::send(
        notice_, {.goodsId = goodsId,
                  .field = fieldParam,
                  .method = method,
                  .sender = PointshopExchange::Sender::PhoneCard,
                  .onSuccess = [](const Json& reply) {
                      if (hasField(reply, "info")) {
                          ReplyBalance::gold(jsonMember(reply, "info"));
                          PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE);
                      }
                      PopupKit::showTip("POINTSMALL", "EXCHANE_PGONE_CARD_SUCCESS");
                  }});
}

}  // namespace rdv
