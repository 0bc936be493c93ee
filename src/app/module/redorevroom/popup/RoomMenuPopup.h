#pragma once
// The room menu behind the menu button in the top-left corner: leave the table, switch table,
// the hand rankings, and the sound switch. The menu decides nothing about the hand: each of the
// first three rows runs an operation the scene handed over, which applies the scene's own rules
// (a confirmation while the player is in a hand, the change-table mask). The sound switch changes
// the app-wide sound setting in place and leaves the menu open.
//
// A chosen row runs its operation as the menu is taken off the stack, before the menu goes, so a
// dialog that the operation opens stands above the leaving menu; the menu then goes at once. A tap
// beside the menu (or the back key) closes it with its animation and runs nothing.
#include <functional>
#include <memory>
#include <vector>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/SlidingButton.h"

namespace rdv {

class RoomMenuPopup : public Panel {
public:
    using ClickEvent = std::function<void()>;

    static constexpr float WIDTH = 266;
    static constexpr float HEIGHT = 338;
    static constexpr float ROW_SPACING = 80;
    static constexpr const char* BG = "resource/commonroom/menu/bg.png";
    static constexpr const char* SEP = "resource/commonroom/menu/sep.png";
    // The sound switch: its on half, its off half and the knob.
    static constexpr const char* CHECK_ON = "resource/commonroom/menu/check_no.png";
    static constexpr const char* CHECK_OFF = "resource/commonroom/menu/check_yes.png";
    static constexpr const char* CHECK_KNOB = "resource/commonroom/menu/check_btn.png";
    // The stored sound setting: on and off.
    static constexpr int SOUND_ON = 50;
    static constexpr int SOUND_OFF = 0;

    // One row of the menu; a row without a caption holds the sound switch.
    struct Row {
        const char* icon;
        const char* section;
        const char* key;
    };

    // `clickEvent[i]` is the operation of row i + 1: leave, switch table, hand rankings. The scene
    // that opens the menu gives them; each does nothing once the scene is gone.
    explicit RoomMenuPopup(std::vector<ClickEvent> clickEvent);

    // Not modal, in the top-left corner, without the stack's animation.
    void show() override;
    // The background grows in; the switch takes the stored setting.
    void onShowPopUp() override;
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    // A tap on row 1 to 3: the row is chosen and the menu closes.
    void chooseRow(int row);
    // Whether the stored setting is sound on.
    static bool soundOn();
    // Applies and stores the setting under both keys (music and effects).
    static void setSound(bool on);

    static const std::vector<Row>& initConfig();

    int clickItem = 0;
    const std::vector<UIButtonPtr>& itemBtn() const { return itemBtn_; }
    const SlidingButtonPtr& soundSwitch() const { return soundSwitch_; }

private:
    void createItems();

    std::vector<ClickEvent> clickEvent_;
    std::vector<UIButtonPtr> itemBtn_;
    SlidingButtonPtr soundSwitch_;
};

}  // namespace rdv
