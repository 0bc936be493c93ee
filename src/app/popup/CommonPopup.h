#pragma once
// The shared one- or two-button confirm dialog. Its callbacks run when it closes, however that
// happens (a button, the close icon, a closing strip, the back key, a scene change): the tapped
// button's callback first, if a button was tapped, then the hide callback; once, even when a
// button is tapped again while the dialog leaves.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/Panel.h"

namespace rdv {

class CommonPopup : public Panel {
public:
    static constexpr float WIDTH = 672;
    static constexpr float HEIGHT = 434;
    static constexpr int SINGLEBTN = 1;
    static constexpr int TWOBTN = 2;
    static constexpr const char* BG = "resource/popup/dialog/bg.png";
    static constexpr const char* CLOSE = "resource/popup/dialog/close.png";
    static constexpr const char* BTN_OK = "resource/popup/dialog/btn_yellow.png";
    static constexpr const char* BTN_CANCEL = "resource/popup/dialog/btn_green.png";
    // The two-button layout's buttons stand this far either side of the middle.
    static constexpr float TWO_BUTTON_OFFSET = 150;

    using Callback = std::function<void()>;
    // The button captions; each defaults to the language table's OK and Cancel.
    struct Captions {
        std::optional<std::string> OK;
        std::optional<std::string> CANCEL;
    };

    // `notNeedAnim` and `titlePicture` are accepted and change nothing: the dialog always opens
    // with the show animation and shows the text title. `notNeedBg` opens it without the dimmer.
    explicit CommonPopup(const std::string& text, int kind = SINGLEBTN, Callback okCallbak = nullptr,
                         Callback cancelCallback = nullptr, Callback hideCallback = nullptr, bool notNeedAnim = false,
                         const std::string& titlePicture = "", Captions captions = {}, bool notNeedBg = false);

    // At the screen centre, 4 below it; modal unless built with `notNeedBg`.
    void show() override;
    void showSingleBtn();
    void showTwoBtn();
    void onClearPopup() override;

    const UIButtonPtr& getOneBtn() const { return oneBtn; }
    const UIButtonPtr& getTwoBtn1() const { return twoBtn1; }
    const UIButtonPtr& getTwoBtn2() const { return twoBtn2; }
    bool okClicked() const { return okClick; }
    bool cancelClicked() const { return cancelClick; }

private:
    UIButtonPtr makeButton(const std::string& picture, const std::string& caption, float x, bool isOk);

    Callback okCallbak, cancelCallback, hideCallback;
    [[maybe_unused]] bool notNeedAnim;
    bool notNeedBg;
    bool okClick = false, cancelClick = false;
    UIButtonPtr oneBtn, twoBtn1, twoBtn2;
};

}  // namespace rdv
