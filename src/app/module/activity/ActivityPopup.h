#pragma once
// The activity centre: the server's activities as tabs down its left side, each with a red dot
// until it has been seen, and the chosen one's page on its right, drawn from the server's
// pictures and offsets, with an action button that claims the activity's reward or jumps to
// another screen, and a rule button. The tab whose id is -1 is the gift-code page.
//
// It opens on the tab of the activity id it is given (-1 the gift-code page), on its first tab
// without one or for an id that no tab has. The list is asked for once a login ("Activity-conf",
// kept by PlayerManager), each page's details once an opening ("Activity-details", kept here).
// Its close callback runs once when it leaves the popup stack, however that happens.
//
// Claims outlive the centre: a claim whose reply comes after it closed still sets the balances and
// opens the reward panel or the delivery form; it only leaves the closed centre's views alone.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/module/activity/ActivityHelpPop.h"
#include "app/module/activity/ActivityJumps.h"
#include "app/module/activity/ActivityUtil.h"
#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

class ActivityPopup : public Panel {
public:
    using Callback = std::function<void()>;
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr int GIFT_CODE_PAGE = -1;
    static constexpr float LIST_WIDTH = 210;
    static constexpr float LIST_HEIGHT = 474;
    static constexpr float ITEM_HEIGHT = 90;
    static constexpr float TAB_TEXT_WIDTH = 190;
    // Page coordinates: from the page container's centre, 2 right of the popup's.
    static constexpr engine::Vec2 PAGE_AT = {2, 0};
    static constexpr engine::Vec2 BACKGROUND_AT = {103, -36};
    static constexpr engine::Vec2 BUTTON_AT = {150, -220};
    static constexpr engine::Vec2 RULE_AT = {445, 170};
    // A second rule tap within this many seconds is a double tap.
    static constexpr double RULE_TAP_GAP = 0.8;
    static constexpr int CODE_MAX_LENGTH = 6;

    explicit ActivityPopup(std::optional<int> activityId = std::nullopt, Callback closeCallback = nullptr);
    ~ActivityPopup() override;

    void show() override;
    void onShowed() override;
    void onClearPopup() override;

    // Opens tab i: its seen flag, its page from the cache or the server.
    void gotoItemIndex(size_t i);
    // Claims the activity's reward ("Activity-reward" {id, arg}).
    void requestActivityReward(int id, const Json& arg = "");
    // The current page's action: a claim when one is claimable, else the click and the jump.
    void dealClickEvent();
    // The rule button: the rule bubble of the current page.
    void onHelpClick();
    // The gift-code page's three buttons.
    void onRedeemClick();
    void onCodeHelpClick();
    void onFansClick();

    // The activity whose tab it opens on; none for the first tab.
    std::optional<int> activityId() const { return activityId_; }
    const Json& activities() const { return list_; }
    std::optional<size_t> chosenTab() const { return chosen_; }
    const std::map<int, Json>& detailsCache() const { return details_; }
    const std::vector<UIButtonPtr>& tabs() const { return tabs_; }
    const std::vector<engine::SpritePtr>& redDots() const { return dots_; }
    const std::vector<engine::NodePtr>& pages() const { return pages_; }
    const engine::NodePtr& giftCodePage() const { return giftCodePage_; }
    EditBox& codeBox() { return *codeBox_; }
    // The action button's label of the page shown last, when it has one.
    const std::shared_ptr<engine::Label>& actionLabel() const { return actionLabel_; }
    const engine::SpritePtr& actionButton() const { return actionButton_; }
    // The rule popup open last: the bubble, or a ranking's prize table.
    std::shared_ptr<Panel> rulePopup() const { return ruleBubble_.lock(); }
    std::shared_ptr<ActivityHelpPop> ruleBubble() const {
        return std::dynamic_pointer_cast<ActivityHelpPop>(ruleBubble_.lock());
    }
    // The page's type view, when built.
    engine::NodePtr typeView(size_t index) const;
    // The screens the jumps open (a test puts its own in).
    ActivityJumps::Openers& openers() { return openers_; }

private:
    void setLeftListView();
    void setRightPage(size_t index);
    void setButton(size_t index, const Json& details, bool withLabel);
    void setButtonText(const Json& details, int type);
    void setRuleBtn(size_t index, const Json& details);
    void clearLastActivity();
    void emptyPage(size_t index);
    void buildGiftCodePage();
    void requestDetails(size_t index, int id);
    void requestBtnClick(int id);
    void openRuleBubble(const std::string& title, const std::string& text, engine::Vec2 offsets);
    // A server picture for page `index`: `onPicture` runs when it has come while the page still
    // shows what asked for it.
    void loadPagePicture(size_t index, const std::string& name, const char* cacheType,
                         std::function<void(const engine::SpritePtr&)> onPicture);
    void loadPageUrl(size_t index, const std::string& url, const char* cacheType,
                     std::function<void(const engine::SpritePtr&)> onPicture);
    void cancelPageLoads(size_t index);
    // The page type's own view (tiers, results, rankings), built again in place.
    void buildTypeView(size_t index);
    void onRefused(int id);
    // The details of the chosen tab, when cached.
    Json* currentDetails();
    // What a claim's reply does to the centre's views, when it is still open.
    void onClaimed(int id, int ret);

    std::optional<int> activityId_;
    Callback closeCallback_;
    std::shared_ptr<ActivityUtil> util_;
    // The claims' and the list's time-out notice, which their requests hold too.
    std::shared_ptr<TimeoutNotice> notice_ = std::make_shared<TimeoutNotice>();
    ActivityJumps::Openers openers_ = ActivityJumps::Openers::standard();

    Json list_ = Json::array();
    std::map<int, Json> details_;
    std::optional<size_t> chosen_, last_;
    UIListViewPtr tabList_;
    std::vector<UIButtonPtr> tabs_;
    std::vector<engine::SpritePtr> dots_;
    std::vector<engine::NodePtr> pages_;
    // Raised each time a page is emptied, so that a picture asked for before comes to nothing.
    std::vector<int> pageBuilds_;
    std::vector<std::vector<int>> pageLoads_;

    engine::SpritePtr actionButton_;
    std::shared_ptr<engine::Label> actionLabel_;
    std::optional<int> actionPageId_;
    engine::Vec2 ruleOffsets_;
    std::weak_ptr<Panel> ruleBubble_;
    double lastRuleTap_ = 0;

    engine::NodePtr giftCodePage_;
    EditBoxPtr codeBox_;
    std::string helpTitle_, helpContent_;
};

}  // namespace rdv
