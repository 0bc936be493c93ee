/*
 * Handles the activity work that needs no views: the start position, the tiers' `can` states, the
 * gift-code redemption and the phone-card exchange. A redemption runs from the request to its
 * reply, which ends either in a tip picked by codeFailureTip or in new balances and the money
 * animation. Both requests are handed the shared notice_, and their reply handlers capture
 * nothing, so they need neither this object nor the centre to be alive. The request sends the code
 * as it is given; trimming is a separate step.
 */
#include "app/anim/AnimManager.h"
#include "app/manager/PlayerManager.h"
#include "app/module/activity/ActivityUtil.h"
#include "app/pokerUI/WidgetKit.h"

#include "app/Qz.h"
#include "app/keys/EventNames.h"
#include "app/manager/ReplyBalance.h"
#include "app/module/activity/ActivityPage.h"
#include "app/module/activity/PointshopExchange.h"
#include "app/popup/PopupKit.h"
#include "app/popup/RewardReply.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"

namespace rdv {

size_t ActivityUtil::getActivityIndex() const {
    return ActivityPage::startIndex(qz().PlayerManager->getActivityInfo(), aid_);
}

bool ActivityUtil::getBtnStatus(const Json& desc) {
    if (!desc.is_array()) return false;
    for (const auto& tier : desc)
        if (field<int>(tier, "can") == 1) return true;
    return false;
}

// Edits the list in place and stops at the first match, so one call moves one tier: `can` values
// 2, 1, 1 become 2, 2, 1.
void ActivityUtil::setFirstCanFinish(Json& desc) {
    if (!desc.is_array()) return;
    for (auto& tier : desc) {
        if (field<int>(tier, "can") != 1) continue;
        tier["can"] = 2;
        return;
    }
}

std::string ActivityUtil::trimmedCode(const std::string& typed) {
    const char* blanks = " \t\r\n\f\v";
    const auto first = typed.find_first_not_of(blanks);
    // Text of blanks alone ends here, since substr throws when it starts at npos.
    if (first == std::string::npos) return "";
    // For "  AB12 " first is 2 and the last kept position is 5, so 5 - 2 + 1 = 4 characters
    // remain.
    return typed.substr(first, typed.find_last_not_of(blanks) - first + 1);
}

std::pair<const char*, const char*> ActivityUtil::codeFailureTip(int ret) {
    switch (ret) {
        case 2: return {"ACTIVITY", "CODELIMITED1"};
        case 3: return {"ACTIVITY", "CODELIMITED2"};
        case 4: return {"ACTIVITY", "CODEERRORTIPS"};
        case 7: return {"ACTIVITY", "CODELIMITED3"};
        default: return {"ACTIVITY", "CODEFAIL"};
    }
}

int ActivityUtil::requestCodeReward(const std::string& code) {
    const int id = PopupKit::busyRequest(
        notice_, {.params = {{"cmd", CODE_REWARD_CMD}, {"param", {{"code", code}}}},
                  .onReply = [](const Json& reply) {
                      // A reply without `ret` reads as -1, which counts as a failure and gets the
                      // CODEFAIL tip.
                      const int ret = field<int>(reply, "ret", -1);
                      if (ret != 0) {
                          auto [section, key] = codeFailureTip(ret);
                          PopupKit::showTip(section, key);
                          return;
                      }
                      // A success without `info` ends quietly: no balance changes and no animation
                      // plays.
                      if (!hasField(reply, "info")) return;
                      const auto added = RewardReply::applyClaim(jsonMember(reply, "info"));
                      qz().AnimManager->playMoneyAnimation(added.money, added.points, added.gold);
                  }});
    // The spinner stands over the page rather than the tabs.
    if (id != 0 && qz().ui) {
        const auto* director = engine::Director::peekInstance();
        if (director) qz().ui->Loading->show(director->getWinSize().width / 2 + CODE_SPINNER_SHIFT);
    }
    return id;
}

int ActivityUtil::exChangeGift(const Json& goodsId, const Json& fieldParam, const std::string& method, bool) {
    return PointshopExchange::send(
        notice_, {.goodsId = goodsId,
                  .field = fieldParam,
                  .method = method,
                  .sender = PointshopExchange::Sender::PhoneCard,
                  .onSuccess = [](const Json& reply) {
                      // The gold is set before the event goes out, so listeners read the new
                      // balance. The success tip below appears with or without `info`.
                      if (hasField(reply, "info")) {
                          ReplyBalance::gold(jsonMember(reply, "info"));
                          PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE);
                      }
                      PopupKit::showTip("POINTSMALL", "EXCHANE_PGONE_CARD_SUCCESS");
                  }});
}

}  // namespace rdv
