#pragma once
// The login screen: the background with its two animations, the title, the guest and Facebook
// buttons (hidden until the gateway has answered or failed), the language bar along the bottom and,
// in debug builds, the button of the tester's server switch. Its nodes carry their member names.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pokerUI/UIButton.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {


class LoginView : public engine::Node {
public:
    static constexpr const char* BG = "resource/login/login_bg.png";
    static constexpr const char* TITLE_IOS = "resource/login/login_title.png";
    static constexpr const char* TITLE = "resource/login/login_title_2.png";
    static constexpr const char* BTN_GUEST = "resource/login/btn_guest.png";
    static constexpr const char* BTN_FB = "resource/login/btn_fb.png";
    static constexpr const char* LANG_BG = "resource/login/lang_bg.png";
    static constexpr const char* LINE = "resource/login/login_line.png";
    static constexpr const char* BG_ANIM = "login_bg_anim";
    static constexpr const char* GIRL_ANIM = "hall_girl";
    static constexpr float GUEST_TEXT_SIZE = 28;
    static constexpr float FB_TEXT_SIZE = 32;
    static constexpr float LANG_BAR_HEIGHT = 49;
    static constexpr float LANG_BUTTON_WIDTH = 236;
    static constexpr float LANG_TEXT_SIZE = 26;
    // The gateway's watchdog.
    static constexpr float BG_ACTION_DELAY = 10;
    // A disabled language button (the current language) shows its text in green.
    static constexpr engine::Color3B CURRENT_LANGUAGE_COLOR{60, 220, 90};

    // What the view's login buttons ask for; the scene above decides. An empty one does nothing.
    struct Callbacks {
        std::function<void()> guestLogin;
        std::function<void()> facebookLogin;
        // A tap before the gateway gave the login address: ask for it again.
        std::function<void()> requestAddress;
    };

    explicit LoginView(Callbacks callbacks);

    void onGuestBtnClick();
    void onFbBtnClick();
    void showLoginButton();
    // Calls `callback` after 10 s, unless the background has gone or stopBgNodeAction ran first.
    void runBgNodeAction(std::function<void()> callback);
    void stopBgNodeAction();
    // A tap on a language button: `choice` is the stored language id (0 English, 1 Arabic,
    // 2 Hindi).
    void onLanguageClick(int choice);

    // Which stored language id a stored value stands for: 0 English, 1 Arabic, anything else Hindi.
    static int currentLanguageOf(int stored);

    Callbacks callbacks;
    std::shared_ptr<engine::Sprite> bgNode;
    UIButtonPtr _guestButton;
    UIButtonPtr _fbButton;
    std::shared_ptr<engine::Label> langLabel;
    UIButtonPtr enBtn;
    UIButtonPtr indiaBtn;
    UIButtonPtr inBtn;
    // Debug builds only.
    UIButtonPtr debugBtn;

private:
    void buildLanguageBar(float width);
    UIButtonPtr makeLanguageButton(const char* name, const char* textKey, int choice);
    // The current language's button disabled, the others enabled.
    void markLanguage(int choice);
    void setTexts();

    std::shared_ptr<engine::Node> langBar_;
    // The bar's shown entries, left to right.
    std::vector<std::shared_ptr<engine::Node>> langBarEntries_;
};

}  // namespace rdv
