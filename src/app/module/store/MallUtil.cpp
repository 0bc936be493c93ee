/*
 * Sends the payment commands through one shared post, which handles the spinner, decoding and
 * failure tip, and then starts the payment a created order calls for. An order runs from
 * createOrder through orderParams to onCreateOrderCallBack, which picks the next step by the
 * item's mode. An Apple purchase takes one more round: the store's report goes to onIosPay, then
 * requestIospay, and the backend's answer decides whether the transaction is finished. Callbacks
 * hold a raw pointer to this object, so its requests must not outlive it.
 */
#include "app/module/store/MallUtil.h"

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/module/store/CodePayDetailPopup.h"
#include "app/module/store/CodePayPopup.h"
#include "app/module/store/OvoPayPopup.h"
#include "app/module/store/OvoPayPopupDetail.h"
#include "app/module/store/PurchaseManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"

namespace rdv {

namespace {

void hideSpinner() {
    if (const auto& kit = qz().ui; kit && kit->Loading->isVisible()) kit->Loading->hide();
}

// A field that is present and is not the text "null".
std::optional<std::string> usable(const Json& record, const char* key) {
    // The text "null" counts as absent here, so such a url is never opened as a page.
    auto value = fieldIf<std::string>(record, key);
    if (!value || *value == "null") return std::nullopt;
    return value;
}

}  // namespace

// The failure handler in post and the order callback use this object directly; cancelling by owner
// keeps them from running on a destroyed one.
MallUtil::~MallUtil() {
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
}

int MallUtil::post(const char* cmd, Json param, Callback onReply, Spinner spinner) {
    const auto& http = poker().HttpService;
    // With no HTTP service nothing is sent and no callback runs; the 0 returned is what
    // cancelRequest reads as no request.
    if (!http) return 0;
    m_canceled.onRequestStart();
    if (const auto& kit = qz().ui) {
        if (spinner == Spinner::HIDE_FIRST) {
            hideSpinner();
        } else if (spinner == Spinner::CENTRE) {
            kit->Loading->show();
        } else if (spinner == Spinner::ORDER) {
            const auto size = engine::Director::getInstance()->getVisibleSize();
            // The y axis points up, so subtracting moves the spinner down: on a 1280 by 720 view
            // it stands at 700, 300.
            kit->Loading->show(size.width / 2 + ORDER_SPINNER_OFFSET, size.height / 2 - ORDER_SPINNER_OFFSET);
        }
    }
    Json params = {{"cmd", cmd}, {"param", std::move(param)}};
    return http->POST(
        params,
        [onReply = std::move(onReply)](const std::string& body) {
            hideSpinner();
            const Json reply = json::decode(body);
            if (reply.is_object() && onReply) onReply(reply);
        },
        [this](int code, const std::string&) {
            if (m_canceled.onFailure(code)) {
                hideSpinner();
                PopupKit::showTip("HTTP", "TIMEOUT");
            }
        },
        this);
}

// True means a form was opened and nothing has been ordered yet; on false the caller has to create
// the order itself.
bool MallUtil::openPayerForm(const Json& item) {
    const int mode = field<int>(item, "mode");
    if (mode == MODE_EWALLET) {
        std::make_shared<OvoPayPopup>(item)->show();
        return true;
    }
    if (mode == MODE_CODE_PAY || mode == MODE_CODE_PAY_2) {
        std::make_shared<CodePayPopup>(item)->show();
        return true;
    }
    return false;
}

bool MallUtil::sameEntry(const Json& confirmed, const Json& handed) {
    return field<Json>(confirmed, "id") == field<Json>(handed, "id") &&
           field<Json>(confirmed, "mode") == field<Json>(handed, "mode");
}

// The id, mode and type are passed on as the JSON values they came as, and a missing one is sent
// as null. The item has to be a JSON object. An item with an ovo record adds name and mobile, one
// with a coda record adds name and payMethod.
Json MallUtil::orderParams(const Json& item, int gid) {
    Json param = {{"mode", item.value("mode", Json())}, {"id", item.value("id", Json())}};
    if (const Json* ovo = findField(item, "ovo"); ovo && ovo->is_object()) {
        param["name"] = ovo->value("name", Json());
        param["mobile"] = ovo->value("mobile", Json());
    }
    // A code payment's payer takes the place of an e-wallet's name.
    if (const Json* coda = findField(item, "coda"); coda && coda->is_object()) {
        param["name"] = coda->value("name", Json());
        param["payMethod"] = coda->value("payMethod", Json());
    }
    param["gid"] = gid;
    param["type"] = item.value("type", Json());
    // Unlike type, origin is left out altogether when the item has none.
    if (hasField(item, "origin")) param["origin"] = item["origin"];
    return param;
}

void MallUtil::createOrder(const Json& item, const std::string& cardnumber, bool isLoadingCenter) {
    // The callback keeps its own copies of the item and card number, since the caller's may be
    // gone when the reply arrives.
    createOrderRequest_ =
        post("Pay-createOrder", orderParams(item, qz().PlayerManager->getGid()),
             [this, item, cardnumber](const Json& reply) { onCreateOrderCallBack(reply, item, cardnumber); },
             isLoadingCenter ? Spinner::CENTRE : Spinner::ORDER);
}

// A missing ret becomes -1, which matches no branch and ends silently. With ret 0 the order id
// t_id decides: if present, the item's mode picks the payment; if not, a usable url is opened, and
// without one the failure tip shows. For example, ret 0 with a t_id and mode 31 opens the e-wallet
// details, while ret 4 shows only the limit tip.
void MallUtil::onCreateOrderCallBack(const Json& reply, const Json& item, const std::string&) {
    const int ret = fieldIf<int>(reply, "ret").value_or(-1);
    const Json info = reply.value("info", Json());
    const auto orderId = fieldIf<std::string>(info, "t_id");
    if (ret == 0 && orderId && !orderId->empty()) {
        const int mode = field<int>(item, "mode");
        const std::string productId = field<std::string>(item, "id");
        switch (mode) {
        case MODE_STORE_BILLING:
            qz().PurchaseManager->makePurchase(qz().Const->PAY_CHECKOUT, productId, *orderId);
            break;
        case MODE_APPLE:
            // A report after this requester went finds the transaction still open; the store reports
            // it again when the lobby next asks (verifyIosPay).
            qz().Native->iosPay(productId, [self = std::weak_ptr(self_)](const std::string& id, const std::string& receipt) {
                // The object alone owns self_, so the lock fails once it has been destroyed and
                // the raw pointer inside is never followed.
                if (auto alive = self.lock()) (*alive)->onIosPay(id, receipt);
            });
            break;
        case MODE_CODE_PAY:
        case MODE_CODE_PAY_2:
            std::make_shared<CodePayDetailPopup>(item, info)->show();
            break;
        case MODE_EWALLET:
            std::make_shared<OvoPayPopupDetail>(item, info)->show();
            break;
        default:
            // Modes without a case of their own are paid on a web page; if info has no usable url,
            // nothing opens.
            openPaymentPage(info);
            break;
        }
        return;
    }
    if (ret == 0) {
        if (usable(info, "url"))
            openPaymentPage(info);
        else
            PopupKit::showTip("MALL", "ORDER_FAILED");
    } else if (ret >= 1 && ret <= 3) {
        PopupKit::showTip("MALL", "ORDER_FAILED");
    } else if (ret == 4) {
        PopupKit::showTip("MALL", "CHECK_LIMIT");
    }
}

void MallUtil::openPaymentPage(const Json& info) {
    if (auto url = usable(info, "url")) qz().Native->openURL(*url, "2", "");
}

void MallUtil::onIosPay(const std::string& productId, const std::string& receipt) {
    auto& constants = *qz().Const;
    // The empty check keeps an unset offer id from matching a report whose product id is empty.
    if (!constants.FISTPAY_GOOD_ID.empty() && constants.FISTPAY_GOOD_ID == productId) {
        constants.isFirstPay = false;
        PushCenter::pushEvent(qz().eventNames.HIDE_FIRSTPAY_POPUP_AND_BUTTON, Json::object());
    }
    requestIospay(productId, receipt);
}

void MallUtil::getMode(int type, Callback callback) {
    getModeRequest_ = post("Pay-getMode", {{"type", type}, {"pid", qz().PlayerManager->getPid()}}, std::move(callback),
                           Spinner::NONE);
}

// The request id is not kept, so cancelRequest leaves this one running and only the destructor
// drops it; getAgency and requestIospay work the same way.
void MallUtil::requestRecord(int type, Callback callback) {
    post("User-payLog", {{"type", type}}, std::move(callback), Spinner::HIDE_FIRST);
}

void MallUtil::getAgency(Callback callback) {
    post("Agency-user", {{"type", "money"}}, std::move(callback), Spinner::NONE);
}

void MallUtil::filinPayList(Callback callback) {
    filinPayListRequest_ = post("Pay-flinPayMethod", Json::object(), std::move(callback), Spinner::NONE);
}

void MallUtil::cancelRequest() {
    const auto& http = poker().HttpService;
    if (!http) return;
    for (int* id : {&getModeRequest_, &createOrderRequest_, &filinPayListRequest_}) {
        // Zero marks an empty slot, so calling this twice cancels nothing the second time.
        if (*id) http->CANCEL(*id);
        *id = 0;
    }
}

void MallUtil::requestIospay(const std::string& productId, const std::string& receipt) {
    post("Pay-iap", {{"receipt", receipt}, {"id", productId}, {"gid", qz().Const->GID}},
         [productId, receipt](const Json& reply) {
             auto ret = fieldIf<int>(reply, "ret");
             // An answer without a readable ret leaves the transaction open, just as a refusal
             // does: 0 and 2 finish it, 1 does not. The product id and receipt are captured by
             // value so that finishPay gets the same pair that was posted.
             if (ret && finishesPurchase(*ret)) qz().Native->finishPay(productId, receipt);
         },
         Spinner::CENTRE);
}

}  // namespace rdv
