// The player's own corner of the lobby as the built program meets it against the peer program,
// by taps on named buttons: the settings switched to Hindi, log-out back to the login screen, the
// profile renamed and a feedback message sent. The peer's log of backend commands says what went
// out; the last frame of each road goes to build/<preset>/screenshots/corner_<road>.png.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

const std::string TO_THE_LOBBY = R"([{"tap": "_guestButton", "when": "shown"}, {"waitFor": "hallItemBtn1"}, {"wait": 30},)";
const std::string END = R"({"wait": 40}, {"exit": true}])";

struct Road {
    ClientRun run;
    std::string peerLog;
};

Road play(const std::string& name, const std::string& steps) {
    ProgramRun road;
    EXPECT_TRUE(road.ready());
    Road result;
    result.run = road.play(TO_THE_LOBBY + steps + END, 3000, "corner_" + name + ".png");
    road.stopPeer();
    result.peerLog = road.peer().out();
    return result;
}

bool logged(const Road& road, const std::string& line) { return road.peerLog.find(line) != std::string::npos; }

}  // namespace

TEST(PlayerCorner, TheSettingsSwitchToHindi) {
    Road road = play("settings_hindi", R"({"tap": "btnSetting", "when": "shown"}, {"tap": "indiaBtn", "when": "shown"},
        {"waitFor": "enBtn"},)");
    EXPECT_EQ(road.run.code, 0) << road.run.out << road.run.err;
    EXPECT_TRUE(logged(road, "backend: Config-otherInfo")) << road.peerLog;
    EXPECT_TRUE(logged(road, R"(backend: Rule-description {"typeLang":2})")) << road.peerLog;
}

TEST(PlayerCorner, LogOutAfterTheSwitchToHindiLeadsBackToTheLoginScreen) {
    Road road = play("logged_out", R"({"tap": "btnSetting", "when": "shown"}, {"tap": "indiaBtn", "when": "shown"},
        {"waitFor": "enBtn"}, {"tap": "logoutBtn", "when": "shown"}, {"waitFor": "_guestButton"},)");
    EXPECT_EQ(road.run.code, 0) << road.run.out << road.run.err;
    const auto scenes = road.run.scenes();
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes.back(), "LoginScene") << road.run.out;
    EXPECT_EQ(scenes[scenes.size() - 2], "HallScene");
    EXPECT_TRUE(logged(road, R"(backend: Rule-description {"typeLang":2})")) << road.peerLog;
}

TEST(PlayerCorner, TheProfileIsRenamed) {
    // The box holds the record's name; the typed text goes after it, and a tap beside the box ends
    // the editing.
    Road road = play("profile_renamed", R"({"tap": "headerBtn", "when": "shown"}, {"tap": "nameBox", "when": "shown"},
        {"text": "Riya"}, {"tap": [640, 540]}, {"wait": 60},)");
    EXPECT_EQ(road.run.code, 0) << road.run.out << road.run.err;
    EXPECT_TRUE(logged(road, R"(backend: User-info {"other_uid":)")) << road.peerLog;
    EXPECT_TRUE(logged(road, R"(backend: User-update {"field":{"name":")")) << road.peerLog;
    EXPECT_TRUE(logged(road, R"(Riya"}})")) << road.peerLog;
}

TEST(PlayerCorner, AFeedbackMessageIsSent) {
    Road road = play("feedback", R"({"tap": "btnFeedback", "when": "shown"}, {"tap": "feedbackBox", "when": "shown"},
        {"text": "Where is my daily bonus?"}, {"tap": "submitBtn", "when": "shown"}, {"wait": 90},)");
    EXPECT_EQ(road.run.code, 0) << road.run.out << road.run.err;
    EXPECT_TRUE(logged(road, "backend: Feedback-feedList")) << road.peerLog;
    EXPECT_TRUE(logged(road, R"(backend: Feedback-tell {"question":"Where is my daily bonus?")")) << road.peerLog;
}
