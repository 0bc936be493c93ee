#pragma once
// The activities' helper, one per activity centre, made with the centre's start id: the start tab,
// the tier operations the pages share, the gift-code redemption and the phone-card exchange. The
// page types' views join it.
//
// Its requests outlive the centre: a redemption or an exchange whose reply comes after the centre
// closed still sets the balances and shows its reward or tip, so their time-out notice is shared
// with the requests.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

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
    // The position of the first type-6 entry of the stored activity list; 1 without one.
    static size_t getDetailActivityIndex();

    // The page views. A claim is the centre's claim (activity id, arg), an action its page action.
    using Claim = std::function<void(int id, const Json& arg)>;
    using Action = std::function<void()>;
    // A server picture by its whole address into a cache; `onPicture` runs only when it came and
    // the page still shows what asked for it. A picture that does not come leaves its place empty.
    using PictureLoader = std::function<void(const std::string& url, const char* cacheType,
                                             std::function<void(const engine::SpritePtr&)> onPicture)>;
    void setPictureLoader(PictureLoader loader) { loader_ = std::move(loader); }

    static constexpr engine::Vec2 TIER_AT[3] = {{-134, -40}, {102, -40}, {339, -40}};
    static constexpr engine::Vec2 TAG_AT = {55, 147};  // from the frame's lower left corner
    static constexpr const char* TIER_FRAME = "image/activity/tier_frame.png";
    static constexpr const char* TIER_TAG = "image/activity/tier_tag.png";
    static constexpr const char* TIER_LIGHT = "image/activity/tier_light.png";
    static constexpr const char* TIER_COVER = "image/activity/tier_cover.png";
    static constexpr const char* TIER_TICK = "image/activity/tier_tick.png";
    static constexpr const char* TIER_BUTTON = "image/activity/tier_button.png";
    static constexpr const char* RANK_BAR = "image/activity/rank_highlight.png";
    static constexpr const char* RANK_LINE = "image/activity/rank_line.png";
    static constexpr const char* ARROW_UP = "image/activity/arrow_up.png";
    static constexpr const char* ARROW_DOWN = "image/activity/arrow_down.png";
    static constexpr const char* RECEIVE_BTN = "image/activity/type9_btn1.png";
    static constexpr const char* GO_BTN = "image/activity/type9_btn2.png";
    static constexpr const char* RECEIVE_OFF = "image/activity/type9_btn3.png";
    static std::string medal(int ranking) { return "image/activity/medal" + std::to_string(ranking) + ".png"; }

    // Shows the light and turns it by -360 degrees every 16 seconds without end.
    static void startLightRotate(const engine::NodePtr& light);
    // Type 3: the counter and the three tier frames with their tags, texts, prizes and marks.
    void updateView3(const engine::NodePtr& container, const Json& details);
    // The claimed and claimable marks of the first three tiers, made or removed by their `can`.
    static void updateLightGou(const engine::NodePtr& container, const Json& desc);
    void updateView6(const engine::NodePtr& container, const Json& details, const Claim& claim, int activityId);
    void updateView8(const engine::NodePtr& container, const Json& details, const Claim& claim, int activityId);
    void updateView9(const engine::NodePtr& container, const Json& details, const Action& action,
                     const Claim& claim, int activityId);
    // The own line's rank text of a ranking.
    static std::string ownRankText(const Json& details);
    // A ranking row's `changes` as shown: the own line drops the sign of a fall, the rows keep it.
    static std::string changeText(long long changes, bool keepSign);
    // The tier claim button of a recharge row, greyed and captioned as claimed.
    static void setTierClaimed(const engine::NodePtr& button);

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
    void loadPicture(const std::string& url, const char* cacheType,
                     std::function<void(const engine::SpritePtr&)> onPicture) const;

    std::optional<int> aid_;
    PictureLoader loader_;
    std::shared_ptr<TimeoutNotice> notice_ = std::make_shared<TimeoutNotice>();
};

}  // namespace rdv
