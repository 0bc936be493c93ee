#pragma once
// The game connection's view of the app, as a recorder: plain values the test sets, and every call
// that reaches the rest of the app written down in order as one line of text. Also the login reply
// the cases script.
#include <optional>
#include <string>
#include <vector>

#include "app/common/Const.h"
#include "app/keys/DataKeys.h"
#include "app/net/GameSocketHost.h"
#include "core/proxy/DataProxy.h"
#include "core/socket/RunningScene.h"

namespace testsupport {

// The game server's login reply as the connection reads it.
inline rdv::Json loginReply(int ret, int gameId = 0, int level = 0, int table = 0) {
    return {{"ret", ret}, {"table", table}, {"GameId", gameId}, {"IP", "127.0.0.1"}, {"port", 1}, {"level", level}};
}

struct RecordingHost : rdv::GameSocketHost {
    rdv::Const c;
    rdv::DataProxy data;
    std::string scene = "HallScene";
    long long uid = 1001;
    std::string serverToken = "srv-token";
    std::string hall;
    std::optional<std::vector<std::string>> backups;
    std::string userInfo = R"({"nickName":"p1"})";
    std::vector<std::string> calls;

    // The codec picks its rows by the running scene's name, which is this host's scene.
    RecordingHost() {
        rdv::RunningScene::setNameSource([this]() -> const std::string& { return scene; });
    }
    ~RecordingHost() override { rdv::RunningScene::setNameSource({}); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    rdv::Const& constants() override { return c; }
    rdv::DataProxy& dataProxy() override { return data; }
    std::string sceneName() override { return scene; }
    void setTable(int gameId, int tid) override { note("setTable " + std::to_string(gameId) + " " + std::to_string(tid)); }
    void enterScene(const std::string& moduleName) override { note("enterScene " + moduleName); }
    void outScene(const std::string& moduleName) override { note("outScene " + moduleName); }
    long long getUid() override { return uid; }
    std::string getServerToken() override { return serverToken; }
    std::string getHallIP() override { return hall; }
    std::optional<std::vector<std::string>> getBackupIp() override { return backups; }
    // As the player record does: the record emptied, the address cleared.
    void clearAccount() override {
        note("clearAccount");
        uid = 0;
        c.IP.reset();
        c.PORT.reset();
    }
    void followToRoom(int gameId, int tid) override {
        note("followToRoom " + std::to_string(gameId) + " " + std::to_string(tid));
    }
    void requestUserInfo() override { note("requestUserInfo"); }
    void setIsRoomConnect(bool connect) override { note(std::string("setIsRoomConnect ") + (connect ? "true" : "false")); }
    std::string getUserInfo() override { return userInfo; }
    std::string getText(const std::string& section, const std::string& key) override { return section + "." + key; }
    void showTopTip(const std::string& tip) override { note("tip " + tip); }
    void showSpeaker(const std::string& title, const std::string& msg, long long speakerUid) override {
        note("speaker " + title + "|" + msg + "|" + std::to_string(speakerUid));
    }
    // The app's host names these events so; the records keep its names.
    void reportServerLogin(bool succeeded) override {
        note(std::string("report ") + (succeeded ? "KUmengServerLoginOk" : "KUmengServerLoginFail"));
    }
    void reportPurchase(const std::string& price) override { note("af af_purchase " + price); }
    void umengError(const std::string& text) override { note("error " + text); }

    int signalStrength() const {
        auto record = data.getData(rdv::DATA_KEYS.SIGNAL_STRENGTH);
        return record ? record.value().get<int>() : -1;
    }
    int count(const std::string& call) const {
        int n = 0;
        for (auto& line : calls) n += line == call;
        return n;
    }
    // The calls other than the analytics reports, which most cases do not look at.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& line : calls)
            if (line.rfind("report ", 0) != 0) out.push_back(line);
        return out;
    }

private:
    void note(std::string line) { calls.push_back(std::move(line)); }
};

}  // namespace testsupport
