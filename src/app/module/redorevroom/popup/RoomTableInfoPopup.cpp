/*
 * Turns the table's rules into caption and value pairs, draws them as one label per row, and
 * covers the screen with a single invisible button that closes the panel. The constructor does all
 * of this in order, since createItems draws from the config_ filled just before it. The values are
 * not refreshed afterwards; showing and closing only play the shared corner motion.
 */
#include "app/module/redorevroom/popup/RoomTableInfoPopup.h"

#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/popup/CornerPanelMotion.h"
#include "app/popup/PopupKit.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float TEXT_SIZE = 24;
constexpr float TEXT_X = -114;
// 338 / 2 - 48 = 121, so the four rows lie at y 121, 43, -35 and -113.
constexpr float FIRST_ROW_Y = RoomTableInfoPopup::HEIGHT / 2 - 48;
constexpr float ROW_SPACING = 78;
// Above the top z of the rows, so that it takes every tap.
constexpr int CLOSE_LAYER_Z = 10;

// An absent rule travels on as a null Json, which keeps it distinct from a rule of 0.
Json amountOf(const std::optional<long long>& value) { return value ? Json(*value) : Json(); }

std::string money(const std::optional<long long>& value) {
    return MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(amountOf(value)));
}

}  // namespace

RoomTableInfoPopup::RoomTableInfoPopup() : Panel({WIDTH, HEIGHT}, std::string(BG), true) {
    setName("RoomTableInfoPopup");
    config_ = initConfig(RoomInfo::getInstance().getTableInfo());
    createItems();

    // The whole screen, the panel included, is one close button.
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.isNeedAnim = 1;
    o.sound = 1;
    o.callback = [this](UIButton&) { hidePanel_(); };
    closeLayer_ = UIButton::create(std::move(o));
    closeLayer_->setName("closeLayer");
    closeLayer_->setScale9Enabled(true);
    closeLayer_->setContentSize(screen);
    // Children are placed relative to the panel's centre, so that centre is subtracted to put the
    // button at the middle of the screen. On a screen 1280 wide with the panel's centre at x 150,
    // the button gets x 490, and 150 + 490 = 640.
    const engine::Vec2 centre = CornerPanelMotion::topLeft(*this);
    closeLayer_->setPosition(screen.width / 2 - centre.x, screen.height / 2 - centre.y);
    addChild(closeLayer_, CLOSE_LAYER_Z);
}

// The count of blinds is no amount of money, so it skips formatGold and is only grouped.
std::vector<RoomTableInfoPopup::Row> RoomTableInfoPopup::initConfig(const RoomInfo::TableInfo& rules) {
    auto key = [](const char* name) { return PopupKit::text("REDOREV", name) + ": "; };
    return {
        {key("BOOT_VALUE"), money(rules.smallbet)},
        {key("MAX_BLINDS"), MoneyUtil::splitMoneyForThree(amountOf(rules.maxBlindCount))},
        {key("POT_LIMIT"), money(rules.potLimit)},
        {key("CHAAL_LIMIT"), money(rules.chaalLimit)},
    };
}

void RoomTableInfoPopup::createItems() {
    for (std::size_t i = 0; i < config_.size(); ++i) {
        const float y = FIRST_ROW_Y - static_cast<float>(i) * ROW_SPACING;
        auto label = engine::Label::create(config_[i].key + config_[i].value, "", TEXT_SIZE);
        label->setName("row" + std::to_string(i));
        label->setTextColor({180, 179, 179, 255});
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(TEXT_X, y);
        addChild(label);
        rows_.push_back(label);
        // Each separator belongs to the row below it, halfway up to the previous one; the first
        // row has none above.
        if (i == 0) continue;
        auto sep = engine::Sprite::create(SEP);
        sep->setPosition(0, y + ROW_SPACING / 2);
        addChild(sep);
    }
}

void RoomTableInfoPopup::show() { CornerPanelMotion::show(*this); }

void RoomTableInfoPopup::onShowPopUp() { CornerPanelMotion::playIn(*backGround_); }

bool RoomTableInfoPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    CornerPanelMotion::playOut(*backGround_, removeFunc);
    return true;
}

}  // namespace rdv
