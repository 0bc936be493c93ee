/*
 * Shows the gold profile first with what the client already holds, the uid and the total, and
 * leaves the deposited and withdrawable amounts blank until the "User-info" reply arrives. That
 * reply carries only the withdrawable part; the deposited part is worked out as the rest of the
 * player's gold. Avatar changes and copying the uid are handed to rdv::UserInfoPopup, a different
 * class from the one here.
 */
#include "app/module/gold/UserInfoPopup.h"

#include <cmath>

#include "app/Qz.h"
#include "app/common/Res.h"
#include "app/manager/PlayerManager.h"
#include "app/module/gold/CoinRecordPopup.h"
#include "app/module/gold/UserInfoTipPopup.h"
#include "app/popup/CoinRecordListPopup.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/UserInfoPopup.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv::gold {

namespace {

constexpr engine::Vec2 AVATAR_AT{-340, 20};
constexpr float ROW_X = -150;
constexpr float AMOUNT_X = 120;
// The help buttons stand where their bubbles point: 65 under each bubble.
constexpr float HELP_X = 318;
// Evenly spaced, 122 apart.
constexpr float ROW_Y[] = {163, 41, -81, -203};  // id, total, deposited, withdrawable
constexpr float LINK_X = 420;

// The conversion from hundredths to units comes first, as the grouping works on the finished text.
std::string goldText(const Json& hundredths) {
    return MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(hundredths, true));
}

}  // namespace

// With 5000 gold and 2000 withdrawable the parts are 20.00 and 30.00. If the withdrawable part
// exceeds the gold, the deposited text stays empty instead of showing a negative amount.
UserInfoPopup::Parts UserInfoPopup::partsOf(const Json& isGiveGold, long long gold) {
    const long long withdrawable = std::llround(jsonNumber(isGiveGold).value_or(0));
    return {goldText(withdrawable), gold >= withdrawable ? goldText(gold - withdrawable) : ""};
}

UserInfoPopup::UserInfoPopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_big)) {
    setName("GoldUserInfoPopup");
    PanelFrame::dress(*this, PopupKit::text("USERINFO", "INFO_TITLE"));
    avatarEditor_ = std::make_unique<AvatarEditor>(
        *this, AVATAR_AT, AVATAR_SIZE, AVATAR_SIZE,
        [this](Json changed) {
            // The update is answered later, when the popup may be gone, so the reply locks this
            // weak pointer before it touches avatarEditor_. The parent check also skips a popup
            // that still exists but has been taken off the screen. The pointer is taken here,
            // inside the callback, because during construction no shared pointer owns the popup
            // yet.
            std::weak_ptr<engine::Node> self = weak_from_this();
            // The `rdv::` is needed: in this namespace the bare name means the gold popup.
            rdv::UserInfoPopup::sendUpdate(updateNotice_, std::move(changed), [self, this] {
                if (auto node = self.lock(); node && node->getParent()) avatarEditor_->draw();
            });
        },
        updateNotice_);
    auto divider = engine::Sprite::create(DIVIDER);
    divider->setPosition(-200, 0);
    addChild(divider);
    buildRows();
}

UserInfoPopup::~UserInfoPopup() = default;

// Returns the amount's label so that the caller can keep it and fill it in later. The coin's
// centre is 26 left of the amount, at x 94.
std::shared_ptr<engine::Label> UserInfoPopup::addGoldRow(const char* key, float y, const std::string& amount) {
    PanelFrame::addLabel(*this, PopupKit::text("COMMON", key), {ROW_X, y}, 26, 0);
    auto icon = engine::Sprite::create(std::string(ResTable::Common_gold));
    icon->setPosition(AMOUNT_X - 26, y);
    addChild(icon);
    return PanelFrame::addLabel(*this, amount, {AMOUNT_X, y}, 26, 0);
}

void UserInfoPopup::buildRows() {
    const auto& player = *qz().PlayerManager;
    PanelFrame::addLabel(*this, PopupKit::text("USERINFO", "ID") + ":", {ROW_X, ROW_Y[0]}, 26, 0);
    PanelFrame::addLabel(*this, std::to_string(player.getUid()), {AMOUNT_X - 40, ROW_Y[0]}, 26, 0)->setName("uid");
    PanelFrame::addLink(*this, "copyBtn", PopupKit::text("COMMON", "COPY"), {LINK_X, ROW_Y[0]}, {70, 40},
                        [] { rdv::UserInfoPopup::copyOwnUid(); });

    total_ = addGoldRow("TOTAL_BALANCE", ROW_Y[1], goldText(player.getGold()));
    total_->setName("total");
    PanelFrame::addLink(*this, "recordsBtn", PopupKit::text("COMMON", "RECORDS"), {LINK_X, ROW_Y[1]}, {100, 40},
                        [] { std::make_shared<CoinRecordPopup>()->show(); });

    // Created empty, and kept as members for onShowed to fill.
    deposited_ = addGoldRow("DEPOSITED", ROW_Y[2], "");
    deposited_->setName("deposited");
    withdrawable_ = addGoldRow("WITHDRAWABLE", ROW_Y[3], "");
    withdrawable_->setName("withdrawable");
    // Tag 1 belongs to the deposited row and 2 to the withdrawable one; the same number tells the
    // tip popup which help to show.
    for (int tag : {1, 2}) {
        auto help = UIButton::createPicture(std::string(ResTable::Common_help),
                                            [tag] { std::make_shared<UserInfoTipPopup>(tag)->show(); });
        help->setName(tag == 1 ? "depositedHelpBtn" : "withdrawableHelpBtn");
        help->setScale(0.7f);
        help->setPosition(HELP_X, ROW_Y[tag == 1 ? 2 : 3]);
        addChild(help);
    }
    PanelFrame::addLink(*this, "withdrawBtn", PopupKit::text("COMMON", "WITHDRAW"), {LINK_X, ROW_Y[3]}, {110, 40},
                        [] { qz().PlayerManager->requestExchangeCash(); });
}

void UserInfoPopup::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    // 4 below the middle of the screen.
    showPanel_({.at = {win.width / 2, win.height / 2 - 4}});
}

void UserInfoPopup::onShowed() {
    // The player's own uid is sent as `other_uid`.
    busyRequest({.params = {{"cmd", "User-info"}, {"param", {{"other_uid", qz().PlayerManager->getUid()}}}},
                 .onReply = [this](const Json& reply) {
                     // On a refusal both amounts stay blank.
                     if (!retOk(reply)) {
                         PopupKit::showTip("COMMON", "REQUEST_DATA_FAIL");
                         return;
                     }
                     // Without `isGiveGold` the withdrawable part counts as 0, so the whole gold
                     // shows as deposited.
                     const Parts parts = partsOf(field<Json>(field<Json>(reply, "info"), "isGiveGold"),
                                                 qz().PlayerManager->getGold());
                     withdrawable_->setString(parts.withdrawable);
                     deposited_->setString(parts.deposited);
                 }});
}

void UserInfoPopup::onClearPopup() {
    // Closing is announced under the event name that CoinRecordListPopup defines.
    PushCenter::pushEvent(rdv::CoinRecordListPopup::POPUP_CLOSE_EVENT, Json::object());
}

}  // namespace rdv::gold
