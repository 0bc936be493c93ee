/*
 * Starts the whole app on a scripted platform bridge and checks what start-up, background and
 * foreground do to language, connection, sound and preloaded resources. A BootedApp either boots
 * at once or, when given false, waits for boot(), which leaves room to script the device first.
 * The key-value store survives shutdown() followed by boot() on the same shell, and the tests of
 * later runs rely on that. Language, audio engine, event listeners and the skeleton cache are
 * global state, so tests that register or replace something there undo it themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/net/GameSocket.h"
#include "app/platform/LangChoice.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/TableLoader.h"
#include "core/utils/PushCenter.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteFrameCache.h"
#include "engine/audio/SilentAudioEngine.h"
#include "support/BootedApp.h"

using namespace rdv;
using testsupport::BootedApp;

namespace {

// Read straight from the language table and not through LangUtil, so the expected text does not
// depend on the language that is active.
std::string hindiOk() { return TableLoader::load("app.platform.india.lang")["COMMON"]["OK"].get<std::string>(); }
std::string arabicOk() { return TableLoader::load("app.platform.in.lang")["COMMON"]["OK"].get<std::string>(); }

}  // namespace

TEST(MyApp, FirstRunTakesTheLanguageFromTheDeviceAndStoresIt) {
    struct Case {
        const char* platform;
        std::optional<std::string> deviceLanguage;
        int choice;
        int lang;
    };
    // The same device language can lead to different choices: hi-IN selects Arabic on ios but
    // Hindi on android. A text too short to hold a language code, such as "a" or an empty one,
    // falls back to English just as a missing one does.
    const Case cases[] = {
        {"ios", "hi-IN", LangChoice::ARABIC, settings::LANG_IN},
        {"ios", "ar-SA", LangChoice::ARABIC, settings::LANG_IN},
        {"ios", "en-US", LangChoice::ENGLISH, settings::LANG_EN},
        {"ios", "a", LangChoice::ENGLISH, settings::LANG_EN},
        {"ios", "", LangChoice::ENGLISH, settings::LANG_EN},
        {"android", "hi-IN", LangChoice::HINDI, settings::LANG_INDIA},
        // The Android bridge reports no device language at all.
        {"android", std::nullopt, LangChoice::ENGLISH, settings::LANG_EN},
        {"linux", "ar", LangChoice::ARABIC, settings::LANG_IN},
        {"linux", std::nullopt, LangChoice::ENGLISH, settings::LANG_EN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.deviceLanguage.value_or("(none)"));
        BootedApp shell(c.platform, false);
        // Must be set before boot(), since the device is asked during start-up.
        shell.bridge().language = c.deviceLanguage;
        shell.boot();
        // Exactly one question is expected even where the device has no answer to give.
        EXPECT_EQ(shell.bridge().languageAsks, 1);
        EXPECT_EQ(qz().GameState->getInt(Const::KEY_LANGUAGE, -1), c.choice);
        EXPECT_EQ(settings::LANG, c.lang);
    }
}

TEST(MyApp, TheActiveTextTableFollowsTheChoiceButTheStyleTableStaysEnglish) {
    BootedApp shell("ios", false);
    shell.bridge().language = "hi-IN";
    shell.boot();
    EXPECT_EQ(poker().LangUtil->getText("COMMON", "OK"), arabicOk());
    EXPECT_NE(arabicOk(), "OK");
    EXPECT_EQ(poker().StyleUtil->getAttr("GiftMall", "LABEL_X"), 11);
}

TEST(MyApp, LaterRunsKeepTheStoredChoiceWithoutAskingTheDevice) {
    BootedApp shell("ios", false);
    shell.bridge().language = "hi-IN";
    shell.boot();
    // The rest of the test only means something if the first run really stored a choice, so a
    // failure here ends it.
    ASSERT_EQ(qz().GameState->getInt(Const::KEY_LANGUAGE, -1), LangChoice::ARABIC);
    shell.shutdown();

    shell.bridge().language = "en-US";
    // Set back to zero so that the count below speaks for the second boot alone. The device
    // language was changed as well, so a run that asked again would also end up in English.
    shell.bridge().languageAsks = 0;
    shell.boot();
    EXPECT_EQ(shell.bridge().languageAsks, 0);
    EXPECT_EQ(settings::LANG, settings::LANG_IN);
}

TEST(MyApp, StoredChoicesOtherThanEnglishAndArabicSelectHindi) {
    // 7 matches no choice used in these tests, which shows that an unknown stored value ends in
    // Hindi and not in English.
    for (int stored : {2, 7}) {
        SCOPED_TRACE(stored);
        BootedApp shell;
        // The choice an earlier run left in the store.
        qz().GameState->putInt(Const::KEY_LANGUAGE, stored);
        // The shell had already booted before the value was put, so it takes a restart for the
        // stored choice to be read.
        shell.shutdown();
        shell.boot();
        EXPECT_EQ(settings::LANG, settings::LANG_INDIA);
        EXPECT_EQ(poker().LangUtil->getText("COMMON", "OK"), hindiOk());
    }
}

TEST(MyApp, BackgroundPausesTheConnectionAndForegroundResumesItByTheScreenState) {
    struct Case {
        const char* platform;
        const char* screenState;
        bool resumes;
    };
    // Each platform judges the screen state differently: android resumes on "1" but not on "2",
    // linux takes "0" as well as "1", and ios resumes whatever the text is, even an empty one.
    const Case cases[] = {
        {"linux", "1", true},    {"linux", "0", true},      {"android", "1", true}, {"android", "2", false},
        {"linux", "", false},    {"android", "on", false},  {"ios", "2", true},     {"ios", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " screen state '" + c.screenState + "'");
        BootedApp shell(c.platform);
        shell.bridge().screenState = c.screenState;
        int backgrounds = 0, foregrounds = 0;
        // Only its address matters: it identifies these listeners for removal.
        int tag = 0;
        PushCenter::addListener(EventNameTable::EVT_ENTER_BACKGROUND, [&](const Json&) { ++backgrounds; }, &tag);
        PushCenter::addListener(EventNameTable::EVT_ENTER_FOREGROUND, [&](const Json&) {
            ++foregrounds;
            // The event comes before the connection resumes.
            EXPECT_TRUE(qz().socket.GameSocket->isPaused());
        }, &tag);

        shell.headless().director().applicationDidEnterBackground();
        EXPECT_EQ(backgrounds, 1);
        EXPECT_TRUE(qz().socket.GameSocket->isPaused());

        shell.headless().director().applicationWillEnterForeground();
        // Without a resume the foreground event is not pushed either, so listeners hear nothing.
        EXPECT_EQ(foregrounds, c.resumes ? 1 : 0);
        EXPECT_EQ(qz().socket.GameSocket->isPaused(), !c.resumes);
        // The listeners hold references to locals of this pass, so they must be gone before the
        // pass ends.
        PushCenter::removeListenersByTag(&tag);
    }
}

TEST(MyApp, BackgroundPausesAllSoundBeforeTheMusicStopsAndForegroundResumesIt) {
    // Declared outside the inner block so that it outlives the shell, which is destroyed before
    // the engine is taken out again.
    engine::SilentAudioEngine audio;
    engine::AudioEngine::setInstance(&audio);
    {
        BootedApp shell;
        // Drops the calls made during start-up, because the whole list is compared next, order
        // included.
        audio.calls.clear();
        shell.headless().director().applicationDidEnterBackground();
        EXPECT_EQ(audio.calls, (std::vector<std::string>{"pauseAll", "stopMusic"}));
        audio.calls.clear();
        // Whatever the screen state says, the sound comes back with the app.
        shell.bridge().screenState = "2";
        shell.headless().director().applicationWillEnterForeground();
        EXPECT_EQ(audio.calls, std::vector<std::string>{"resumeAll"});
    }
    engine::AudioEngine::setInstance(nullptr);
}

TEST(MyApp, StartUpPreloadsTheSixSkeletalAnimationsAndTheSharedSheets) {
    // The cache is static, so entries left by an earlier test could otherwise pass for ones this
    // start loaded.
    engine::SkeletonData::clearCache();
    BootedApp shell;
    // Read at start: they are there even once no file can be found any more.
    shell.headless().files().setSearchPaths({});
    for (const char* name : {"game_item_1", "game_item_2", "game_item_3", "game_item_4", "login_bg_anim", "hall_girl"}) {
        std::string prefix = std::string("resource/anim/") + name;
        // cached() is asked for the pair of skeleton and texture files, the same two paths that
        // start-up must have used.
        auto data = engine::SkeletonData::cached(prefix + "_ske.json", prefix + "_tex.json");
        EXPECT_TRUE(data) << name << ": " << data.error;
    }
    auto& sheets = shell.headless().director().getSpriteFrameCache();
    for (const char* plist : {"light.plist", "pokers.plist", "score_num.plist", "little_num.plist", "c_addnum.plist",
                              "image/popup/small_pop/reward_light_hor.plist",
                              "image/popup/invitePlay/speaker_invite_btns.plist"})
        EXPECT_TRUE(sheets.isSpriteFramesWithFileLoaded(plist)) << plist;
    engine::SkeletonData::clearCache();
}

TEST(MyApp, SeedTextIsTheWholeSecondsBackwardsCutToSixCharacters) {
    // 1735200123.75 loses its fraction, reads 3210025371 backwards and is cut to 321002. With a
    // length of 7 one more digit stays. 42 gives only 24, so a short number is not padded.
    EXPECT_EQ(MyApp::seedText(1735200123.75), "321002");
    EXPECT_EQ(MyApp::seedText(42), "24");
    EXPECT_EQ(MyApp::seedText(1735200123.75, 7), "3210025");
}
