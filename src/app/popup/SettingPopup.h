#pragma once
// The settings, opened from the lobby's bottom bar: the player's avatar, name and gender, log-out
// and the rating prompt on the left; on the right the music and sound switches (stored under
// SET_MUSIC and SET_VOLUME, 50 on and 0 off, and applied at once), the language choice between
// English and Hindi (stored under KEY_LANGUAGE, made the text table, told to the backend and to
// the screens through SETTING_UPDATE_LANGUAGE) and the version, with an update button when the
// gateway announced a newer store version. Log-out disconnects the game server, clears the
// account and leaves for the login scene as the popup is cleared.
#include <memory>
#include <string>
#include <vector>

#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/SlidingButton.h"
#include "engine/Label.h"

namespace rdv {

class SettingPopup : public Panel {
public:
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr int ON = 50;
    static constexpr int OFF = 0;
    static constexpr const char* UPDATE_CONFIG = "SettingPopup.UPDATE_CONFIG";
    static constexpr const char* BAR = "resource/setting/bar.png";
    static constexpr const char* LANG_SELECTED = "resource/setting/lang_sel.png";
    static constexpr const char* LANG_UNSELECTED = "resource/setting/lang_unsel.png";
    static constexpr const char* BIG_BUTTON = "resource/setting/big_btn.png";

    // The stored language choice that the language buttons show: 0 English, any other Hindi.
    static bool showsEnglish(int stored) { return stored == 0; }
    // The texts of the rating prompt, in the order the phone's prompt takes them.
    static std::vector<std::string> rateTexts();
    static bool offersUpdate();

    SettingPopup();
    void show() override;
    // Removes the popup without hiding the busy spinner.
    Panel& hidePanel_() override;
    // "Config-otherInfo"; its reply goes out as UPDATE_CONFIG, which this popup hears and lets be.
    void onShowed() override;
    // Runs the log-out when the log-out button closed the popup.
    void onClearPopup() override;

    void setMusic(bool on);
    void setSound(bool on);
    // 0 English or 2 Hindi: from the button that is not selected.
    void setLanguage(int choice);
    void onLogoutClicked();
    void onRateClicked();
    // The update button: the store-update prompt over this popup.
    void onUpdateClicked();
    // Opens the social page of the game in the browser; no control calls it.
    void onFansBtnClicked();

    const std::shared_ptr<SlidingButton>& musicSwitch() const { return musicSwitch_.button; }
    const std::shared_ptr<SlidingButton>& soundSwitch() const { return soundSwitch_.button; }
    const UIButtonPtr& updateBtn() const { return updateBtn_; }
    const UIButtonPtr& enBtn() const { return enBtn_; }
    const UIButtonPtr& indiaBtn() const { return indiaBtn_; }
    const std::shared_ptr<engine::Label>& titleLabel() const { return title_; }
    bool isLoggingOut() const { return logout_; }

private:
    struct Switch {
        std::shared_ptr<SlidingButton> button;
        std::shared_ptr<engine::Label> onText, offText;
    };
    void buildPlayer();
    void buildBars();
    Switch addSwitch(const std::string& name, float y);
    static void showSwitchTexts(const Switch& s);
    // The texts of the current table on the title, the bars, the two big buttons and the switches.
    void relabel();
    void showLanguage(bool english);

    std::shared_ptr<HeaderNode> avatar_;
    std::shared_ptr<engine::Label> title_;
    // Music, sound, language and version, top to bottom.
    std::shared_ptr<engine::Label> barLabels_[4];
    UIButtonPtr logoutBtn_, rateBtn_, enBtn_, indiaBtn_, updateBtn_;
    Switch musicSwitch_, soundSwitch_;
    bool logout_ = false;
};

}  // namespace rdv
