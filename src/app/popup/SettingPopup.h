#pragma once
// The settings, opened from the lobby's bottom bar: the music and sound switches (stored under
// SET_MUSIC and SET_VOLUME, 50 on and 0 off, and applied at once), the three languages (stored
// under KEY_LANGUAGE and made active, then SETTING_UPDATE_LANGUAGE tells the screens) and the
// version, with an update button when the gateway offered a newer version.
#include <memory>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/SlidingButton.h"

namespace rdv {

class SettingPopup : public Panel {
public:
    static constexpr float WIDTH = 860;
    static constexpr float HEIGHT = 520;
    static constexpr int ON = 50;
    static constexpr int OFF = 0;

    SettingPopup();
    // The switches follow what is stored on every show.
    void onShowPopUp() override;

    void setMusic(bool on);
    void setSound(bool on);
    // 0 English, 1 Arabic, 2 Hindi; nothing when that language is already chosen.
    void setLanguage(int choice);
    // The update button: the store-update prompt with the gateway's offer, when it made one.
    void onUpdateClicked();
    static bool offersUpdate();

    const std::shared_ptr<SlidingButton>& musicSwitch() const { return music_; }
    const std::shared_ptr<SlidingButton>& soundSwitch() const { return sound_; }
    const UIButtonPtr& updateBtn() const { return updateBtn_; }

private:
    std::shared_ptr<SlidingButton> addSwitch(const std::string& name, const std::string& caption, float y);

    std::shared_ptr<SlidingButton> music_, sound_;
    UIButtonPtr updateBtn_;
};

}  // namespace rdv
