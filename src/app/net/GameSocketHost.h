#pragma once
// What the game connection reaches in the rest of the app: the run-time values, the application
// object's scene and table, the player record, the screens that tell the player something, and the
// native bridge's analytics. The app registry hands one over when it makes the connection; tests
// hand over a recorder.
#include <optional>
#include <string>
#include <vector>

namespace rdv {

struct Const;
class DataProxy;

class GameSocketHost {
public:
    virtual ~GameSocketHost() = default;

    // ---- run-time values ----
    virtual Const& constants() = 0;
    virtual DataProxy& dataProxy() = 0;

    // ---- the application object ----
    // `name` of the application object: the running scene's class name.
    virtual std::string sceneName() = 0;
    // `gameId` and `tid` of the application object: the table to enter.
    virtual void setTable(int gameId, int tid) = 0;
    // By module name, the popups removed first.
    virtual void enterScene(const std::string& moduleName) = 0;
    virtual void outScene(const std::string& moduleName) = 0;

    // ---- the player record ----
    virtual long long getUid() = 0;
    virtual std::string getServerToken() = 0;
    virtual std::string getHallIP() = 0;
    virtual std::optional<std::vector<std::string>> getBackupIp() = 0;
    virtual void clearAccount() = 0;
    virtual void followToRoom(int gameId, int tid) = 0;
    virtual void requestUserInfo() = 0;
    virtual void setIsRoomConnect(bool connect) = 0;
    // The player's JSON description for the table login.
    virtual std::string getUserInfo() = 0;

    // ---- telling the player ----
    virtual std::string getText(const std::string& section, const std::string& key) = 0;
    virtual void showTopTip(const std::string& tip) = 0;
    virtual void showSpeaker(const std::string& title, const std::string& msg, long long uid) = 0;

    // ---- analytics and attribution: the host names the events ----
    // The game server's login reply, accepted or not (or the connection failed before it).
    virtual void reportServerLogin(bool succeeded) = 0;
    // A purchase the server delivered, with its price as the message gives it.
    virtual void reportPurchase(const std::string& price) = 0;
    virtual void umengError(const std::string& text) = 0;
};

}  // namespace rdv
