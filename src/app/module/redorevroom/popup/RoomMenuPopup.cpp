/*
 * Builds the menu's rows once in the constructor and turns a tap into a closing that carries a
 * choice. A tapped row leaves its number in clickItem and hides the panel; the removal hook reads
 * the number and either runs the matching operation and drops the menu, or plays the closing
 * animation. The number goes back to 0 at each showing, so a closing without a choice runs
 * nothing. The sound row stays outside this path and writes straight to the sound manager and the
 * stored settings.
 */
#include "app/module/redorevroom/popup/RoomMenuPopup.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/SoundManager.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/popup/CornerPanelMotion.h"
#include "app/popup/PopupKit.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr float TEXT_SIZE = 24;
constexpr float ICON_X = -92;
constexpr float LABEL_X = -64;
constexpr float SWITCH_X = 40;
// Lower than the row spacing of 80, so the touch areas of neighbouring rows stay 16 apart.
constexpr engine::Size TOUCH_AREA = {226, 64};
// The first row's centre below the top edge.
constexpr float FIRST_ROW_DROP = 49;

}  // namespace

// The order matters: row i + 1 runs clickEvent_[i], so a row can't move without its operation. The
// row with a null key has no operation and becomes the switch.
const std::vector<RoomMenuPopup::Row>& RoomMenuPopup::initConfig() {
    static const std::vector<Row> rows = {
        {"resource/commonroom/menu/icon_exit_room.png", "COMMON", "BACK"},
        {"resource/commonroom/menu/icon_switch_table.png", "REDOREV", "SWITCH_TABLE"},
        {"resource/commonroom/menu/icon_card_type.png", "REDOREV", "RULE_TITLE"},
        {"resource/commonroom/menu/icon_sound.png", nullptr, nullptr},
    };
    return rows;
}

RoomMenuPopup::RoomMenuPopup(std::vector<ClickEvent> clickEvent)
    : Panel({WIDTH, HEIGHT}, std::string(BG)), clickEvent_(std::move(clickEvent)) {
    setName("RoomMenuPopup");
    createItems();
}

void RoomMenuPopup::createItems() {
    const auto& rows = initConfig();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // 338 / 2 - 49 puts the first row at y 120; the others follow at 40, -40 and -120.
        const float y = HEIGHT / 2 - FIRST_ROW_DROP - static_cast<float>(i) * ROW_SPACING;
        auto icon = engine::Sprite::create(rows[i].icon);
        icon->setPosition(ICON_X, y);
        addChild(icon);
        if (i + 1 < rows.size()) {
            auto sep = engine::Sprite::create(SEP);
            sep->setPosition(0, y - ROW_SPACING / 2);
            addChild(sep);
        }
        if (!rows[i].key) {
            SlidingButtonOptions o;
            o.onImg = CHECK_ON;
            o.offImg = CHECK_OFF;
            o.btnImgOn = CHECK_KNOB;
            o.btnImgOff = CHECK_KNOB;
            soundSwitch_ = SlidingButton::create(o);
            soundSwitch_->setName("soundSwitch");
            soundSwitch_->setPosition(SWITCH_X, y);
            soundSwitch_->setCheckOnCallback([] { setSound(true); });
            soundSwitch_->setCheckOffCallback([] { setSound(false); });
            addChild(soundSwitch_);
            continue;
        }
        auto label = engine::Label::create(PopupKit::text(rows[i].section, rows[i].key), "", TEXT_SIZE);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(LABEL_X, y);
        addChild(label);

        // Counted from 1, because 0 in clickItem means that no row was chosen.
        const int row = static_cast<int>(i) + 1;
        UIButtonOptions o;
        o.normal = std::string(ResTable::Common_Blank);
        o.isNeedAnim = 1;
        o.callback = [this, row](UIButton&) { chooseRow(row); };
        auto button = UIButton::create(std::move(o));
        button->setScale9Enabled(true);
        button->setContentSize(TOUCH_AREA);
        button->setPosition(0, y);
        button->setName("itemBtn" + std::to_string(i));
        addChild(button);
        itemBtn_.push_back(button);
    }
}

void RoomMenuPopup::show() { CornerPanelMotion::show(*this); }

void RoomMenuPopup::onShowPopUp() {
    clickItem = 0;
    soundSwitch_->setChecked(soundOn());
    CornerPanelMotion::playIn(*backGround_);
}

// The number is stored before the panel hides, since onRemovePopup reads it during the closing.
void RoomMenuPopup::chooseRow(int row) {
    clickItem = row;
    hidePanel_();
}

bool RoomMenuPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    // For clickItem 0 this wraps to a huge index, which the test for > 0 keeps from being used. A
    // row whose operation is absent or empty closes the menu with the animation.
    const std::size_t index = static_cast<std::size_t>(clickItem - 1);
    if (clickItem > 0 && index < clickEvent_.size() && clickEvent_[index]) {
        // The operation's dialog goes on the stack while the menu is still on it.
        clickEvent_[index]();
        removeFunc();
        return true;
    }
    CornerPanelMotion::playOut(*backGround_, removeFunc);
    return true;
}

// With nothing stored the default counts as on. Reading the effects key alone is enough, as
// setSound writes the same level under both keys.
bool RoomMenuPopup::soundOn() { return qz().GameState->getInt(Const::SET_VOLUME, SOUND_ON) > 0; }

void RoomMenuPopup::setSound(bool on) {
    const int level = on ? SOUND_ON : SOUND_OFF;
    auto& sound = *qz().SoundManager;
    auto& store = *qz().GameState;
    sound.setMusicVolume(level);
    store.putInt(Const::SET_MUSIC, level);
    // The room plays no music of its own; a later screen starts its own when the sound is on.
    if (on) sound.stopMusic();
    else sound.pauseMusic();
    sound.setSoundVolume(level);
    store.putInt(Const::SET_VOLUME, level);
}

}  // namespace rdv
