#include "app/popup/SettingPopup.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/SoundManager.h"
#include "app/net/GameSocket.h"
#include "app/platform/LangChoice.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/UpdateWindow.h"
#include "core/GlobalSettings.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/ui/OpenUrl.h"

namespace rdv {

namespace {

constexpr float LEFT_X = -330;
constexpr float BAR_X = 160;
constexpr float BAR_WIDTH = 580;
constexpr float BAR_Y[] = {150, 50, -50, -150};  // music, sound, language, version
constexpr float LABEL_X = BAR_X - BAR_WIDTH / 2 + 30;
constexpr float CONTROL_X = BAR_X + BAR_WIDTH / 2 - 90;
constexpr const char* BAR_KEYS[] = {"MUSIC_TITLE", "VOLUME_TITLE", "LANG", "VERSION_TITLE"};
constexpr engine::Color3B GREY{150, 150, 160};
constexpr engine::Color3B SWITCH_TEXT{50, 54, 80};

std::string settingText(const char* key) { return PopupKit::text("SETTING", key); }

std::shared_ptr<engine::Label> centredLabel(engine::Node& parent, const std::string& text, float size, float x,
                                            float y) {
    auto label = engine::Label::create(text, "", size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, y);
    parent.addChild(label);
    return label;
}

}  // namespace

std::vector<std::string> SettingPopup::rateTexts() {
    return {PopupKit::text("COMMON", "RATE_TITLE"), PopupKit::text("COMMON", "RATE_ITEM_1"),
            PopupKit::text("COMMON", "RATE_ITEM_2"), PopupKit::text("COMMON", "RATE_ITEM_3")};
}

bool SettingPopup::offersUpdate() {
    const Json& pack = qz().Const->updatePack;
    return pack.is_object() && pack.value("isShowUpdate", false) == true;
}

SettingPopup::SettingPopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_big)) {
    setName("SettingPopup");
    title_ = PanelFrame::dress(*this, settingText("TITLE"));
    buildPlayer();
    buildBars();

    auto& store = *qz().GameState;
    showLanguage(showsEnglish(store.getInt(Const::KEY_LANGUAGE, 0)));
    // The stored volumes apply at once; the music is neither started nor stopped by opening.
    auto& sound = *qz().SoundManager;
    const int music = store.getInt(Const::SET_MUSIC, ON);
    musicSwitch_.button->setChecked(music > 0);
    showSwitchTexts(musicSwitch_);
    sound.setMusicVolume(music);
    const int effects = store.getInt(Const::SET_VOLUME, ON);
    soundSwitch_.button->setChecked(effects > 0);
    showSwitchTexts(soundSwitch_);
    sound.setSoundVolume(effects);
}

void SettingPopup::buildPlayer() {
    auto& player = *qz().PlayerManager;
    avatar_ = HeaderNode::create(engine::Sprite::create(HeaderNode::defaultPicturePath(player.getGender())),
                                 std::string(ResTable::Common_userinfo_header_bg_2), 170, 170);
    avatar_->setName("avatar");
    avatar_->setPosition(LEFT_X, 120);
    addChild(avatar_);
    std::weak_ptr<HeaderNode> avatar = avatar_;
    player.loadHeadImage([avatar](const engine::SpritePtr& picture) {
        if (auto node = avatar.lock()) node->setTexture(picture);
    });

    const auto& c = *qz().Const;
    const std::string name =
        NameUtil::getNewSplitName(player.getName(), c.NAME_SPLIT_LENGTH_IN_USERINFO, 28, qz().Native.get())
            .value_or("");
    auto nameLabel = centredLabel(*this, name, 26, LEFT_X + 18, 0);
    nameLabel->setName("name");
    auto gender = engine::Sprite::create(std::string(
        player.getGender() == PlayerManager::SEX_BOY ? ResTable::Common_icon_male : ResTable::Common_icon_female));
    gender->setPosition(LEFT_X + 18 - nameLabel->getContentSize().width / 2 - 26, 0);
    addChild(gender);

    logoutBtn_ = PanelFrame::addButton(*this, "logoutBtn", settingText("CLERR_ACCOUNT_TITLE"), {LEFT_X, -105},
                                       [this] { onLogoutClicked(); }, BIG_BUTTON);
    rateBtn_ = PanelFrame::addButton(*this, "rateBtn", PopupKit::text("COMMON", "USERAGREEMENT"), {LEFT_X, -205},
                                     [this] { onRateClicked(); }, BIG_BUTTON);
}

void SettingPopup::buildBars() {
    for (int i = 0; i < 4; ++i) {
        auto bar = engine::Scale9Sprite::create(BAR);
        bar->setContentSize({BAR_WIDTH, 84});
        bar->setPosition(BAR_X, BAR_Y[i]);
        addChild(bar);
        auto label = engine::Label::create(settingText(BAR_KEYS[i]), "", 28);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(LABEL_X, BAR_Y[i]);
        addChild(label);
        barLabels_[i] = label;
    }
    musicSwitch_ = addSwitch("musicSwitch", BAR_Y[0]);
    musicSwitch_.button->setCheckOnCallback([this] { setMusic(true); });
    musicSwitch_.button->setCheckOffCallback([this] { setMusic(false); });
    soundSwitch_ = addSwitch("soundSwitch", BAR_Y[1]);
    soundSwitch_.button->setCheckOnCallback([this] { setSound(true); });
    soundSwitch_.button->setCheckOffCallback([this] { setSound(false); });

    auto languageButton = [this](const char* name, const char* key, float x, int choice) {
        UIButtonOptions o;
        o.normal = LANG_UNSELECTED;
        o.disable = std::string(LANG_SELECTED);
        o.text = settingText(key);
        o.textSize = 24;
        o.textColor = GREY;
        o.textDisableColor = engine::Color3B{255, 255, 255};
        o.callback = [this, choice](UIButton&) { setLanguage(choice); };
        auto button = UIButton::create(std::move(o));
        button->setName(name);
        button->setPosition(x, BAR_Y[2]);
        addChild(button);
        return button;
    };
    enBtn_ = languageButton("enBtn", "LANG_EN", CONTROL_X - 165, LangChoice::ENGLISH);
    indiaBtn_ = languageButton("indiaBtn", "LANG_INDIA", CONTROL_X - 5, LangChoice::HINDI);

    auto version = engine::Label::create("v" + qz().Const->version, "", 26);
    version->setAnchorPoint({1, 0.5f});
    version->setPosition(BAR_X + BAR_WIDTH / 2 - 30, BAR_Y[3]);
    version->setName("version");
    addChild(version);
    updateBtn_ = PanelFrame::addButton(*this, "updateBtn", PopupKit::text("UPDATE", "BTNTXT"),
                                       {CONTROL_X - 40, BAR_Y[3]}, [this] { onUpdateClicked(); });
    updateBtn_->setScale(0.8f);
    auto dot = engine::Sprite::create(std::string(ResTable::Common_red_point));
    const auto size = updateBtn_->getContentSize();
    dot->setPosition(size.width - 8, size.height - 8);
    updateBtn_->addChild(dot);
    updateBtn_->setVisible(offersUpdate());
}

SettingPopup::Switch SettingPopup::addSwitch(const std::string& name, float y) {
    SlidingButtonOptions o;
    o.onImg = std::string(ResTable::menu_check_on);
    o.offImg = std::string(ResTable::menu_check_off);
    o.btnImgOn = std::string(ResTable::menu_check_btn);
    o.btnImgOff = std::string(ResTable::menu_check_btn);
    Switch s;
    s.button = SlidingButton::create(o);
    s.button->setName(name);
    s.button->setPosition(CONTROL_X, y);
    addChild(s.button);
    const float half = s.button->getContentSize().width / 4;
    // Over the halves, where the light knob stands: dark text.
    s.onText = centredLabel(*this, settingText("BTN_ON"), 20, CONTROL_X - half, y);
    s.offText = centredLabel(*this, settingText("BTN_OFF"), 20, CONTROL_X + half, y);
    s.onText->setColor(SWITCH_TEXT);
    s.offText->setColor(SWITCH_TEXT);
    return s;
}

void SettingPopup::showSwitchTexts(const Switch& s) {
    const bool on = s.button->isChecked();
    s.onText->setVisible(!on);
    s.offText->setVisible(on);
}

void SettingPopup::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.at = {win.width / 2, win.height / 2 - 4}});
}

Panel& SettingPopup::hidePanel_() {
    auto self = std::static_pointer_cast<Panel>(shared_from_this());
    if (qz().PopupManager) qz().PopupManager->removePopup(self);
    return *this;
}

void SettingPopup::onShowed() {
    listen(UPDATE_CONFIG, [](const Json&) {});
    ownRequest({{"cmd", "Config-otherInfo"}, {"param", Json::object()}},
               [](const Json& reply) { PushCenter::pushEvent(UPDATE_CONFIG, reply); });
}

void SettingPopup::onClearPopup() {
    PushCenter::removeListenersByTag(this);
    if (!logout_) return;
    qz().socket.GameSocket->disconnect();
    qz().PlayerManager->clearAccount();
}

void SettingPopup::setMusic(bool on) {
    const int level = on ? ON : OFF;
    auto& sound = *qz().SoundManager;
    sound.setMusicVolume(level);
    qz().GameState->putInt(Const::SET_MUSIC, level);
    if (on) {
        // From its beginning.
        sound.stopMusic();
        sound.playMusic(AudioTable::LOBBY_MUSIC);
    } else {
        sound.pauseMusic();
    }
    showSwitchTexts(musicSwitch_);
}

void SettingPopup::setSound(bool on) {
    const int level = on ? ON : OFF;
    qz().SoundManager->setSoundVolume(level);
    qz().GameState->putInt(Const::SET_VOLUME, level);
    showSwitchTexts(soundSwitch_);
}

void SettingPopup::showLanguage(bool english) {
    enBtn_->setButtonEnabled(!english);
    indiaBtn_->setButtonEnabled(english);
}

void SettingPopup::setLanguage(int choice) {
    const bool english = choice == LangChoice::ENGLISH;
    showLanguage(english);
    qz().GameState->putInt(Const::KEY_LANGUAGE, english ? LangChoice::ENGLISH : LangChoice::HINDI);
    // Sets LANG and makes the language's table the current one.
    MyApp::applyLanguage(english ? LangChoice::ENGLISH : LangChoice::HINDI);
    relabel();
    qz().PlayerManager->updateLang();
    PushCenter::pushEvent(EVENT_NAMES.SETTING_UPDATE_LANGUAGE, Json::object());
}

void SettingPopup::relabel() {
    title_->setString(settingText("TITLE"));
    for (int i = 0; i < 4; ++i) barLabels_[i]->setString(settingText(BAR_KEYS[i]));
    logoutBtn_->setButtonLabelString(settingText("CLERR_ACCOUNT_TITLE"));
    rateBtn_->setButtonLabelString(PopupKit::text("COMMON", "USERAGREEMENT"));
    for (const Switch* s : {&musicSwitch_, &soundSwitch_}) {
        s->onText->setString(settingText("BTN_ON"));
        s->offText->setString(settingText("BTN_OFF"));
    }
}

void SettingPopup::onLogoutClicked() {
    // No confirmation: the log-out runs as the popup is cleared.
    logout_ = true;
    hidePanel_();
}

void SettingPopup::onRateClicked() { qz().Native->openRate(rateTexts()); }

void SettingPopup::onUpdateClicked() {
    if (offersUpdate()) std::make_shared<UpdateWindow>(qz().Const->updatePack)->show();
}

void SettingPopup::onFansBtnClicked() { engine::openURL(qz().Const->fbIndex); }

}  // namespace rdv
