#pragma once
// Sets a balance of the player's record from a backend reply only when the reply has it: a reply
// that lacks the field (or holds something that is no number) leaves the balance as it was, rather
// than zeroing it. Shared by every reply that carries a new balance: the claims, the sign-in, the
// goods exchange, the gift, safe-box and transfer replies. The caller pushes EVT_USERINFO_UPDATE.
#include "core/util/Json.h"

namespace rdv {

class ReplyBalance {
public:
    // Chips, gold (in hundredths), points and the chips in the safe box; each true when it set the
    // balance.
    static bool money(const Json& info, const char* key = "money");
    static bool gold(const Json& info, const char* key = "gold");
    static bool points(const Json& info, const char* key = "point");
    static bool safebox(const Json& info, const char* key = "safebox");
};

}  // namespace rdv
