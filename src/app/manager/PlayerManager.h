#pragma once
// The logged-in player's record for the whole run (registry entry PlayerManager): identity,
// balances, profile, the backend and game-server tokens, the game-server addresses, the minimum
// take of each game's first room level, the chat heard at the table and the day gate of the rating
// offer. The login fills it, screens read it and write balances after their own replies, and
// clearAccount empties it at log-out.
//
// Setters store and push no event: code that changes a balance pushes EVT_USERINFO_UPDATE itself.
// Tokens live here in memory only and are never logged.
//
// The backend calls made on behalf of the other screens (the refresh of this record, other
// players' profile fields, the room list and the configuration caches, the two web pages) belong to
// the record too; see the refresh calls below. A success is `ret` 0 with an `info` table; anything
// else leaves the record, the caches and the callbacks untouched, without a message.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/util/Util.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace engine {
class Sprite;
}

namespace rdv {

class PlayerManager {
public:
    static constexpr int SEX_BOY = 1;
    static constexpr const char* KEY_REMARK_DATA = "KEY_REMARK_DATA";
    static constexpr const char* KEY_REMARK_COUNT = "KEY_REMARK_COUNT";
    // getRoomBankrupt of a game without a stored minimum take.
    static constexpr long long DEFAULT_ROOM_BANKRUPT = 500;

    PlayerManager() = default;
    // Its backend calls are sent under its address: none reaches a record that is gone.
    ~PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    // ---- identity and balances ----
    long long getUid() const { return r_.uid; }
    void setUid(long long v) { r_.uid = v; }
    long long getExp() const { return r_.exp; }
    void setExp(long long v) { r_.exp = v; }
    long long getMoney() const { return r_.money.value_or(0); }
    void setMoney(std::optional<long long> v) { r_.money = v; }
    long long getSafebox() const { return r_.safebox; }
    void setSafebox(long long v) { r_.safebox = v; }
    // Gold in hundredths.
    long long getGold() const { return r_.gold; }
    void setGold(long long v) { r_.gold = v; }
    long long getPoints() const { return r_.points.value_or(0); }
    void setPoints(std::optional<long long> v) { r_.points = v; }
    const std::string& getSuid() const { return r_.suid; }
    void setSuid(const std::string& v) { r_.suid = v; }
    int getGid() const { return r_.gid; }
    void setGid(int v) { r_.gid = v; }
    int getPid() const { return r_.pid; }
    void setPid(int v) { r_.pid = v; }
    const std::string& getCid() const { return r_.cid; }
    void setCid(const std::string& v) { r_.cid = v; }
    // 1 Facebook, 2 guest.
    int getLid() const { return r_.lid; }
    void setLid(int v) { r_.lid = v; }
    // SEX_BOY for a man; any other value counts as a woman.
    int getGender() const { return r_.gender; }
    void setGender(int v) { r_.gender = v; }
    const std::string& getInvite() const { return r_.invite; }
    void setInvite(const std::string& v) { r_.invite = v; }
    int getStatus() const { return r_.status; }
    void setStatus(int v) { r_.status = v; }
    long long getLTime() const { return r_.ltime; }
    void setLTime(long long v) { r_.ltime = v; }
    const std::string& getEmail() const { return r_.email; }
    void setEmail(const std::string& v) { r_.email = v; }
    const std::string& getPhone() const { return r_.phone; }
    void setPhone(const std::string& v) { r_.phone = v; }
    const std::string& getVersion() const { return r_.version; }
    void setVersion(const std::string& v) { r_.version = v; }
    const std::string& getName() const { return r_.name; }
    void setName(const std::string& v) { r_.name = v; }
    // "" or "NULL": no avatar; a full address after a Facebook login, else a path under img_url.
    const std::string& getIcon() const { return r_.icon; }
    void setIcon(const std::string& v) { r_.icon = v; }
    int getVip() const { return r_.vip.value_or(0); }
    // Stores the number form; a text that is not a number stores none.
    void setVip(const Json& v) { r_.vip = numberOf(v); }
    int getGiftId() const { return r_.giftId.value_or(0); }
    void setGiftId(const Json& v) { r_.giftId = numberOf(v); }
    int getIsCreate() const { return r_.isCreate; }
    void setIsCreate(int v) { r_.isCreate = v; }
    int getIsNew() const { return r_.isNew; }
    void setIsNew(int v) { r_.isNew = v; }
    const std::string& getGoogleEmail() const { return r_.googleEmail; }
    void setGoogleEmail(const std::string& v) { r_.googleEmail = v; }

    // ---- addresses and tokens ----
    const std::string& getImgUrl() const { return r_.imgUrl; }
    void setImgUrl(const std::string& v) { r_.imgUrl = v; }
    const std::string& getUploadUrl() const { return r_.uploadUrl; }
    void setUploadUrl(const std::string& v) { r_.uploadUrl = v; }
    // host:port of the game server.
    const std::string& getHallIP() const { return r_.hallip; }
    void setHallIP(const std::string& v) { r_.hallip = v; }
    const std::optional<std::vector<std::string>>& getBackupIp() const { return r_.backupIp; }
    void setBackupIp(std::optional<std::vector<std::string>> v) { r_.backupIp = std::move(v); }
    // The games open to the account, records with gameid.
    const Json& getGameList() const { return r_.gameList; }
    void setGameList(Json v) { r_.gameList = std::move(v); }
    // The backend token in the form in which it is sent.
    const std::string& getToken() const { return r_.token; }
    void setToken(const std::string& v) { r_.token = v; }
    // The login token as received; the game-server login carries it.
    const std::string& getServerToken() const { return r_.serverToken; }
    void setServerToken(const std::string& v) { r_.serverToken = v; }
    const std::string& getFbToken() const { return r_.fbToken; }
    void setFbToken(const std::string& v) { r_.fbToken = v; }
    const std::string& getPhoneToken() const { return r_.phoneToken; }
    void setPhoneToken(const std::string& v) { r_.phoneToken = v; }
    const std::optional<std::string>& getIpPort() const { return r_.ipport; }
    void setIpPort(std::optional<std::string> v) { r_.ipport = std::move(v); }

    // ---- lobby and table ----
    int getGameId() const { return r_.gameId; }
    void setGameId(int v) { r_.gameId = v; }
    std::vector<int> getPokDengRoomConfig() const { return r_.pokDengRoomConfig.value_or(std::vector<int>{50, 100, 150, 200}); }
    void setPokDengRoomConfig(std::optional<std::vector<int>> v) { r_.pokDengRoomConfig = std::move(v); }
    long long getBankruptcy() const { return r_.bankruptcy.value_or(0); }
    void setBankrupcy(std::optional<long long> v) { r_.bankruptcy = v; }
    // The minimum take of a game's first room level.
    long long getRoomBankrupt(int gameId) const;
    void setRoomBankrupt(int gameId, long long value) { r_.roomBankrupt[gameId] = value; }
    bool getIsRoomConnect() const { return r_.isRoomConnect; }
    void setIsRoomConnect(bool v) { r_.isRoomConnect = v; }
    // {addMoney}: the chips granted at registration; an empty record when none.
    const Json& getRegisterReward() const { return r_.registerReward; }
    void setRegisterReward(Json v) { r_.registerReward = v.is_null() ? Json::object() : std::move(v); }
    int getLevel() const { return r_.level; }
    void setLevel(int v) { r_.level = v; }
    int getNextExp() const { return r_.nextExp; }
    void setNextExp(int v) { r_.nextExp = v; }
    bool getIsSign() const { return r_.isSign == 1; }
    void setSign(int v) { r_.isSign = v; }
    int getNeedAddMoney() const { return r_.needAddMoney; }
    const Json& getRoomItem() const { return r_.roomItem; }
    void setRoomItem(Json v) { r_.roomItem = std::move(v); }
    const Json& getRoomMap() const { return r_.roomMap; }
    void setRoomMap(Json v) { r_.roomMap = std::move(v); }
    const Json& getActivityInfo() const { return r_.activityInfo; }
    void setActivityInfo(Json v) { r_.activityInfo = std::move(v); }

    // The chat lines heard at the table, in arrival order; no length limit.
    void insertChatMsg(const std::string& text) { r_.chatHistory.push_back(text); }
    void removeAllMsg() { r_.chatHistory.clear(); }
    const std::vector<std::string>& getChatHistory() const { return r_.chatHistory; }

    // ---- operations ----
    // Every field back to its start value, except that gender becomes 2 and activityInfo none;
    // serverToken, game_list, isNew, nextExp and backupIp stay.
    void clearData();
    // Log-out: clearData, the login's flags of Const reset, the Facebook sign-in ended after a
    // Facebook login, then back to the login scene.
    void clearAccount();
    // Follows another player into a table: the ids go onto the application object; in the lobby
    // and for games 2000 and 12000 the table is entered as a watcher.
    void followToRoom(int gameId, int tid);
    // The day gate of the rating offer: true for the first two asks of a calendar day.
    bool isShowRemark();
    // The player's avatar: downloaded for an icon, else the default picture of the gender at once.
    void loadHeadImage(std::function<void(const std::shared_ptr<engine::Sprite>& picture)> callback);
    // Copies the device facts of the native bridge into Const (Android and iOS).
    void initInfo();

    // What the userinfo text and the avatar address read of the record.
    UserInfoFields userInfoFields() const;

    // ---- refresh calls (backend commands sent for the other screens) ----
    // Calls that take a callback give the request id, for CANCEL of HttpService when the caller
    // goes away first: a cancelled call applies nothing of its reply.
    using InfoCallback = std::function<void(const Json& info)>;

    // "User-info" for this player: name, balances, icon, VIP level and worn gift from the reply,
    // then the record's update events. A field the reply leaves out (or that holds no number)
    // becomes "" or 0, as the refresh has always read it; the replies of single moves keep a
    // balance they lack instead (ReplyBalance).
    void requestUserInfo();
    // "User-infoByField" for another player's fields; callback(info's gift) when the reply has one.
    int requestUserInfoByField(long long uid, const std::vector<std::string>& fields, InfoCallback callback);
    // The same request with callback(info); one at a time: a call made while one is pending sends
    // nothing and its callback is never called.
    void requestUserInfoByFieldV2(long long uid, const std::vector<std::string>& fields, InfoCallback callback);
    // Drops the pending V2 request's reply, so the next V2 call is sent.
    void cancelRequestUserInfoByFieldV2();
    // "Task-unclaimed": func() when rewards wait to be claimed.
    int requestTaskNew(std::function<void()> func);
    // "Grade-winGradeConfig": callback(the rating reward in gold hundredths, as the reply has it).
    int getRemarkReward(std::function<void(const Json& money)> callback);
    // "Grade-reward" for the rating; the reply is not read.
    void gradeReward();
    // "Room-getAllRoomList": stores the room list under KEY_ROOM_LIST_INFO, fills the minimum takes,
    // tells the lobbies, then callback() when one is given (not on a failure).
    int getRoomInfo(std::function<void()> callback = nullptr);
    // The minimum take of the first level of each game of game_list found in a room list; games
    // without levels keep theirs.
    void initRoomBankrupts(const Json& info);
    // "Activity-clickEvent"; the reply is not read.
    void uploadClickEvent(const std::string& type, const Json& args = Json::object());
    // "Pointshop-getList": the list stored under KEY_POINTSMALL_INFO followed by the method.
    void getPointsMallInfo(const std::string& method);
    // "Config-broadcast": the broadcast templates stored and put into Const; the version stored
    // with them when one is given.
    void getBroadcastConfig(std::optional<std::string> version = std::nullopt);
    // "Gift-config": the gift catalogue stored, with the version when one is given.
    void getGiftConfig(std::optional<std::string> version = std::nullopt);
    // "Config-switchs": callback(switch name to value) for the named switches.
    int getConfigByField(const std::vector<std::string>& fields, InfoCallback callback);
    // "Share-invite" behind the busy spinner: callback(the decoded reply) whatever its ret; the
    // caller tests ret.
    int requestInvite(const std::string& type, InfoCallback callback);
    // "ExchangeCash-kyc" and "ExchangeCash-addCash": the withdraw and add-gold web pages, opened
    // through the native bridge with the backend token appended to the reply's address.
    void requestExchangeCash();
    void requestWebPay();
    // "Rule-description": tells the backend the player's language; the reply is not read.
    void updateLang();

private:
    static std::optional<int> numberOf(const Json& v);

    using ReplyHandler = std::function<void(const Json& reply)>;
    using FailureHandler = std::function<void(int code)>;
    // Success rule of a reply: some commands take only the number 0, the others a numeric text too.
    enum class RetRule { NumberZero, NumericZero };
    // The reply's info table when the reply is a success by the rule, else null.
    static Json successInfo(const Json& reply, RetRule rule);
    // Posts one command under this record; `onReply` gets the decoded reply (null when it does not
    // decode), `onFailure` the error code. Neither runs once this record is gone.
    int post(std::string_view cmd, Json param, ReplyHandler onReply, FailureHandler onFailure = nullptr);
    // A timed-out or unreachable call; `tells` for the calls whose failure the player sees.
    void onTimeoutFailure(int code, bool tells);
    // The web pages: the address of a good reply, with the token, handed to the bridge.
    void openWebPage(const Json& reply, const char* type, const char* titleSection, const char* titleKey);
    static int storedLanguageId();

    // Every field with its start value; clearData starts from a fresh one.
    struct Record {
        long long uid = 0;
        long long exp = 0;
        std::optional<long long> money = 0;
        long long safebox = 0;
        long long gold = 0;
        std::string suid;
        int gid = 1;
        int pid = 1;
        std::string cid;
        int lid = 2;
        int gender = 0;
        std::string invite;
        int status = 0;
        long long ltime = 0;
        std::string email;
        std::string phone;
        std::string version;
        std::string name;
        std::string icon;
        std::string imgUrl;
        std::string uploadUrl;
        std::string hallip;
        Json gameList = Json::array();
        int gameId = 0;
        std::string token;
        std::string serverToken;
        std::string fbToken;
        std::string phoneToken;
        std::optional<std::vector<int>> pokDengRoomConfig;
        std::vector<std::string> chatHistory;
        int isCreate = 0;
        int isNew = 0;
        std::optional<std::string> ipport;
        std::optional<long long> bankruptcy;
        int level = 0;
        int nextExp = 0;
        int isSign = 0;
        int needAddMoney = 0;
        std::optional<long long> points = 0;
        std::map<int, long long> roomBankrupt;
        std::optional<std::vector<std::string>> backupIp;
        bool isRoomConnect = false;
        Json registerReward = Json::object();
        std::optional<int> vip = 0;
        std::optional<int> giftId = 0;
        std::string googleEmail;
        Json roomItem;
        Json roomMap;
        Json activityInfo;
    };
    Record r_;

    // Neither is part of the record: a log-out leaves them as they are.
    // The time-out notice of these calls: the player hears of a burst of failed calls once.
    TimeoutNotice m_canceled;
    // The pending requestUserInfoByFieldV2 request.
    std::optional<int> requestUserInfoByFieldV2Handler;
};

}  // namespace rdv
