#pragma once
// The activities' backend helper. So far it holds the phone-card exchange that the phone-card
// confirmation sends; the activity centre's claims and jumps join it.
#include <memory>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class ActivityUtil {
public:
    // Sends "Pointshop-exchange" for the goods with `fieldParam` ({msisdn, telco}) and `method`.
    // On success a reply with `info` sets the gold to `info.gold` when it has one (leaving it
    // otherwise) and pushes EVT_USERINFO_UPDATE; then the phone-card tip. `isPhoneCard` changes
    // nothing.
    int exChangeGift(const Json& goodsId, const Json& fieldParam, const std::string& method, bool isPhoneCard = true);

private:
    std::shared_ptr<TimeoutNotice> notice_ = std::make_shared<TimeoutNotice>();
};

}  // namespace rdv
