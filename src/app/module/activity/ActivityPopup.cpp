/*
 * Runs the activity centre: tabs on the left, one page node per list entry, and a separate
 * gift-code page. onShowed() obtains the list, setLeftListView() builds tabs and empty pages, and
 * gotoItemIndex() switches between them; setRightPage() then fills a page from its details as the
 * pictures arrive. Tabs, dots, pages, build counts and picture loads share the list's index, while
 * details and claims go by activity id. Page pictures check the build count before adding nodes,
 * since a page may have been emptied meanwhile. The action button leads through dealClickEvent()
 * to a claim or a jump.
 */
#include "app/anim/AnimManager.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/module/activity/ActivityPopup.h"

#include "app/Qz.h"
#include "app/common/Res.h"
#include "app/module/activity/ActivityHelpPop3.h"
#include "app/module/activity/ActivityPage.h"
#include "app/module/activity/PointshopExchange.h"
#include "app/popup/AddressPopup.h"
#include "app/popup/ConfirmPhoneCardPopup.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/RewardReply.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/OpenUrl.h"

namespace rdv {

namespace {

constexpr const char* DIVIDER = "image/activity/divider.png";
constexpr const char* CODE_BG = "image/activity/giftcode_bg.png";
constexpr const char* CODE_FRAME = "image/activity/code_frame.png";
constexpr const char* CODE_REDEEM = "image/activity/code_redeem.png";
constexpr const char* CODE_FANS = "image/activity/code_fans.png";
// The list's centre: 22 in from the panel's left edge, plus half the list's width.
constexpr float LIST_X = -ActivityPopup::WIDTH / 2 + 22 + ActivityPopup::LIST_WIDTH / 2;
constexpr float LIST_Y = -34;
constexpr float TAB_W = 200, TAB_H = 80;

const Json& storedList() {
    // The static null value outlives the call, so a reference can be returned even when there is
    // no player manager.
    static const Json none;
    const auto& player = qz().PlayerManager;
    return player ? player->getActivityInfo() : none;
}

// A claim's reward: the balances it adds, then its delivery form or the reward panel.
void deliverClaim(const Json& info, const std::shared_ptr<TimeoutNotice>& notice) {
    // The balances are applied first, for each claim. A delivery form opens only when none of the
    // three grew; otherwise the reward animation runs.
    const auto added = RewardReply::applyClaim(info);
    const Json target = jsonMember(info, "target");
    const std::string to = field<std::string>(target, "to");
    const bool nothingAdded = added.money == 0 && added.points == 0 && added.gold == 0;
    // The phone-card form also needs `goodName`. Without it this target falls through to the
    // animation at the end.
    if (nothingAdded && to == "poinshopMsisdn" && hasField(target, "goodName")) {
        const Json telco = jsonMember(target, "telco");
        std::make_shared<ConfirmPhoneCardPopup>(jsonMember(target, "pointshopId"),
                                                telco.is_array() && !telco.empty() ? telco[0] : Json(),
                                                field<std::string>(target, "goodName"), "",
                                                ConfirmPhoneCardPopup::FROM_ACTIVITY, field<std::string>(target, "method"))
            ->show();
    } else if (nothingAdded && to == "poinshopAddress") {
        // The callback keeps its own copies of the target and the notice, so the address can be
        // sent without the centre that made the claim.
        std::make_shared<AddressPopup>(std::nullopt, [target, notice](const Json& address) {
            PointshopExchange::sendAddress(notice, target, address);
        })->show();
    } else {
        qz().AnimManager->playMoneyAnimation(added.money, added.points, added.gold, nullptr, target);
    }
}

}  // namespace

ActivityPopup::ActivityPopup(std::optional<int> activityId, Callback closeCallback)
    : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)),
      activityId_(activityId),
      closeCallback_(std::move(closeCallback)),
      util_(std::make_shared<ActivityUtil>(activityId)) {
    setName("ActivityPopup");
    PanelFrame::dress(*this, PopupKit::text("ACTIVITY", "TITLE"))->setFontSize(40);
    auto divider = engine::Sprite::create(DIVIDER);
    divider->setName("divider");
    divider->setPosition(LIST_X + LIST_WIDTH / 2 + 12, LIST_Y);
    addChild(divider);
    // Built once and hidden. It is not one of the pages that setLeftListView() replaces, so it
    // survives a rebuild of the list.
    buildGiftCodePage();
}

ActivityPopup::~ActivityPopup() {
    // The helper may outlive the centre with a redemption in flight; its views' loader may not.
    util_->setPictureLoader(nullptr);
    // The picture callbacks hold a bare `this`, so the loads still listed are cancelled before the
    // object goes.
    for (size_t i = 0; i < pageLoads_.size(); ++i) cancelPageLoads(i);
}

void ActivityPopup::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.at = {win.width / 2, win.height / 2 - 4}});
}

void ActivityPopup::onShowed() {
    if (const Json& stored = storedList(); stored.is_array() && !stored.empty()) {
        list_ = stored;
        // The tabs come first: gotoItemIndex() checks its index against list_ alone and then
        // indexes dots_, tabs_ and pages_, which must already have the list's size.
        setLeftListView();
        gotoItemIndex(util_->getActivityIndex());
        return;
    }
    std::weak_ptr<ActivityPopup> weak = std::static_pointer_cast<ActivityPopup>(shared_from_this());
    auto util = util_;
    // The list is kept for the login even when the centre has closed before it came.
    PopupKit::busyRequest(notice_, {.params = {{"cmd", "Activity-conf"}, {"param", Json::object()}},
                                    .onReply = [weak, util](const Json& reply) {
                                        if (!retOk(reply)) return;
                                        Json list = ActivityPage::sorted(jsonMember(reply, "info"));
                                        if (const auto& player = qz().PlayerManager) player->setActivityInfo(list);
                                        // From here on nodes are touched, so the centre must still
                                        // exist, still be a live node and not be clearing. An
                                        // empty list leaves the tab column empty and no page
                                        // chosen.
                                        auto self = weak.lock();
                                        if (!self || !poker().checkNodeExist(self) || self->isClear) return;
                                        self->list_ = std::move(list);
                                        self->setLeftListView();
                                        if (!self->list_.empty()) self->gotoItemIndex(util->getActivityIndex());
                                    }});
}

void ActivityPopup::onClearPopup() {
    for (size_t i = 0; i < pageLoads_.size(); ++i) cancelPageLoads(i);
    if (auto bubble = ruleBubble_.lock(); bubble && bubble->getParent()) bubble->hide();
    // A copy of the callback is called, so the function stays alive even if the call replaces or
    // drops the one stored here.
    if (auto callback = closeCallback_) callback();
}

// Replaces the tab column and the pages as a whole. The vectors are refilled in step, so index i
// means the same entry in each of them, and `chosen_` is cleared because gotoItemIndex() ignores
// the index already chosen.
void ActivityPopup::setLeftListView() {
    if (tabList_) tabList_->removeFromParent();
    for (const auto& page : pages_) page->removeFromParent();
    tabs_.clear();
    dots_.clear();
    pages_.clear();
    pageBuilds_.assign(list_.size(), 0);
    pageLoads_.assign(list_.size(), {});
    chosen_.reset();
    last_.reset();
    tabList_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    tabList_->setName("activityTabs");
    tabList_->setPosition(LIST_X, LIST_Y);
    addChild(tabList_);
    auto* state = qz().GameState.get();
    for (size_t i = 0; i < list_.size(); ++i) {
        const Json& entry = list_[i];
        const std::string index = std::to_string(i);
        auto cell = engine::Node::create();
        UIButtonOptions o;
        o.normal = std::string(ResTable::Common_tab_unsel);
        // The selected look is the button's disabled look: gotoItemIndex() disables the chosen tab
        // and enables the rest, which also stops a second tap on it.
        o.disable = std::string(ResTable::Common_tab_sel);
        o.isNeedAnim = 1;
        o.callback = [this, i](UIButton&) { gotoItemIndex(i); };
        auto tab = UIButton::create(std::move(o));
        tab->setScale9Enabled(true);
        tab->setContentSize({TAB_W, TAB_H});
        tab->setName("activityTab" + index);
        tab->setPosition(LIST_WIDTH / 2, ITEM_HEIGHT / 2);
        auto title = engine::Label::create(field<std::string>(entry, "title"), "", 30, {TAB_TEXT_WIDTH, 0},
                                           engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(TAB_W / 2, TAB_H / 2);
        title->setName("tabTitle");
        tab->addChild(title);
        cell->addChild(tab);
        auto dot = engine::Sprite::create(std::string(ResTable::Common_red_point));
        dot->setName("activityDot" + index);
        dot->setPosition(LIST_WIDTH / 2 + TAB_W / 2 - 10, ITEM_HEIGHT / 2 + TAB_H / 2 - 10);
        // The dot is shown until the entry's seen key holds "1", and also when there is no game
        // state to ask.
        dot->setVisible(!state || state->getString(ActivityPage::seenKey(entry)) != "1");
        cell->addChild(dot);
        tabList_->addNode(cell, LIST_WIDTH, ITEM_HEIGHT);
        tabs_.push_back(tab);
        dots_.push_back(dot);

        auto page = engine::Node::create();
        page->setName("activityPage" + index);
        page->setPosition(PAGE_AT);
        page->setVisible(false);
        addChild(page);
        pages_.push_back(page);
    }
}

void ActivityPopup::gotoItemIndex(size_t i) {
    // Tapping the chosen tab again does nothing. An index past the end is ignored too, so a start
    // position that does not fit the list leaves the centre without a page.
    if (list_.empty() || i >= list_.size() || chosen_ == i) return;
    const Json& entry = list_[i];
    // The entry counts as seen as soon as it is chosen, before its details have come.
    if (const auto& state = qz().GameState) state->putString(ActivityPage::seenKey(entry), "1");
    dots_[i]->setVisible(false);

    last_ = chosen_;
    chosen_ = i;
    for (size_t k = 0; k < pages_.size(); ++k) {
        pages_[k]->setVisible(k == i);
        tabs_[k]->setButtonEnabled(k != i);
    }
    // Empties the page being left, so its nodes and picture loads do not pile up behind the hidden
    // pages. At the first choice `last_` is empty and there is nothing to clear.
    clearLastActivity();

    const int id = ActivityPage::idOf(entry);
    giftCodePage_->setVisible(id == GIFT_CODE_PAGE);
    if (id != GIFT_CODE_PAGE) {
        // Details are requested once per activity id and kept in details_. Coming back to a tab
        // rebuilds its page from there, including what claims have changed since.
        if (details_.count(id)) setRightPage(i);
        else requestDetails(i, id);
    }
    if (settings::DEBUG == 0)
        if (const auto& player = qz().PlayerManager) player->uploadClickEvent("actLeftWindow", {{"id", id}});
}

void ActivityPopup::requestDetails(size_t index, int id) {
    const int type = ActivityPage::typeOf(list_[index]);
    busyRequest({.params = {{"cmd", "Activity-details"}, {"param", {{"id", id}}}},
                 .onReply = [this, index, id, type](const Json& reply) {
                     if (!retOk(reply)) return;
                     Json details = jsonMember(reply, "info");
                     if (!details.is_object()) details = Json::object();
                     // The type comes from the list entry and is written into the details, because
                     // the code that builds and labels the page reads it there; without it
                     // typeOf() would fall back to 1. A reply whose `info` is no object becomes an
                     // empty one, which has no image and leaves the page blank.
                     details["type"] = type;
                     details_[id] = std::move(details);
                     setRightPage(index);
                 }});
}

void ActivityPopup::clearLastActivity() {
    if (last_) emptyPage(*last_);
}

void ActivityPopup::emptyPage(size_t index) {
    cancelPageLoads(index);
    // The new build number marks callbacks of the earlier build as stale: a picture asked for
    // under build 3 is dropped once the count is 4.
    ++pageBuilds_[index];
    pages_[index]->removeAllChildren();
    // The action button's pointers are shared by the pages, so they are reset only when they
    // belong to the page being emptied; otherwise another page would lose its button.
    if (actionPageId_ && ActivityPage::idOf(list_[index]) == *actionPageId_) {
        actionButton_.reset();
        actionLabel_.reset();
        actionPageId_.reset();
    }
}

void ActivityPopup::cancelPageLoads(size_t index) {
    auto& loads = pageLoads_[index];
    // This also runs from the destructor, so the loader is asked for only while `qz()` is built.
    // The ids are forgotten either way.
    if (!loads.empty() && qz().isBuilt() && qz().ImageLoader)
        for (int loaderId : loads) qz().ImageLoader->cancelJobByLoaderId(loaderId);
    loads.clear();
}

void ActivityPopup::loadPagePicture(size_t index, const std::string& name, const char* cacheType,
                                    std::function<void(const engine::SpritePtr&)> onPicture) {
    const auto& player = qz().PlayerManager;
    if (!player) return;
    loadPageUrl(index, player->getImgUrl() + name, cacheType, std::move(onPicture));
}

void ActivityPopup::loadPageUrl(size_t index, const std::string& url, const char* cacheType,
                                std::function<void(const engine::SpritePtr&)> onPicture) {
    auto* loader = qz().ImageLoader.get();
    if (!loader) return;
    const int loaderId = loader->nextLoaderId();
    // The id is listed before the load starts, so that a callback that runs at once finds it and
    // erases it. Listed afterwards, a finished load would stay in the list.
    pageLoads_[index].push_back(loaderId);
    const int build = pageBuilds_[index];
    loader->loadAndCacheImage(
        loaderId, url,
        [this, index, build, loaderId, onPicture = std::move(onPicture)](const ImageLoader::LoadResult& result) {
            auto& loads = pageLoads_[index];
            // The finished load leaves the list before the checks, whether its picture is used or
            // not. The build number was captured at the request, so a picture for an emptied page
            // goes no further.
            std::erase(loads, loaderId);
            // A picture that does not come leaves its part out.
            if (!result.success || !result.sprite || pageBuilds_[index] != build || isClear) return;
            onPicture(result.sprite);
        },
        cacheType);
}

void ActivityPopup::setRightPage(size_t index) {
    const int id = ActivityPage::idOf(list_[index]);
    giftCodePage_->setVisible(false);
    // A page may be filled more than once; emptying it first keeps a second set of nodes from
    // landing on top of the first and makes older loads stale.
    emptyPage(index);
    Json& details = details_[id];
    const int type = ActivityPage::typeOf(details);
    const ActivityPage::Parts parts = ActivityPage::partsOf(type);
    if (!parts.page) return;
    // Type 10 carries its reward one level deeper. It is copied up to where labelOf() and claims()
    // look, and counts as 1, claimed, when absent.
    if (type == 10) details["reward"] = field<Json>(jsonMember(details, "details"), "reward", 1);
    const std::string image = field<std::string>(details, "image");
    if (image.empty()) return;
    // The rest of the page waits for the background: button, type view and rule button are built
    // in this callback, so without the picture the page stays empty. The details are read again
    // from the cache there, since a reply may have changed them during the load.
    loadPagePicture(index, image, ImageLoader::CACHE_TYPE_GIFT, [this, index, id, parts](const engine::SpritePtr& bg) {
        bg->setName("pageBackground");
        bg->setPosition(BACKGROUND_AT);
        pages_[index]->addChild(bg, -1);
        const Json& details = details_[id];
        if (parts.button) setButton(index, details, parts.label);
        buildTypeView(index);
        if (parts.rule) setRuleBtn(index, details);
    });
}

engine::NodePtr ActivityPopup::typeView(size_t index) const {
    return index < pages_.size() ? pages_[index]->getChildByName("typeView") : nullptr;
}

void ActivityPopup::buildTypeView(size_t index) {
    const int id = ActivityPage::idOf(list_[index]);
    const Json& details = details_[id];
    const int type = ActivityPage::typeOf(details);
    // Can run again on a page that is already built, as onRefused() does: the old view is found by
    // its name and replaced, while background and buttons stay.
    if (auto old = typeView(index)) old->removeFromParent();
    auto view = engine::Node::create();
    view->setName("typeView");
    pages_[index]->addChild(view);
    const int build = pageBuilds_[index];
    // The helper gets a loader bound to this page and this build. Once the page is emptied the
    // numbers differ and further picture requests are ignored. Through it the view's pictures also
    // join the page's list of loads and are cancelled with it.
    util_->setPictureLoader([this, index, build](const std::string& url, const char* cacheType,
                                                 std::function<void(const engine::SpritePtr&)> onPicture) {
        if (pageBuilds_[index] == build) loadPageUrl(index, url, cacheType, std::move(onPicture));
    });
    auto claim = [this](int activity, const Json& arg) { requestActivityReward(activity, arg); };
    // Types not listed keep an empty view node, so typeView() finds one on these pages too.
    switch (type) {
        case 3: util_->updateView3(view, details); break;
        case 6: util_->updateView6(view, details, claim, id); break;
        case 8: util_->updateView8(view, details, claim, id); break;
        case 9: util_->updateView9(view, details, [this] { dealClickEvent(); }, claim, id); break;
        default: break;
    }
}

void ActivityPopup::setButton(size_t index, const Json& details, bool withLabel) {
    const std::string picture = field<std::string>(details, "button");
    if (picture.empty()) return;
    const int id = ActivityPage::idOf(list_[index]);
    loadPagePicture(index, picture, ImageLoader::CACHE_TYPE_NONE, [this, index, id, withLabel](const engine::SpritePtr& button) {
        const Json& details = details_[id];
        // The button moves from its usual place by `buttonArea`, and the label moves from the
        // button by `buttonTextArea`. With "10,5" and "0,3" the button is at BUTTON_AT + (10, 5)
        // and the label at BUTTON_AT + (10, 8).
        const engine::Vec2 at = BUTTON_AT + ActivityPage::offset(jsonMember(details, "buttonArea"));
        button->setName("actionButton");
        button->setPosition(at);
        pages_[index]->addChild(button);
        PanelFrame::addTapArea(*pages_[index], "actionBtn", button->getContentSize(), at, [this] { dealClickEvent(); });
        actionButton_ = button;
        // Remembers whose button this is, so that a reply for another activity does not change its
        // text. The label is reset first; on a page type without one it stays null and
        // setButtonText() returns at once.
        actionPageId_ = id;
        actionLabel_.reset();
        if (!withLabel) return;
        actionLabel_ = engine::Label::create("", "", ActivityPage::fontSize(details));
        actionLabel_->setAnchorPoint({0.5f, 0.5f});
        actionLabel_->setName("actionLabel");
        actionLabel_->setPosition(at + ActivityPage::offset(jsonMember(details, "buttonTextArea")));
        pages_[index]->addChild(actionLabel_, 1);
        setButtonText(details, ActivityPage::typeOf(details));
    });
}

void ActivityPopup::setButtonText(const Json& details, int type) {
    if (!actionLabel_) return;
    actionLabel_->setString(ActivityPage::labelText(details, type));
    // Runs for each label state, so a button greyed as claimed gets its colour back when the label
    // changes to another one.
    if (actionButton_)
        poker().setImgGray(actionButton_, ActivityPage::labelOf(details, type) == ActivityPage::Label::Claimed);
}

void ActivityPopup::setRuleBtn(size_t index, const Json& details) {
    const std::string picture = field<std::string>(details, "ruleImg");
    if (picture.empty()) return;
    const int id = ActivityPage::idOf(list_[index]);
    loadPagePicture(index, picture, ImageLoader::CACHE_TYPE_NONE, [this, index, id](const engine::SpritePtr& rule) {
        // Kept for onHelpClick(): the bubble is moved by the same offsets as the button.
        ruleOffsets_ = ActivityPage::offset(jsonMember(details_[id], "ruleImgArea"));
        const engine::Vec2 at = RULE_AT + ruleOffsets_;
        rule->setName("ruleButton");
        rule->setPosition(at);
        pages_[index]->addChild(rule);
        PanelFrame::addTapArea(*pages_[index], "ruleBtn", rule->getContentSize(), at, [this] { onHelpClick(); });
    });
}

// Null until a tab is chosen and its details have come, so callers must check. A non-null result
// also means that `chosen_` holds a value, which dealClickEvent() relies on.
Json* ActivityPopup::currentDetails() {
    if (!chosen_) return nullptr;
    auto it = details_.find(ActivityPage::idOf(list_[*chosen_]));
    return it == details_.end() ? nullptr : &it->second;
}

void ActivityPopup::onHelpClick() {
    const double now = poker().getTime();
    // A tap within RULE_TAP_GAP of the last accepted one is dropped. Dropped taps do not renew the
    // time, so steady tapping still gets through once the gap has passed.
    if (now - lastRuleTap_ <= RULE_TAP_GAP) return;
    lastRuleTap_ = now;
    // Only one bubble is open at a time. The pointer is weak, so a bubble that has closed by
    // itself is not kept alive, and the parent test skips one that is no longer on screen.
    if (auto bubble = ruleBubble_.lock(); bubble && bubble->getParent()) bubble->hide();
    const Json* details = currentDetails();
    if (!details) return;
    if (ActivityPage::typeOf(*details) == 9) {
        // A gold-win ranking shows its prize table with its rules.
        auto table = std::make_shared<ActivityHelpPop3>(ruleOffsets_, jsonMember(*details, "details"),
                                                        field<std::string>(*details, "ruleContent"));
        table->show();
        ruleBubble_ = table;
        return;
    }
    openRuleBubble(field<std::string>(*details, "ruleTitle"), field<std::string>(*details, "ruleContent"),
                   ruleOffsets_);
}

void ActivityPopup::openRuleBubble(const std::string& title, const std::string& text, engine::Vec2 offsets) {
    auto bubble = std::make_shared<ActivityHelpPop>(title, text, offsets);
    bubble->show();
    ruleBubble_ = bubble;
}

void ActivityPopup::dealClickEvent() {
    Json* details = currentDetails();
    if (!details) return;
    const int id = ActivityPage::idOf(list_[*chosen_]);
    // A claimable page claims and goes nowhere. Otherwise the click is reported first and the jump
    // followed after it, because the jump may hide the centre.
    if (ActivityPage::claims(*details)) {
        requestActivityReward(id, "");
        return;
    }
    requestBtnClick(id);
    const Json target = jsonMember(*details, "target");
    ActivityJumps::follow(target, openers_, [this] { hide(); });
}

void ActivityPopup::requestBtnClick(int id) {
    ownRequest({{"cmd", "Activity-click"}, {"param", {{"id", id}}}}, [this, id](const Json& reply) {
        if (!retOk(reply)) return;
        auto it = details_.find(id);
        // An accepted click makes a page that has a `reward` field claimable, so the next tap on
        // its button claims. A page without the field is left as it is, and the button is redrawn
        // only if it belongs to this activity.
        if (it == details_.end() || !hasField(it->second, "reward")) return;
        it->second["reward"] = 2;
        if (actionPageId_ == id) setButtonText(it->second, ActivityPage::typeOf(it->second));
    });
}

void ActivityPopup::requestActivityReward(int id, const Json& arg) {
    // The reply holds the centre weakly and the notice by copy: a paid claim is delivered even
    // after the centre has closed, and only the page updates need it open.
    std::weak_ptr<ActivityPopup> weak = std::static_pointer_cast<ActivityPopup>(shared_from_this());
    auto notice = notice_;
    PopupKit::busyRequest(
        notice_, {.params = {{"cmd", "Activity-reward"}, {"param", {{"id", id}, {"arg", arg.is_null() ? Json("") : arg}}}},
                  .onReply = [weak, id, notice](const Json& reply) {
                      // A reply without `ret` counts as refused. 0 delivers and updates the page,
                      // 2 runs both onRefused() and onClaimed(), and other values run onRefused()
                      // alone.
                      const int ret = field<int>(reply, "ret", -1);
                      if (ret == 0) deliverClaim(jsonMember(reply, "info"), notice);
                      auto self = weak.lock();
                      if (!self || self->isClear) return;
                      if (ret != 0) self->onRefused(id);
                      if (ret == 0 || ret == 2) self->onClaimed(id, ret);
                  },
                  .onFailure = [weak, id](int) {
                      auto self = weak.lock();
                      if (self && !self->isClear) self->onRefused(id);
                  }});
}

void ActivityPopup::onRefused(int id) {
    // A recharge tier greys at its tap; one the server did not pay is claimable again, as the
    // cache still says.
    if (!chosen_ || ActivityPage::idOf(list_[*chosen_]) != id) return;
    auto it = details_.find(id);
    // Only type 8 is redrawn, and only while its view exists; on another type or another tab there
    // is nothing to restore.
    if (it == details_.end() || ActivityPage::typeOf(it->second) != 8 || !typeView(*chosen_)) return;
    buildTypeView(*chosen_);
}

void ActivityPopup::onClaimed(int id, int ret) {
    auto it = details_.find(id);
    if (it == details_.end()) return;
    Json& details = it->second;
    const int type = ActivityPage::typeOf(details);
    // After 2 the page falls back to "not yet". After a paid claim a page with `reward` becomes
    // claimed, while a type 3 page without it passes its tier list to the helper instead.
    if (ret == 2) {
        details["reward"] = 0;
    } else if (hasField(details, "reward")) {
        details["reward"] = 1;
    } else if (type == 3 && details["details"].is_object() && details["details"].contains("desc")) {
        // The cached tiers change even if the user has moved to another tab; the page is rebuilt
        // from them on return. The view is updated at once only when this activity is the chosen
        // one.
        ActivityUtil::setFirstCanFinish(details["details"]["desc"]);
        if (chosen_ && ActivityPage::idOf(list_[*chosen_]) == id)
            if (auto view = typeView(*chosen_)) ActivityUtil::updateLightGou(view, details["details"]["desc"]);
    }
    if (actionPageId_ == id) setButtonText(details, type);
}

void ActivityPopup::buildGiftCodePage() {
    giftCodePage_ = engine::Node::create();
    giftCodePage_->setName("giftCodePage");
    giftCodePage_->setVisible(false);
    addChild(giftCodePage_);
    auto& page = *giftCodePage_;
    auto background = engine::Sprite::create(CODE_BG);
    background->setPosition(103, -37);
    page.addChild(background);
    auto frame = engine::Scale9Sprite::create(CODE_FRAME);
    frame->setContentSize({453, 62});
    frame->setPosition(8, 80);
    page.addChild(frame);
    codeBox_ = EditBox::create({.fontSize = 24,
                                .size = engine::Size{420, 46},
                                .fontColor = EditBoxColor{255, 255, 255},
                                .holderColor = EditBoxColor{254, 217, 116},
                                .placeHolder = PopupKit::text("ACTIVITY", "CODETIPS"),
                                .maxLength = CODE_MAX_LENGTH});
    codeBox_->setName("codeBox");
    codeBox_->setPosition(-209.5f, 80);
    page.addChild(codeBox_);

    UIButtonOptions redeem;
    redeem.normal = CODE_REDEEM;
    redeem.text = PopupKit::text("COMMON", "OK");
    redeem.textSize = 28;
    redeem.callback = [this](UIButton&) { onRedeemClick(); };
    auto redeemBtn = UIButton::create(std::move(redeem));
    redeemBtn->setName("redeemBtn");
    redeemBtn->setPosition(335, 80);
    page.addChild(redeemBtn);

    // Called only within this function, so the reference to the page is enough. The tap handler is
    // moved into the button, which outlives the call.
    auto pictureButton = [&page](const std::string& picture, const char* name, engine::Vec2 at,
                                 std::function<void()> onTap) {
        UIButtonOptions o;
        o.normal = picture;
        o.callback = [onTap = std::move(onTap)](UIButton&) { onTap(); };
        auto button = UIButton::create(std::move(o));
        button->setName(name);
        button->setPosition(at);
        page.addChild(button);
    };
    pictureButton(std::string(ResTable::Common_help), "codeHelpBtn", {443, 164}, [this] { onCodeHelpClick(); });
    pictureButton(CODE_FANS, "fansBtn", {104, -242}, [this] { onFansClick(); });
}

void ActivityPopup::onRedeemClick() {
    const std::string code = ActivityUtil::trimmedCode(codeBox_->getText());
    // An empty code after trimming gives a tip and sends no request. Otherwise the helper sends
    // it, and the centre keeps no state of the redemption.
    if (code.empty()) {
        PopupKit::showTip("ACTIVITY", "CODENULLTIPS");
        return;
    }
    util_->requestCodeReward(code);
}

void ActivityPopup::onCodeHelpClick() {
    // The text is fetched at the first tap and reused while the centre lives. If both title and
    // content came back empty, the next tap asks again. The offsets are zero because this help
    // button has a fixed place.
    if (!helpTitle_.empty() || !helpContent_.empty()) {
        openRuleBubble(helpTitle_, helpContent_, {});
        return;
    }
    busyRequest({.params = {{"cmd", "Activity-giftcodeConfig"}, {"param", Json::object()}},
                 .onReply =
                     [this](const Json& reply) {
                         if (!retOk(reply)) return;
                         const Json info = jsonMember(reply, "info");
                         helpTitle_ = field<std::string>(info, "ruleTitle");
                         helpContent_ = field<std::string>(info, "ruleContent");
                         openRuleBubble(helpTitle_, helpContent_, {});
                     },
                 .timeoutTip = false});
}

void ActivityPopup::onFansClick() {
    // The click is reported only when there is a player manager; the address opens either way.
    if (const auto& player = qz().PlayerManager) player->uploadClickEvent("giftcodeToFbIndex", Json::object());
    engine::openURL(qz().Const->fbIndex);
}

}  // namespace rdv
