#include "app/module/store/MallUtil.h"

#include "app/Qz.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"

namespace rdv {

MallUtil::~MallUtil() {
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
}

void MallUtil::requestIospay(const std::string& productId, const std::string& receipt) {
    PopupKit::busyRequest(
        this, m_canceled,
        {.params = {{"cmd", "Pay-iap"},
                    {"param", {{"receipt", receipt}, {"id", productId}, {"gid", qz().Const->GID}}}},
         .onReply =
             [](const Json& reply) {
                 auto ret = fieldIf<int>(reply, "ret");
                 if (ret && finishesPurchase(*ret)) qz().Native->finishPay();
             }});
}

}  // namespace rdv
