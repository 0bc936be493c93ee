#pragma once
// The goods exchange "Pointshop-exchange", written once for all its senders (the phone-card
// sender of ActivityUtil, the address forms of an activity claim and of the reward panel, the
// reward panel's exChangeGift and ExchangeUtil's): the spinner while it runs, `id` as a number,
// `field` a fresh copy of the sender's record, and the tip for each `ret`. Only the success step
// and, for 14, the sender differ.
//
// A sender's object keeps its time-out notice in a shared pointer that the request holds too, so
// that a reply arriving after the sender's screen has gone is still told (the reward panel is
// always gone by then).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class PointshopExchange {
public:
    static constexpr const char* CMD = "Pointshop-exchange";

    enum class Sender { PhoneCard, AddressForm, RewardGift, ExchangeUtil };

    struct Request {
        Json goodsId = nullptr;        // converted to a number; one that is none sends `missingId`
        Json field = Json::object();   // copied key by key; anything but a record gives {}
        std::string method = "";
        Sender sender = Sender::AddressForm;
        double missingId = 0;
        // The success step (ret 0), with the reply; its tip is the sender's own.
        std::function<void(const Json& reply)> onSuccess = nullptr;
    };

    // The backend call's `cmd` and `param`.
    static Json params(const Request& request);
    // The tip's section and key for a reply's `ret` other than 0.
    static std::pair<const char*, const char*> failureTip(Sender sender, int ret);
    // Sends it behind the spinner; the time-out tip follows `notice`.
    static int send(const std::shared_ptr<TimeoutNotice>& notice, Request request);
    // The delivery address a reward's follow-up asked for (the reward panel's and the activity
    // claim's address form): the target's goods (`pointshopId`, 1 when absent) for the form's
    // record, with the target's `method`; success tips "ACTIVITY" "WRITE_SUCCESS".
    static int sendAddress(const std::shared_ptr<TimeoutNotice>& notice, const Json& target, const Json& address);
};

}  // namespace rdv
