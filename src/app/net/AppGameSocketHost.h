#pragma once
// The game connection's view of the running app: everything is read from the registries and the
// application object at the moment of the call, so a rebuild of the registries is seen at once.
//
// Tests may stand in for the player record's refresh and for the loudspeaker queue with the
// functions below; unset, the record and the queue of the registry answer.
#include <functional>
#include <string>

#include "app/net/GameSocketHost.h"

namespace rdv {

class AppGameSocketHost : public GameSocketHost {
public:
    static inline std::function<void()> requestUserInfoCall;
    static inline std::function<void(const std::string& title, const std::string& msg, long long uid)> showSpeakerCall;

    Const& constants() override;
    DataProxy& dataProxy() override;
    std::string sceneName() override;
    void setTable(int gameId, int tid) override;
    void enterScene(const std::string& moduleName) override;
    void outScene(const std::string& moduleName) override;
    long long getUid() override;
    std::string getServerToken() override;
    std::string getHallIP() override;
    std::optional<std::vector<std::string>> getBackupIp() override;
    void clearAccount() override;
    void followToRoom(int gameId, int tid) override;
    void requestUserInfo() override;
    void setIsRoomConnect(bool connect) override;
    std::string getUserInfo() override;
    std::string getText(const std::string& section, const std::string& key) override;
    void showTopTip(const std::string& tip) override;
    void showSpeaker(const std::string& title, const std::string& msg, long long uid) override;
    void reportServerLogin(bool succeeded) override;
    void reportPurchase(const std::string& price) override;
    void umengError(const std::string& text) override;
};

}  // namespace rdv
