/*
 * Copies one balance per method from a reply into the PlayerManager record, and returns false
 * without touching it when the field gives no number or no PlayerManager is set.
 */
#include "app/manager/ReplyBalance.h"

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "core/util/JsonField.h"

namespace rdv {

bool ReplyBalance::money(const Json& info, const char* key) {
    auto v = fieldIf<long long>(info, key);
    // Tests whether a value is there, not its size: a reply with 0 sets the balance to 0 and
    // returns true.
    if (!v || !qz().PlayerManager) return false;
    qz().PlayerManager->setMoney(*v);
    return true;
}

bool ReplyBalance::gold(const Json& info, const char* key) {
    auto v = fieldIf<long long>(info, key);
    if (!v || !qz().PlayerManager) return false;
    qz().PlayerManager->setGold(*v);
    return true;
}

bool ReplyBalance::points(const Json& info, const char* key) {
    auto v = fieldIf<long long>(info, key);
    if (!v || !qz().PlayerManager) return false;
    qz().PlayerManager->setPoints(*v);
    return true;
}

bool ReplyBalance::safebox(const Json& info, const char* key) {
    auto v = fieldIf<long long>(info, key);
    if (!v || !qz().PlayerManager) return false;
    qz().PlayerManager->setSafebox(*v);
    return true;
}

}  // namespace rdv
