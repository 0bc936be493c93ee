#include "app/popup/SettingPopup.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/UpdateWindow.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Label.h"

namespace rdv {

namespace {
constexpr float LABEL_X = -200;
constexpr float SWITCH_X = 120;
constexpr float LANGUAGE_SPACING = 230;
}  // namespace

SettingPopup::SettingPopup() : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("SettingPopup");
    PanelFrame::dress(*this, PopupKit::text("SETTING", "TITLE"));
    music_ = addSwitch("musicSwitch", PopupKit::text("SETTING", "MUSIC_TITLE"), 130);
    music_->setCheckOnCallback([this] { setMusic(true); });
    music_->setCheckOffCallback([this] { setMusic(false); });
    sound_ = addSwitch("soundSwitch", PopupKit::text("SETTING", "VOLUME_TITLE"), 50);
    sound_->setCheckOnCallback([this] { setSound(true); });
    sound_->setCheckOffCallback([this] { setSound(false); });

    struct Language {
        const char* button;
        const char* caption;
    };
    constexpr Language languages[] = {{"enBtn", "LANG_EN"}, {"inBtn", "LANG_IN"}, {"indiaBtn", "LANG_INDIA"}};
    for (int choice = 0; choice < 3; ++choice) {
        PanelFrame::addButton(*this, languages[choice].button, PopupKit::text("SETTING", languages[choice].caption),
                              {(static_cast<float>(choice) - 1) * LANGUAGE_SPACING, -50},
                              [this, choice] { setLanguage(choice); });
    }
    PanelFrame::addText(*this, "version", PopupKit::text("SETTING", "VERSION_TITLE") + " " + qz().Const->version, -150,
                        24);
    updateBtn_ = PanelFrame::addButton(*this, "updateBtn", PopupKit::text("UPDATE", "BTNTXT"), {0, -HEIGHT / 2 + 60},
                                       [this] { onUpdateClicked(); });
}

bool SettingPopup::offersUpdate() {
    const Json& pack = qz().Const->updatePack;
    return pack.is_object() && pack.value("isShowUpdate", false) == true;
}

void SettingPopup::onUpdateClicked() {
    if (offersUpdate()) std::make_shared<UpdateWindow>(qz().Const->updatePack)->show();
}

std::shared_ptr<SlidingButton> SettingPopup::addSwitch(const std::string& name, const std::string& caption, float y) {
    auto label = engine::Label::create(caption, "", 30);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(LABEL_X, y);
    addChild(label);
    SlidingButtonOptions o;
    o.onImg = std::string(ResTable::menu_check_on);
    o.offImg = std::string(ResTable::menu_check_off);
    o.btnImgOn = std::string(ResTable::menu_check_btn);
    o.btnImgOff = std::string(ResTable::menu_check_btn);
    auto sliding = SlidingButton::create(o);
    sliding->setName(name);
    sliding->setPosition(SWITCH_X, y);
    addChild(sliding);
    return sliding;
}

void SettingPopup::onShowPopUp() {
    updateBtn_->setVisible(offersUpdate());
    auto& store = *qz().GameState;
    music_->setChecked(store.getInt(Const::SET_MUSIC, ON) > 0);
    sound_->setChecked(store.getInt(Const::SET_VOLUME, ON) > 0);
}

void SettingPopup::setMusic(bool on) {
    const int level = on ? ON : OFF;
    qz().GameState->putInt(Const::SET_MUSIC, level);
    auto& sound = *qz().SoundManager;
    sound.setMusicVolume(level);
    if (on) {
        sound.playMusic(AudioTable::LOBBY_MUSIC);
    } else {
        sound.stopMusic();
    }
}

void SettingPopup::setSound(bool on) {
    const int level = on ? ON : OFF;
    qz().GameState->putInt(Const::SET_VOLUME, level);
    qz().SoundManager->setSoundVolume(level);
}

void SettingPopup::setLanguage(int choice) {
    auto& store = *qz().GameState;
    if (store.getInt(Const::KEY_LANGUAGE, -1) == choice) return;
    store.putInt(Const::KEY_LANGUAGE, choice);
    MyApp::applyLanguage(choice);
    PushCenter::pushEvent(EVENT_NAMES.SETTING_UPDATE_LANGUAGE);
}

}  // namespace rdv
