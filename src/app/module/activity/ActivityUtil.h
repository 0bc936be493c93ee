#pragma once
// The activities' helper, one per activity centre, made with the centre's start id: the start tab,
// the tier operations the pages share, the gift-code redemption and the phone-card exchange. The
// page types' views join it.
//
// Its requests outlive the centre: a redemption or an exchange whose reply comes after the centre
// closed still sets the balances and shows its reward or tip, so their time-out notice is shared
// with the requests.
#include <memory>
#include <optional>
#include <string>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class ActivityUtil {
public:
    static constexpr const char* CODE_REWARD_CMD = "Activity-giftcodeReward";
    // The redemption's spinner stands over the page, right of the screen's centre.
    static constexpr float CODE_SPINNER_SHIFT = 130;

    explicit ActivityUtil(std::optional<int> aid = std::nullopt) : aid_(aid) {}

    // The position of the start activity in the stored activity list; the first when it is not
    // there.
    size_t getActivityIndex() const;
    // Whether any tier of the list has `can` 1 (false for no list).
    static bool getBtnStatus(const Json& desc);
    // Gives the first tier whose `can` is 1 the `can` 2.
    static void setFirstCanFinish(Json& desc);

    // Sends "Activity-giftcodeReward" {code} behind the spinner and reports the reply by `ret`:
    // 0 sets the balances it adds and opens the reward panel; the others tip.
    int requestCodeReward(const std::string& code);
    // The tip of a refused code, by `ret`.
    static std::pair<const char*, const char*> codeFailureTip(int ret);
    // The code as sent: the box's text without white space around it.
    static std::string trimmedCode(const std::string& typed);

    // Sends "Pointshop-exchange" for the goods with `fieldParam` ({msisdn, telco}) and `method`.
    // On success a reply with `info` sets the gold to `info.gold` when it has one (leaving it
    // otherwise) and pushes EVT_USERINFO_UPDATE; then the phone-card tip. `isPhoneCard` changes
    // nothing.
    int exChangeGift(const Json& goodsId, const Json& fieldParam, const std::string& method, bool isPhoneCard = true);

private:
    std::optional<int> aid_;
    std::shared_ptr<TimeoutNotice> notice_ = std::make_shared<TimeoutNotice>();
};

}  // namespace rdv
