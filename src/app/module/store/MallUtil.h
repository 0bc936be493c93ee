#pragma once
// The payment requests of one screen: each operation sends one backend command, and the order
// operation starts, for a created order, the payment its pay mode asks for (store billing, the
// Apple purchase, the code or e-wallet payment details, or a payment page). The client credits
// nothing itself: a payment that went through is told by the backend's purchase push over the game
// server.
//
// Every reply hides the busy spinner first; a reply whose body is not a JSON record reaches no
// callback. A time-out (28) or an unreachable backend (7) shows the "HTTP" "TIMEOUT" tip, once for
// a burst of them (TimeoutNotice); other failures show nothing. Requests go under this object's
// address and die with it; cancelRequest drops the pending order, mode and method list requests.
#include <functional>
#include <memory>
#include <string>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class MallUtil {
public:
    using Callback = std::function<void(const Json& reply)>;

    // Pay modes.
    static constexpr int MODE_STORE_BILLING = 1;
    static constexpr int MODE_APPLE = 17;
    static constexpr int MODE_CODE_PAY = 24;
    static constexpr int MODE_CODE_PAY_2 = 30;
    static constexpr int MODE_EWALLET = 31;
    // The order spinner stands this far right of and below the screen centre.
    static constexpr float ORDER_SPINNER_OFFSET = 60;

    MallUtil() = default;
    ~MallUtil();
    MallUtil(const MallUtil&) = delete;
    MallUtil& operator=(const MallUtil&) = delete;

    // "Pay-createOrder" for the order item (a product or offer record, with `coda` or `ovo` added by
    // the payer forms); a created order is paid as its mode says (onCreateOrderCallBack).
    // `cardnumber` is handed on unread; `isLoadingCenter` puts the spinner at the centre.
    void createOrder(const Json& item, const std::string& cardnumber = "", bool isLoadingCenter = false);
    void onCreateOrderCallBack(const Json& reply, const Json& item, const std::string& cardnumber = "");
    // The param of "Pay-createOrder".
    static Json orderParams(const Json& item, int gid);
    // Code payments (24, 30) and the e-wallet (31) take the payer's details first: their form
    // opens with the item and pushes MALL_CREATE_ORDER on confirm. False for every other mode.
    static bool openPayerForm(const Json& item);
    // Whether a form's confirmed item is the entry a screen handed to it (the same `id` and
    // `mode`): each screen listening to MALL_CREATE_ORDER orders only its own, so that one confirm
    // makes one order while the shop and the monthly card are both open.
    static bool sameEntry(const Json& confirmed, const Json& handed);

    void getMode(int type, Callback callback);
    void requestRecord(int type, Callback callback);
    void getAgency(Callback callback);
    void filinPayList(Callback callback);
    void cancelRequest();

    // "Pay-iap" for a receipt of Apple's store; the store transaction of that receipt is finished
    // once the backend has taken it (ret 0) or had it already (2), and left open otherwise, to be
    // reported again (verifyIosPay).
    void requestIospay(const std::string& productId, const std::string& receipt);
    // Whether a "Pay-iap" reply lets the store finish the purchase.
    static bool finishesPurchase(int ret) { return ret == 0 || ret == 2; }
    // What an Apple purchase report does: ends the first-purchase offer when it is its product,
    // then delivers the receipt.
    void onIosPay(const std::string& productId, const std::string& receipt);

private:
    enum class Spinner { NONE, CENTRE, ORDER, HIDE_FIRST };
    // Posts the command; the reply hides the spinner and, when it is a JSON record, reaches
    // `onReply`. The request id.
    int post(const char* cmd, Json param, Callback onReply, Spinner spinner);
    void openPaymentPage(const Json& info);

    TimeoutNotice m_canceled;
    // The store may report a purchase after this object is gone: its callback checks this first.
    std::shared_ptr<MallUtil*> self_ = std::make_shared<MallUtil*>(this);
    int getModeRequest_ = 0;
    int createOrderRequest_ = 0;
    int filinPayListRequest_ = 0;
};

}  // namespace rdv
