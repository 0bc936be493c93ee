// The built programs as a player meets them: the local peer's program serving both its sides, and
// the desktop program started against it with a settings file and scripted taps, headless, for a
// fixed number of frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

using testsupport::ChildProcess;

namespace {

const std::string CLIENT = std::string(REDOREV_BINARY_DIR) + "/redorev";
const std::string PEER = std::string(REDOREV_BINARY_DIR) + "/testpeer/redorev_testpeer_server";

std::string write(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.file(name)) << text;
    return dir.file(name);
}

// The client's run: its exit code and what it printed.
struct ClientRun {
    std::optional<int> code;
    std::string out, err;
};

ClientRun runClient(const testsupport::TempDir& home, const std::vector<std::string>& args) {
    ChildProcess client(CLIENT, args,
                        {{"REDOREV_HOME", home.path()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_TRUE(client.started());
    ClientRun run;
    run.code = client.wait();
    run.out = client.out();
    run.err = client.err();
    return run;
}

}  // namespace

TEST(DesktopProgram, AGuestTapReachesTheLobbyAgainstThePeerProgramAndTheNextStartLogsInByItself) {
    ChildProcess peer(PEER, {});
    ASSERT_TRUE(peer.started());
    auto gateway = peer.waitForLine("gateway: ");
    ASSERT_TRUE(gateway) << peer.out() << peer.err();
    ASSERT_TRUE(peer.out().find("game server listening on 127.0.0.1:") != std::string::npos) << peer.out();

    testsupport::TempDir files, home;
    std::string settings = write(files, "settings.json", "{\"DEBUG\": 0, \"liveGateway\": \"" + *gateway + "\"}");
    std::string input = write(files, "input.json", R"([{"frame": 90, "tap": "_guestButton"}])");
    ClientRun first = runClient(home, {"--headless", "--settings", settings, "--input", input, "--frames", "300",
                                 "--screenshot", files.file("lobby.png")});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("scene: LoginScene\nscene: HallScene\n"), std::string::npos) << first.out << first.err;
    EXPECT_EQ(first.err.find("input:"), std::string::npos) << "the tap found its button: " << first.err;

    // A returning guest: no taps.
    ClientRun second = runClient(home, {"--headless", "--settings", settings, "--frames", "120"});
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("scene: HallScene"), std::string::npos) << second.out << second.err;
}

TEST(DesktopProgram, StopsWithAClearMessageOnABadSettingsOrInputFile) {
    testsupport::TempDir files, home;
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
        args.insert(args.end(), c.args.begin(), c.args.end());
        ClientRun run = runClient(home, args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("scene:"), std::string::npos) << "it never started";
    }
}

TEST(DesktopProgram, AGuestReachesTheGoldRoomListFromTheLobbysTileAndGoesBack) {
    ChildProcess peer(PEER, {});
    ASSERT_TRUE(peer.started());
    auto gateway = peer.waitForLine("gateway: ");
    ASSERT_TRUE(gateway) << peer.out() << peer.err();

    testsupport::TempDir files, home;
    std::string settings = write(files, "settings.json", "{\"DEBUG\": 0, \"liveGateway\": \"" + *gateway + "\"}");
    // The peer's switches open the gold tile; the list ends the run and is the screenshot, kept in
    // build/<preset>/screenshots for people to look at.
    const std::string shots = std::string(REDOREV_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(shots);
    std::string toList = write(files, "to_list.json",
                               R"([{"frame": 90, "tap": "_guestButton"}, {"frame": 300, "tap": "btnGoldShow2"}])");
    ClientRun first = runClient(home, {"--headless", "--settings", settings, "--input", toList, "--frames", "420",
                                       "--screenshot", shots + "/gold_room_list_program.png"});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("scene: LoginScene\nscene: HallScene\nscene: GoldLobbyScene\n"), std::string::npos)
        << first.out << first.err;
    EXPECT_EQ(first.err.find("input:"), std::string::npos) << "every tap found its button: " << first.err;

    // The returning guest goes to the list and back by its button.
    std::string andBack = write(files, "and_back.json",
                                R"([{"frame": 200, "tap": "btnGoldShow2"}, {"frame": 300, "tap": "backBtn"}])");
    ClientRun second = runClient(home, {"--headless", "--settings", settings, "--input", andBack, "--frames", "360"});
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("scene: HallScene\nscene: GoldLobbyScene\nscene: HallScene\n"), std::string::npos)
        << second.out << second.err;
    EXPECT_EQ(second.err.find("input:"), std::string::npos) << second.err;
}
