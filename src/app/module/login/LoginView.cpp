/*
 * Builds the whole login screen in the constructor; later calls change only visibility, texts,
 * button states and the background's actions. The login buttons start hidden until
 * showLoginButton, and a tap on one runs either its login callback or the request for the address.
 * The language bar keeps one button disabled as the current choice, and a tap on another stores
 * it, applies it and rereads the texts. The button callbacks hold a plain `this`, so they must not
 * run once the view is destroyed.
 */
#include "app/module/login/LoginView.h"

#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/popup/PopupKit.h"
#include "app/module/login/ServerSetPopup.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/SkeletonAnimation.h"

namespace rdv {

namespace {

constexpr float LANG_GAP = 6;

// One name gives both files, the animation to loop and the node's name: "hall_girl" loads
// hall_girl_ske.json and hall_girl_tex.json. A failed load is logged and gives null, which the
// constructor skips, so the screen comes up without that animation.
std::shared_ptr<engine::Node> skeleton(const std::string& name, engine::Vec2 at, Logger& logger) {
    auto made = engine::SkeletonAnimation::create("resource/anim/" + name + "_ske.json",
                                                  "resource/anim/" + name + "_tex.json");
    if (!made) {
        logger.warnf("animation %s not shown: %s", name.c_str(), made.error.c_str());
        return nullptr;
    }
    made.value->setAnimation(name, true);
    made.value->setPosition(at);
    made.value->setName(name);
    return made.value;
}

Logger& viewLogger() {
    static Logger logger("LoginView");
    return logger;
}

}  // namespace

LoginView::LoginView(Callbacks given) : callbacks(std::move(given)) {
    setName("LoginView");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Columns are measured from the middle of the window: at a width of 1280 the title and login
    // buttons stand at x 890 and the girl at 340. Their heights are fixed numbers that don't
    // follow the window's height.
    const float cx = win.width / 2;

    bgNode = engine::Sprite::create(BG);
    bgNode->setPosition(cx, win.height / 2);
    bgNode->setName("bgNode");
    poker().checkScaleBg(bgNode);
    addChild(bgNode);

    if (auto anim = skeleton(BG_ANIM, {cx, win.height / 2}, viewLogger())) addChild(anim);
    if (auto girl = skeleton(GIRL_ANIM, {cx - 300, 330}, viewLogger())) addChild(girl);

    auto title = engine::Sprite::create(settings::PLATFORM == "ios" ? TITLE_IOS : TITLE);
    title->setPosition(cx + 250, 565);
    title->setName("loginTitle");
    addChild(title);

    UIButtonOptions guest;
    guest.normal = BTN_GUEST;
    guest.text = PopupKit::text("LOGIN", "GUEST_TEXT");
    guest.textSize = GUEST_TEXT_SIZE;
    guest.popModel = true;
    guest.callback = [this](UIButton&) { onGuestBtnClick(); };
    _guestButton = UIButton::create(std::move(guest));
    _guestButton->setPosition(cx + 250, 400);
    _guestButton->setName("_guestButton");
    _guestButton->setVisible(false);
    addChild(_guestButton);

    UIButtonOptions fb;
    fb.normal = BTN_FB;
    fb.text = PopupKit::text("LOGIN", "FACEBOOK_TEXT");
    fb.textSize = FB_TEXT_SIZE;
    fb.popModel = true;
    fb.callback = [this](UIButton&) { onFbBtnClick(); };
    _fbButton = UIButton::create(std::move(fb));
    _fbButton->setPosition(cx + 250, 270);
    _fbButton->setName("_fbButton");
    _fbButton->setVisible(false);
    addChild(_fbButton);

    buildLanguageBar(win.width);

    if (settings::DEBUG > 0) {
        UIButtonOptions debug;
        debug.normal = std::string(ResTable::Hall_bottom_feedback);
        debug.popModel = true;
        debug.callback = [](UIButton&) { std::make_shared<ServerSetPopup>()->show(); };
        debugBtn = UIButton::create(std::move(debug));
        // The centre is 60 above the language bar's top edge, at y 109.
        debugBtn->setPosition(60, LANG_BAR_HEIGHT + 60);
        debugBtn->setName("debugBtn");
        addChild(debugBtn);
    }
}

// `choice` is captured by value and is the same id that gets stored, so each button must be made
// with the id markLanguage tests for it. The disabled colour is what shows the current language,
// since that button is the disabled one.
UIButtonPtr LoginView::makeLanguageButton(const char* name, const char* textKey, int choice) {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.text = PopupKit::text("SETTING", textKey);
    o.textSize = LANG_TEXT_SIZE;
    o.textColor = engine::Color3B::WHITE();
    o.textDisableColor = CURRENT_LANGUAGE_COLOR;
    o.size = engine::Size{LANG_BUTTON_WIDTH, LANG_BAR_HEIGHT};
    o.popModel = true;
    o.callback = [this, choice](UIButton&) { onLanguageClick(choice); };
    auto b = UIButton::create(std::move(o));
    b->setScale9Enabled(true);
    b->setContentSize({LANG_BUTTON_WIDTH, LANG_BAR_HEIGHT});
    b->setName(name);
    return b;
}

void LoginView::buildLanguageBar(float width) {
    auto backdrop = engine::Scale9Sprite::create(LANG_BG);
    backdrop->setContentSize({width, LANG_BAR_HEIGHT});
    backdrop->setPosition(width / 2, LANG_BAR_HEIGHT / 2);
    backdrop->setName("langBg");
    addChild(backdrop);

    langBar_ = engine::Node::create();
    langBar_->setPosition(width / 2, LANG_BAR_HEIGHT / 2);
    langBar_->setName("langBar");
    addChild(langBar_);

    langLabel = engine::Label::create(PopupKit::text("LOGIN", "LANGUAGE"), "", LANG_TEXT_SIZE);
    langLabel->setAnchorPoint({0.5f, 0.5f});
    langLabel->setName("langLabel");
    enBtn = makeLanguageButton("enBtn", "LANG_EN", 0);
    inBtn = makeLanguageButton("inBtn", "LANG_IN", 1);
    indiaBtn = makeLanguageButton("indiaBtn", "LANG_INDIA", 2);
    auto separator = [] {
        auto line = engine::Sprite::create(LINE);
        line->setName("login_line");
        return line;
    };
    auto afterEnglish = separator();
    auto afterArabic = separator();
    // Arabic is not offered on this screen; its button still marks a stored Arabic choice.
    inBtn->setVisible(false);
    // Both hidings must come before the loop below, which takes only visible nodes into the
    // layout.
    afterArabic->setVisible(false);

    // All six nodes become children, but only four enter langBarEntries_: the caption, English,
    // one line and Hindi. The hidden Arabic button and its line so leave no gap in the centred
    // row, while markLanguage can still use the button.
    for (const auto& node : std::vector<std::shared_ptr<engine::Node>>{langLabel, enBtn, afterEnglish, inBtn,
                                                                       afterArabic, indiaBtn}) {
        // Buttons are laid out by their centres like the rest.
        node->setAnchorPoint({0.5f, 0.5f});
        langBar_->addChild(node);
        if (node->isVisible()) langBarEntries_.push_back(node);
    }
    poker().setNodesAlignCenter(langBarEntries_, LANG_GAP);

    // Comes last because it needs all three buttons. With nothing stored the value is 0, so
    // English starts as the disabled button.
    markLanguage(currentLanguageOf(qz().GameState->getInt(Const::KEY_LANGUAGE, 0)));
}

// Keeps the choice within 0 to 2, so that one button is marked whatever is stored: a stored 7
// gives 2 and disables indiaBtn.
int LoginView::currentLanguageOf(int stored) { return stored == 0 || stored == 1 ? stored : 2; }

// Expects 0, 1 or 2; any other value would leave all three buttons enabled and no language marked.
void LoginView::markLanguage(int choice) {
    enBtn->setButtonEnabled(choice != 0);
    inBtn->setButtonEnabled(choice != 1);
    indiaBtn->setButtonEnabled(choice != 2);
}

// The language is applied before setTexts, which fetches the new texts through PopupKit and would
// otherwise fetch them too early.
void LoginView::onLanguageClick(int choice) {
    qz().GameState->putInt(Const::KEY_LANGUAGE, choice);
    markLanguage(choice);
    MyApp::applyLanguage(choice);
    setTexts();
}

// Covers the two login buttons and the caption; the language buttons keep the texts they were made
// with.
void LoginView::setTexts() {
    _guestButton->setButtonLabelString(PopupKit::text("LOGIN", "GUEST_TEXT"));
    _fbButton->setButtonLabelString(PopupKit::text("LOGIN", "FACEBOOK_TEXT"));
    langLabel->setString(PopupKit::text("LOGIN", "LANGUAGE"));
    // The caption's width differs between the languages.
    poker().setNodesAlignCenter(langBarEntries_, LANG_GAP);
}

// The address is tested at each tap, not when the view is built, so the same button asks for the
// address first and logs in once it is known. The reference binds to the chosen member of
// `callbacks`, without copying the function.
void LoginView::onGuestBtnClick() {
    const auto& ask = qz().Const->HOST_URL ? callbacks.guestLogin : callbacks.requestAddress;
    if (ask) ask();
}

void LoginView::onFbBtnClick() {
    const auto& ask = qz().Const->HOST_URL ? callbacks.facebookLogin : callbacks.requestAddress;
    if (ask) ask();
}

void LoginView::showLoginButton() {
    _guestButton->setVisible(true);
    _fbButton->setVisible(true);
}

// A second call does not cancel the first here; call stopBgNodeAction before starting again if
// only one callback is wanted.
void LoginView::runBgNodeAction(std::function<void()> callback) {
    // The action belongs to the background: when the screen goes, the watchdog goes with it.
    auto watchdog = engine::Sequence::create(
        {engine::DelayTime::create(BG_ACTION_DELAY), engine::CallFunc::create(std::move(callback))});
    bgNode->runAction(watchdog);
}

// Stops every action on the background, not just the watchdog, so any other action put on bgNode
// would end here too.
void LoginView::stopBgNodeAction() { bgNode->stopAllActions(); }

}  // namespace rdv
