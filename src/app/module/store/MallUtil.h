#pragma once
// The check of store purchases with the backend: each purchase the phone's store reports goes to
// "Pay-iap" behind the busy spinner, and the store is told the purchase is finished once the
// backend has taken it (ret 0) or already had it (ret 2). Requests go under this object's address
// and die with it.
#include <string>

#include "core/http/TimeoutNotice.h"

namespace rdv {

class MallUtil {
public:
    MallUtil() = default;
    ~MallUtil();
    MallUtil(const MallUtil&) = delete;
    MallUtil& operator=(const MallUtil&) = delete;

    void requestIospay(const std::string& productId, const std::string& receipt);
    // Whether a "Pay-iap" reply lets the store finish the purchase.
    static bool finishesPurchase(int ret) { return ret == 0 || ret == 2; }

private:
    TimeoutNotice m_canceled;
};

}  // namespace rdv
