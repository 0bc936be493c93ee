/*
 * Starts the peer program, takes the gateway address from its output and writes a settings file
 * with it, then runs the client program against that address. The constructor's order matters: the
 * scenario file must exist before the peer starts, and the settings need the gateway line. Results
 * are read back from the text both programs print, matched by line prefix.
 */
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

const std::string ProgramRun::CLIENT = std::string(REDOREV_BINARY_DIR) + "/redorev";
const std::string ProgramRun::PEER = std::string(REDOREV_BINARY_DIR) + "/testpeer/redorev_testpeer_server";

std::vector<std::string> ClientRun::scenes() const {
    std::vector<std::string> names;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests for a prefix only; the 7 characters of "scene: " are then
        // cut off, so "scene: HallScene" gives "HallScene".
        if (line.rfind("scene: ", 0) == 0) names.push_back(line.substr(7));
    }
    return names;
}

std::string ProgramRun::screenshotDir() {
    const std::string dir = std::string(REDOREV_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

ProgramRun::ProgramRun(const std::string& scenario, std::vector<std::string> peerArgs) {
    peerArgs.push_back("--log-messages");
    if (!scenario.empty()) {
        peerArgs.push_back("--scenario");
        peerArgs.push_back(write("scenario.json", scenario));
    }
    peer_ = std::make_unique<ChildProcess>(PEER, peerArgs);
    EXPECT_TRUE(peer_->started());
    gateway_ = peer_->waitForLine("gateway: ");
    EXPECT_TRUE(gateway_) << peer_->out() << peer_->err();
    // Without a gateway line the address is empty and ready() returns false, so a test should
    // check that before running a client.
    settings_ = write("settings.json", "{\"DEBUG\": 0, \"liveGateway\": \"" + gateway_.value_or("") + "\"}");
}

ProgramRun::~ProgramRun() = default;

std::string ProgramRun::write(const std::string& name, const std::string& text) const {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path reaches another program.
    std::ofstream(files_.file(name)) << text;
    return files_.file(name);
}

ClientRun ProgramRun::client(const std::vector<std::string>& args, std::chrono::milliseconds bound,
                             const std::map<std::string, std::string>& env) {
    std::vector<std::string> all = {"--headless", "--settings", settings_};
    all.insert(all.end(), args.begin(), args.end());
    return runClient(home_.path(), all, bound, env, peer_.get());
}

ClientRun ProgramRun::runClient(const std::string& home, const std::vector<std::string>& args,
                                std::chrono::milliseconds bound, const std::map<std::string, std::string>& env,
                                ChildProcess* peer) {
    std::map<std::string, std::string> all = {
        {"REDOREV_HOME", home}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "offscreen"}};
    // The caller's values come last and replace a default with the same name, even REDOREV_HOME.
    for (const auto& [key, value] : env) all[key] = value;
    ChildProcess client(CLIENT, args, all);
    EXPECT_TRUE(client.started());
    ClientRun run;
    // The output is collected after the wait, so it covers the whole run.
    run.code = client.wait(bound, peer);
    run.out = client.out();
    run.err = client.err();
    return run;
}

ClientRun ProgramRun::play(const std::string& input, long frames, const std::string& screenshot) {
    std::vector<std::string> args = {"--input", write("input.json", input), "--frames", std::to_string(frames)};
    if (!screenshot.empty()) {
        args.push_back("--screenshot");
        args.push_back(screenshotDir() + "/" + screenshot);
    }
    return client(args);
}

void ProgramRun::stopPeer() {
    peer_->terminate();
    peer_->wait();
}

std::vector<rdv::Json> ProgramRun::messages(const std::string& prefix, int cmd) const {
    char hex[16];
    // Four hex digits at least, so command 258 for uid 7 looks for "dealer to 7: 0x0102 ". The
    // closing space keeps a longer number from matching, as the colon does for the uid.
    std::snprintf(hex, sizeof hex, "0x%04x ", static_cast<unsigned>(cmd));
    const std::string head = prefix + hex;
    std::vector<rdv::Json> found;
    std::istringstream lines(peer_->out());
    for (std::string line; std::getline(lines, line);) {
        // Parsing without exceptions turns malformed text into a discarded value, which still
        // takes its place in the list.
        if (line.rfind(head, 0) == 0) found.push_back(rdv::Json::parse(line.substr(head.size()), nullptr, false));
    }
    return found;
}

std::vector<rdv::Json> ProgramRun::sentTo(int uid, int cmd) const {
    return messages("dealer to " + std::to_string(uid) + ": ", cmd);
}

std::vector<rdv::Json> ProgramRun::heardFrom(int uid, int cmd) const {
    return messages("dealer from " + std::to_string(uid) + ": ", cmd);
}

}  // namespace testsupport
