// The built programs as a player meets them: the local peer's program serving both its sides, and
// the desktop program started against it with a settings file and scripted taps, headless, for a
// fixed number of frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

// Both starts run from one ProgramRun, and the second depends on what the first left behind: it is
// given no input file, so it can only reach the lobby if the guest's login outlived the first
// process.
TEST(DesktopProgram, AGuestTapReachesTheLobbyAgainstThePeerProgramAndTheNextStartLogsInByItself) {
    ProgramRun road;
    ASSERT_TRUE(road.ready());
    ASSERT_TRUE(road.peer().out().find("game server listening on 127.0.0.1:") != std::string::npos) << road.peer().out();

    // The tap is tied to a frame number, not to the button showing: the login screen must be up by
    // frame 90, and the remaining 210 of the 300 frames must be enough to log in and enter the
    // lobby.
    std::string input = road.write("input.json", R"([{"frame": 90, "tap": "_guestButton"}])");
    ClientRun first = road.client({"--input", input, "--frames", "300", "--screenshot", road.files().file("lobby.png")});
    EXPECT_EQ(first.code, 0) << first.err;
    // One string with both lines, so the scenes must follow each other directly; another scene
    // printed between them would fail the check.
    EXPECT_NE(first.out.find("scene: LoginScene\nscene: HallScene\n"), std::string::npos) << first.out << first.err;
    EXPECT_EQ(first.err.find("input:"), std::string::npos) << "the tap found its button: " << first.err;

    // A returning guest: no taps.
    ClientRun second = road.client({"--frames", "120"});
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("scene: HallScene"), std::string::npos) << second.out << second.err;
}

namespace {

// The stream is a temporary that dies at the end of its statement, so the text is flushed and
// closed before the path is handed to a program that reads it.
std::string write(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.file(name)) << text;
    return dir.file(name);
}

}  // namespace

TEST(DesktopProgram, StopsWithAClearMessageOnABadSettingsOrInputFile) {
    testsupport::TempDir files, home;
    // Valid settings for the input-file cases, so that the run gets past the settings and the
    // message can only come from the script.
    const std::string good = write(files, "good.json", R"({"DEBUG": 0})");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--settings", files.file("none.json")}, "none.json: cannot be read"},
        {{"--settings", write(files, "notjson.json", "{DEBUG: 1}")}, "is not JSON"},
        {{"--settings", write(files, "type.json", R"({"DEBUG": "high"})")}, "\"DEBUG\" must be a whole number"},
        {{"--settings"}, "--settings needs a file name"},
        {{"--settings", good, "--input", files.file("none.json")}, "none.json: cannot be read"},
        {{"--settings", good, "--input", write(files, "steps.json", R"([{"frame": 1, "swipe": [1, 2]}])")},
         "unknown key \"swipe\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        // The case's arguments go last: the bare "--settings" must end the command line, or the
        // word after it could be taken as its file name.
        args.insert(args.end(), c.args.begin(), c.args.end());
        ClientRun run = ProgramRun::runClient(home.path(), args);
        // Exit code 2 marks a start refused over its arguments or files, apart from 3 for a script
        // that failed while running.
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("scene:"), std::string::npos) << "it never started";
    }
}

// No peer is started here. The wait gives up after 30 frames, so the run ends at frame 30 and not
// at the 6000 it was allowed, which the frame number in the message proves.
TEST(DesktopProgram, AScriptThatWaitsInVainEndsTheRunAtOnceWithExitCode3AndTheLastFrame) {
    testsupport::TempDir files, home;
    const std::string input = write(files, "input.json", R"([{"waitFor": "noSuchButton", "within": 30}])");
    ClientRun run = ProgramRun::runClient(home.path(), {"--headless", "--settings", write(files, "s.json", "{}"), "--input",
                                                        input, "--frames", "6000", "--screenshot", files.file("at.png")});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("input: step 1 failed at frame 30: \"noSuchButton\" was not shown within 30 frames"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(std::filesystem::exists(files.file("at.png"))) << "the frame it gave up on is kept";
}

// Taps go by frame number: in the first run the tile is tapped at 300, leaving 120 frames for the
// list to open before the run ends at 420.
TEST(DesktopProgram, AGuestReachesTheGoldRoomListFromTheLobbysTileAndGoesBack) {
    ProgramRun road;
    ASSERT_TRUE(road.ready());
    // The peer's switches open the gold tile; the list ends the run and is the screenshot.
    ClientRun first = road.play(R"([{"frame": 90, "tap": "_guestButton"}, {"frame": 300, "tap": "btnGoldShow2"}])",
                                420, "gold_room_list_program.png");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("scene: LoginScene\nscene: HallScene\nscene: GoldLobbyScene\n"), std::string::npos)
        << first.out << first.err;
    EXPECT_EQ(first.err.find("input:"), std::string::npos) << "every tap found its button: " << first.err;

    // The returning guest goes to the list and back by its button.
    ClientRun second =
        road.play(R"([{"frame": 200, "tap": "btnGoldShow2"}, {"frame": 300, "tap": "backBtn"}])", 360);
    EXPECT_EQ(second.code, 0) << second.err;
    // The second HallScene is what proves the back button worked; the list is open from the tap at
    // frame 200 until the one at 300.
    EXPECT_NE(second.out.find("scene: HallScene\nscene: GoldLobbyScene\nscene: HallScene\n"), std::string::npos)
        << second.out << second.err;
    EXPECT_EQ(second.err.find("input:"), std::string::npos) << second.err;
}
