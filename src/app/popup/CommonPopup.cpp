#include "app/popup/CommonPopup.h"

#include "app/popup/PopupKit.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace rdv {

namespace {
constexpr float TITLE_SIZE = 34;
constexpr float MESSAGE_SIZE = 28;
constexpr float MESSAGE_WIDTH = 596;
constexpr float CAPTION_SIZE = 30;
constexpr float CLOSE_SIZE = 70;
}  // namespace

CommonPopup::CommonPopup(const std::string& message, int kind, Callback ok, Callback cancel, Callback hide,
                         bool noAnim, const std::string&, Captions captions, bool noBg)
    : Panel({WIDTH, HEIGHT}, std::string(BG)),
      okCallbak(std::move(ok)),
      cancelCallback(std::move(cancel)),
      hideCallback(std::move(hide)),
      notNeedAnim(noAnim),
      notNeedBg(noBg) {
    setName("CommonPopup");
    addClose(WIDTH / 2 - CLOSE_SIZE / 2, HEIGHT / 2 - CLOSE_SIZE / 2, {CLOSE_SIZE, CLOSE_SIZE},
             CLOSE);

    auto title = engine::Label::create(PopupKit::text("POPUPFRAME", "TITLE"), "", TITLE_SIZE);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(0, HEIGHT / 2 - 42);
    title->setName("title");
    addChild(title);

    auto body = engine::Label::create(message, "", MESSAGE_SIZE, {MESSAGE_WIDTH, 0}, engine::TextHAlignment::CENTER,
                                      engine::TextVAlignment::CENTER);
    body->setAnchorPoint({0.5f, 0.5f});
    body->setPosition(0, 12);
    body->setName("message");
    addChild(body);

    std::string okText = captions.OK.value_or(PopupKit::text("COMMON", "OK"));
    std::string cancelText = captions.CANCEL.value_or(PopupKit::text("COMMON", "CANCEL"));
    oneBtn = makeButton(BTN_OK, okText, 0, true);
    oneBtn->setName("oneBtn");
    twoBtn2 = makeButton(BTN_OK, okText, -TWO_BUTTON_OFFSET, true);
    twoBtn2->setName("twoBtn2");
    twoBtn1 = makeButton(BTN_CANCEL, cancelText, TWO_BUTTON_OFFSET, false);
    twoBtn1->setName("twoBtn1");

    if (kind == TWOBTN) {
        showTwoBtn();
    } else {
        showSingleBtn();
    }
}

UIButtonPtr CommonPopup::makeButton(const std::string& picture, const std::string& caption, float x, bool isOk) {
    // The button is a child of this dialog and goes with it.
    auto b = UIButton::createCaptioned(picture, caption, CAPTION_SIZE, [this, isOk] {
        (isOk ? okClick : cancelClick) = true;
        hide();
    });
    b->setSwallowTouches(false);
    b->setPosition(x, -HEIGHT / 2 + 68);
    addChild(b);
    return b;
}

void CommonPopup::show() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanel_({.modal = !notNeedBg, .at = {win.width / 2, win.height / 2 - 4}});
}

void CommonPopup::showSingleBtn() {
    oneBtn->setVisible(true);
    twoBtn1->setVisible(false);
    twoBtn2->setVisible(false);
}

void CommonPopup::showTwoBtn() {
    oneBtn->setVisible(false);
    twoBtn1->setVisible(true);
    twoBtn2->setVisible(true);
}

void CommonPopup::onClearPopup() {
    // Copies: a callback may open another dialog or drop this one's last owner.
    auto self = shared_from_this();
    if (okClick) {
        if (auto fn = okCallbak) fn();
    } else if (cancelClick) {
        if (auto fn = cancelCallback) fn();
    }
    if (auto fn = hideCallback) fn();
}

}  // namespace rdv
