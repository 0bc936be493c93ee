/*
 * Builds the goods exchange call, sends it behind the busy spinner and turns the reply into the
 * sender's success step or a failure tip. Whatever is sent goes through send, which has params
 * shape the call and failureTip choose the words. sendAddress only fills in a Request from an
 * address form and hands it on.
 */
#include "app/module/activity/PointshopExchange.h"
#include "app/pokerUI/WidgetKit.h"

#include "app/Qz.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"

namespace rdv {

Json PointshopExchange::params(const Request& request) {
    Json field = Json::object();
    if (request.field.is_object())
        for (const auto& [key, value] : request.field.items()) field[key] = value;
    const double id = jsonNumber(request.goodsId).value_or(request.missingId);
    // A whole id goes out as an integer and a fractional one as it is: 12.0 becomes 12, 12.5 stays
    // 12.5.
    Json idValue = id == static_cast<double>(static_cast<long long>(id)) ? Json(static_cast<long long>(id)) : Json(id);
    return {{"cmd", CMD}, {"param", {{"id", idValue}, {"field", field}, {"method", request.method}}}};
}

std::pair<const char*, const char*> PointshopExchange::failureTip(Sender sender, int ret) {
    if (ret == 4 || ret == 5) return {"POINTSMALL", "EXCHANGE_TOO_MANY"};
    if (ret == 7) return {"POINTSMALL", "GOODS_NOT_ENOUGH"};
    // Only the ExchangeUtil sender has its own tip for 14. From the others it falls through to
    // CODEFAIL, as does the -1 that send reads from a reply without a ret.
    if (ret == 14 && sender == Sender::ExchangeUtil) return {"POINTSMALL", "PLEASE_BANK_CARD"};
    return {"POINTSMALL", "CODEFAIL"};
}

int PointshopExchange::send(const std::shared_ptr<TimeoutNotice>& notice, Request request) {
    // Copied out of the request first, because onSuccess is moved from it further down.
    Json call = params(request);
    // The notice's address tags the request; the request holds the notice, so it outlives both the
    // sender's screen and any cancelling of that screen's own requests.
    auto held = notice;
    return PopupKit::busyRequest(
        held.get(), *held,
        {.params = std::move(call),
         .onReply =
             [held, sender = request.sender, onSuccess = std::move(request.onSuccess)](const Json& reply) {
                 const int ret = field<int>(reply, "ret", -1);
                 if (retOk(reply)) {
                     if (onSuccess) onSuccess(reply);
                     return;
                 }
                 auto [section, key] = failureTip(sender, ret);
                 PopupKit::showTip(section, key);
             },
         .onFailure = [held](int) {}});
}

int PointshopExchange::sendAddress(const std::shared_ptr<TimeoutNotice>& notice, const Json& target,
                                   const Json& address) {
    if (const auto& kit = qz().ui) kit->Loading->hide();
    return send(notice, {.goodsId = jsonMember(target, "pointshopId"),
                         .field = address,
                         .method = field<std::string>(target, "method"),
                         .sender = Sender::AddressForm,
                         .missingId = 1,
                         .onSuccess = [](const Json&) { PopupKit::showTip("ACTIVITY", "WRITE_SUCCESS"); }});
}

}  // namespace rdv
