// The settings in the lobby against the peer: what they show with nothing stored and with a stored
// Arabic choice, the music and sound switches, the switch to Hindi (stored, told to the backend
// and to the lobby's header, the popup relabelled), the rating prompt, the backend's "other info",
// log-out, and the help bubble.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/popup/CornerFixture.h"
#include "app/popup/PointsHelpPopup.h"
#include "app/popup/SettingPopup.h"
#include "app/support/UiKitFixture.h"
#include "core/util/TableLoader.h"
#include "engine/ui/Button.h"

using namespace rdv;
using cornertest::CornerFixture;

namespace {

// Drives the settings popup over a lobby that is already logged in and settled. A test stores its
// values first and then calls open(), because the popup is expected to show what is stored when it
// opens. After a switch or a tap the tests compare the popup's widgets with the stored values, the
// recorded audio calls, the events and the requests the peer received. The language is shared by
// the whole process, so the destructor sets it back. The help bubble at the end runs on a fixture
// of its own and uses none of this state.
class Settings : public CornerFixture {
protected:
    // The hall address goes into the player record before the lobby is entered, so it is there
    // when the lobby comes up. The check is an EXPECT because a gtest ASSERT returns from its
    // function, which a constructor does not allow. Tips raised on the way in are cleared, so that
    // a test sees its own only.
    Settings() {
        player().setHallIP(hallAddress());
        enterLobby();
        EXPECT_TRUE(settle());
        clearTips();
    }
    // Without this the Hindi test would leave its language set for whatever test runs next in the
    // same process.
    ~Settings() override { MyApp::applyLanguage(0); }
    // Returns after the clock has moved 0.35 seconds and the traffic caused by the opening has
    // settled, so requests and events can be checked straight away. The caller may drop the
    // pointer, as the log-out test does: the shown popup stays without it.
    std::shared_ptr<SettingPopup> open() {
        auto popup = std::make_shared<SettingPopup>();
        popup->show();
        headless().advance(0.35);
        EXPECT_TRUE(settle());
        return popup;
    }
    // Reads the Hindi table directly, so the expected text does not depend on the language
    // currently applied. Section and key must both exist, as the const lookup cannot add them.
    static std::string india(const char* section, const char* key) {
        const Json table = TableLoader::load("app.platform.india.lang");
        return table[section][key].get<std::string>();
    }
    // A missing icon, or one that is no Button, gives an empty string instead of a null access;
    // the exact path check in the Hindi test would then fail.
    std::string activityPicture() {
        auto icon = std::dynamic_pointer_cast<engine::Button>(headless().find("activity"));
        return icon ? icon->getNormalFile() : "";
    }
};

}  // namespace

TEST_F(Settings, WithNothingStoredBothSwitchesAreOnAndEnglishIsSelected) {
    // The keys must be absent, not zero: a stored 0 shows the music switch as off, as a later test
    // checks.
    ASSERT_FALSE(qz().userDefault().hasKey(Const::SET_MUSIC));
    ASSERT_FALSE(qz().userDefault().hasKey(Const::SET_VOLUME));
    ASSERT_EQ(qz().GameState->getInt(Const::KEY_LANGUAGE, 0), 0) << "the first run of an English device";
    // Counted before the opening, because the lobby may have started its music already; only the
    // difference matters.
    const int startsBefore = musicStarts();
    auto popup = open();
    EXPECT_TRUE(popup->musicSwitch()->isChecked());
    EXPECT_TRUE(popup->soundSwitch()->isChecked());
    EXPECT_FALSE(popup->enBtn()->isEnabled()) << "the current language's button is disabled";
    EXPECT_TRUE(popup->indiaBtn()->isEnabled());
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1);
    EXPECT_EQ(musicStarts(), startsBefore) << "opening sets the volume, it does not restart the music";
    EXPECT_FALSE(popup->updateBtn()->isVisible());
}

TEST_F(Settings, AStoredArabicChoiceShowsHindiAsTheCurrentLanguage) {
    // Index 1 has no button of its own here. A tap on Hindi stores 2, yet both values leave the
    // Hindi button disabled.
    qz().GameState->putInt(Const::KEY_LANGUAGE, 1);
    auto popup = open();
    EXPECT_FALSE(popup->indiaBtn()->isEnabled());
    EXPECT_TRUE(popup->enBtn()->isEnabled());
}

TEST_F(Settings, TheSwitchesStoreTheirLevelsAndTheMusicStartsAgainFromItsBeginning) {
    qz().GameState->putInt(Const::SET_MUSIC, 0);
    auto popup = open();
    EXPECT_FALSE(popup->musicSwitch()->isChecked());
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0);
    // Marks where the calls made so far end, so the slice below holds only what setMusic(true)
    // caused.
    const size_t callsBefore = audio.calls.size();
    popup->setMusic(true);
    // On is stored as the level 50 and off as 0. The default of -1 tells a key that was never
    // written from a stored 0.
    EXPECT_EQ(qz().GameState->getInt(Const::SET_MUSIC, -1), 50);
    std::vector<std::string> calls(audio.calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), audio.calls.end());
    ASSERT_GE(calls.size(), 2u);
    // rfind with position 0 is a starts-with test, so the arguments after the prefix do not
    // matter. The stop has to come just before the play, which is what makes the track begin anew;
    // switching off only pauses it.
    EXPECT_EQ(calls[calls.size() - 2].rfind("stopMusic", 0), 0u) << calls[calls.size() - 2];
    EXPECT_EQ(calls.back().rfind("playMusic sounds/common/lobby.ogg", 0), 0u) << calls.back();
    popup->setMusic(false);
    EXPECT_EQ(qz().GameState->getInt(Const::SET_MUSIC, -1), 0);
    EXPECT_EQ(audio.calls.back().rfind("pauseMusic", 0), 0u) << audio.calls.back();
    popup->setSound(false);
    EXPECT_EQ(qz().GameState->getInt(Const::SET_VOLUME, -1), 0);
    popup->setSound(true);
    EXPECT_EQ(qz().GameState->getInt(Const::SET_VOLUME, -1), 50);
}

TEST_F(Settings, SwitchingToHindiStoresItRelabelsThePopupAndTellsTheBackendAndTheLobby) {
    // The counter is created before the tap, so the event the tap causes is heard.
    hallttest::EventCounter events{EVENT_NAMES.SETTING_UPDATE_LANGUAGE};
    qz().GameState->putInt(Const::KEY_LANGUAGE, 0);
    auto popup = open();
    const std::string englishPicture = activityPicture();
    // Both captions are kept from before the switch, since the relabelling must leave them as they
    // were.
    const std::string hindiCaption = popup->indiaBtn()->getLabel()->getString();
    const std::string englishCaption = popup->enBtn()->getLabel()->getString();
    ASSERT_TRUE(headless().tap("indiaBtn"));
    ASSERT_TRUE(settle());

    EXPECT_EQ(qz().GameState->getInt(Const::KEY_LANGUAGE, -1), 2);
    EXPECT_EQ(settings::LANG, settings::LANG_INDIA);
    EXPECT_EQ(popup->titleLabel()->getString(), india("SETTING", "TITLE"));
    auto logout = std::dynamic_pointer_cast<UIButton>(headless().find("logoutBtn"));
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->getLabel()->getString(), india("SETTING", "CLERR_ACCOUNT_TITLE"));
    EXPECT_EQ(popup->indiaBtn()->getLabel()->getString(), hindiCaption) << "the language buttons keep their texts";
    EXPECT_EQ(popup->enBtn()->getLabel()->getString(), englishCaption);
    EXPECT_FALSE(popup->indiaBtn()->isEnabled());
    EXPECT_TRUE(popup->enBtn()->isEnabled());
    // The backend is told the same index that was stored, 2.
    EXPECT_EQ(paramOf("Rule-description"), (Json{{"typeLang", 2}}));
    EXPECT_EQ(events.count("SETTING_UPDATE_LANGUAGE"), 1u);
    EXPECT_NE(activityPicture(), englishPicture);
    EXPECT_EQ(activityPicture(), "resource/hall/act_icon_india.png") << "the lobby header's Hindi caption";
}

TEST_F(Settings, RatingOpensThePromptWithItsFourTextsAndTheOtherInfoIsOnlyHeard) {
    // Created before open(), because the opening itself asks for the other info and its event has
    // fired by the time open() returns.
    hallttest::EventCounter events{SettingPopup::UPDATE_CONFIG};
    // iOS hands the four texts to its prompt (Android's own prompt takes none).
    settings::PLATFORM = "ios";
    auto popup = open();
    EXPECT_EQ(paramOf("Config-otherInfo"), Json::array()) << "an empty record goes out as []";
    EXPECT_EQ(events.count(SettingPopup::UPDATE_CONFIG), 1u);
    ASSERT_TRUE(headless().tap("rateBtn"));
    ASSERT_EQ(shell.bridge().rates.size(), 1u);
    EXPECT_EQ(shell.bridge().rates[0],
              (std::vector<std::string>{text("COMMON", "RATE_TITLE"), text("COMMON", "RATE_ITEM_1"),
                                        text("COMMON", "RATE_ITEM_2"), text("COMMON", "RATE_ITEM_3")}));
    EXPECT_TRUE(topPopup<SettingPopup>()) << "the popup stays open";

    // Closing keeps the busy spinner of whatever runs beneath.
    qz().ui->Loading->show();
    popup->hide();
    headless().advance(0.5);
    EXPECT_TRUE(spinnerShown());
}

TEST_F(Settings, LogOutDisconnectsClearsTheAccountAndReachesTheLoginScene) {
    ASSERT_TRUE(loggedIn());
    // Closed by its close button: nothing more.
    auto closed = open();
    ASSERT_TRUE(headless().tap("close"));
    headless().advance(0.5);
    // After a plain close the connection and the uid still hold, so the changes further down come
    // from the log-out alone.
    EXPECT_TRUE(qz().socket.GameSocket->isConnected());
    EXPECT_EQ(player().getUid(), 1001);

    open();
    ASSERT_TRUE(headless().tap("logoutBtn"));
    EXPECT_FALSE(qz().socket.GameSocket->isConnected()) << "at once, without a confirmation";
    EXPECT_EQ(player().getUid(), 0);
    EXPECT_EQ(player().getName(), "");
    // The disconnect and the cleared record are checked with no frame in between; the change of
    // scene is given three frames.
    headless().runFrames(3);
    EXPECT_EQ(app().name, "LoginScene");
}

TEST(PointsHelpPopup, AHelpBubbleBesideTheCentreWithAScrollingText) {
    uitest::UiKitFixture f;
    f.runScene("HallScene");
    std::string text;
    // 30 repeats of 38 characters make 1140, enough to outgrow the visible height.
    for (int i = 0; i < 30; ++i) text += "Points are earned at the gold tables. ";
    auto bubble = std::make_shared<PointsHelpPopup>("Points", text);
    bubble->show();
    f.app.advance(0.35);
    // 640, 360 is the centre of a 1280 by 720 screen, so the bubble stands at 582, 324.
    EXPECT_FLOAT_EQ(bubble->getPositionX(), 640 - 58);
    EXPECT_FLOAT_EQ(bubble->getPositionY(), 360 - 36);
    EXPECT_FALSE(f.popups->getPopups().back().isModal) << "not modal";
    EXPECT_FALSE(bubble->close) << "no close button";
    EXPECT_EQ(bubble->titleLabel()->getString(), "Points");
    EXPECT_GT(bubble->scroll()->getInnerContainerSize().height, PointsHelpPopup::TEXT_HEIGHT) << "the text scrolls";
    EXPECT_FLOAT_EQ(bubble->textLabel()->getDimensions().width, PointsHelpPopup::TEXT_WIDTH);
}
