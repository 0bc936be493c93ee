#pragma once
// The client's fixed values, the names of its persisted keys, the experience table and the run-time
// values and flags of the running client (server addresses, login kind, switches and fees from the
// server, marks of the current login). Every subsystem reads and assigns the fields directly; a
// fresh Const holds the defaults, which is what a rebuild of the registries gives.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Json.h"

namespace rdv {

class GameState;

struct Const {
    Const();
    // The same, with the stored test device id in `imei` on debug runs (none when it is empty).
    explicit Const(GameState& store);

    // ---- names of persisted keys (of GameState); "%s" patterns take one value first ----
    static constexpr std::string_view KEY_LANGUAGE = "KEY_LANGUAGE";      // int, -1 until chosen: 0 en, 1 ar, 2 hi
    static constexpr std::string_view SET_MUSIC = "SET_MUSIC";            // int, 50 on or 0 off
    static constexpr std::string_view SET_VOLUME = "SET_VOLUME";          // int, 50 on or 0 off
    static constexpr std::string_view KEY_LOGIN_TYPE = "KEY_LOGIN_TYPE";  // int lid of the last login
    // Secrets: GameState keeps these two in the credential store, never in the key/value file.
    static constexpr std::string_view FACKBOOK_TOKEN = "facebook_token";
    static constexpr std::string_view PHONE_PASSWORD = "KEY_PHONE_PASSWORD";
    static constexpr std::string_view GOOGLE_EMAIL = "google_email";
    static constexpr std::string_view PHONE_MOBILE = "KEY_PHONE_MOBILE";
    static constexpr std::string_view PHONE_PWD_MD5 = "phone_num";  // a name only
    static constexpr std::string_view KEY_TEST_IMEI = "KEY_TEST_IMEI";
    static constexpr std::string_view KEY_FIRST_TO_HALL = "KEY_FIRST_TO_HALL";  // bool
    static constexpr std::string_view updateCheck = "UPDATECHECK";              // int
    static constexpr std::string_view KEY_ROOM_LIST_INFO = "KEY_ROOM_LIST_INFO_1";
    static constexpr std::string_view KEY_ROOM_LIST_VERSION = "KEY_ROOM_LIST_VERSION_1";
    static constexpr std::string_view KEY_BROADCAST_INFO = "KEY_BROADCAST_INFO";
    static constexpr std::string_view KEY_BROADCAST_VERSION = "KEY_BROADCAST_VERSION";
    static constexpr std::string_view KEY_GIFT_INFO = "KEY_GIFT_INFO";
    static constexpr std::string_view KEY_GIFT_VERSION = "KEY_GIFT_VERSION";
    // Followed by the points-shop list's method.
    static constexpr std::string_view KEY_POINTSMALL_INFO = "KEY_POINTSMALL_INFO";
    // Filled with pay mode x 100 + goods type.
    static constexpr std::string_view KEY_MALL_GOOD = "KEY_MALL_GOOD_%s";
    static constexpr std::string_view KEY_MALL_VERSION = "KEY_MALL_VERSION_%s";
    // Filled with the game id: taps on that game's lobby tile.
    static constexpr std::string_view KEY_MY_GAME_ITEM = "KEY_MY_GAME_ITEM_%s";
    static constexpr std::string_view OVO_NAME = "OVO_NAME";
    static constexpr std::string_view OVO_PHONE = "OVO_PHONE";
    static constexpr std::string_view CODEPAY_NAME = "CODEPAY_NAME";
    static constexpr std::string_view CODEPAY_BANKNAME = "CODEPAY_BANKNAME";
    // A store purchase still waiting for the server's check, with its signature and product.
    static constexpr std::string_view KEY_PURCHAS = "KEY_PURCHAS";
    static constexpr std::string_view KEY_SIGNATURE = "KEY_SIGNATURE";
    static constexpr std::string_view KEY_SKU = "KEY_SKU";
    // Store purchases still waiting for the server's check that a newer purchase has taken the
    // three keys above from: a JSON record by the MD5 of each purchase record.
    static constexpr std::string_view KEY_PURCHAS_PENDING = "KEY_PURCHAS_PENDING";
    // Names with nothing stored under them.
    static constexpr std::string_view KEY_UNZIP = "KEY_UNZIP";
    static constexpr std::string_view KEY_REMARK_MONEY = "KEY_REMARK_MONEY";
    static constexpr std::string_view KEY_POINTSMALL_VERSION = "KEY_POINTSMALL_VERSION";
    static constexpr std::string_view KEY_GOLD_RANK = "KEY_GOLD_RANK";
    static constexpr std::string_view KEY_MALL_GOLD = "KEY_MALL_GOLD";

    // The experience needed for levels 2 to 60, ascending.
    static constexpr std::array<long long, 60> exp = {
        10,     20,     40,     70,     120,    195,    295,    445,    600,    800,    1050,   1350,
        1700,   2100,   2550,   3050,   3600,   4200,   4850,   5650,   6600,   7800,   9300,   11100,
        13300,  15800,  18600,  21800,  25400,  29400,  33900,  38900,  44400,  50500,  57200,  64600,
        72800,  81800,  91600,  102200, 113800, 126400, 140000, 155000, 171500, 189500, 209000, 230000,
        253000, 278000, 305000, 335000, 368000, 404000, 444000, 488000, 536000, 588000, 645000, 720000};

    // ---- fixed values ----
    int GID = 700;  // the login scene sets the platform's id
    int SERVER_PLATFORM = 2;
    int PAY_CHECKOUT = 2;
    int UPLOAD_TYPE_USERINFO = 1;
    int UPLOAD_TYPE_FEEDBACK = 2;
    int DIRECTION_LEFT = 1;
    int DIRECTION_RIGHT = 2;
    int DIRECTION_TOP_RIGHT = 3;
    int DIRECTION_TOP_LEFT = 4;
    // Values of LOGIN_TYPE and the server's login kinds; other numbers under LANG_ID.
    int GUEST_LOGIN = 2;
    int FACEBOOK_LOGIN = 1;
    int GUEST_LID = 2;
    int FB_LID = 1;
    int SeatIndex = 0;
    int friendDisplay = 2;
    int NAME_SPLIT_LENGTH_IN_USERINFO = 16;
    int NAME_SPLIT_LENGTH_IN_FRIEND = 12;
    int NAME_SPLIT_LENGTH_IN_HALL = 13;
    int NAME_SPLIT_LENGTH_IN_SETTING = 16;
    int MAX_FRIEND = 150;
    int FRIEND_SEARCH_MID_NUM = 10;
    int FRIEND_MAX_DONATE = 10;
    int recommendFriendNum = 0;
    int CARD_LENGTH = 20;
    int gameCoinDisplay = 3;
    int coinDisplay = 3;
    int propDisplay = 3;
    int heartBeatTime = 0;
    bool isShowTurnTable = false;
    bool videoAds = false;
    Json giftConfig = Json::object();

    // ---- device facts (start-up and the login scene) ----
    // The device id the login sends; none: the device's own.
    std::optional<std::string> imei;
    std::string osv;
    std::string net;
    std::string mac;
    std::string model = "unknown";
    std::string version = "1.0.2";
    std::string appid = "0";
    std::string timeZone = "+0";

    // ---- gateway reply ----
    std::optional<std::string> HOST_URL;
    std::optional<std::string> hotfix;
    std::string noLoginApi;
    std::string feedbackUrl;
    std::string fansURL;
    // The store update last offered, for the settings to offer again: force 1 when it must be taken.
    Json updatePack = {{"force", 0}, {"content", ""}, {"url", ""}, {"isShowUpdate", false}};

    // ---- game-server address ----
    std::optional<std::string> IP;
    std::optional<std::string> PORT;
    int ipindex = 1;

    // ---- login ----
    int LOGIN_TYPE = 0;
    bool NEED_AUTO_LOGIN = true;
    std::string SERVER_CHANNEL = "10000";
    Json signData;
    bool isShowNotice = true;
    bool isLuckyNumber = false;

    // ---- switches of "Config-switchs" ----
    bool isShowNew = false;
    bool isShowGradeWin = false;
    bool isPointShop = false;
    bool isAgency = false;
    bool transferBank = false;
    bool isFirstPay = false;
    bool isActivity = false;
    bool transferGold = false;
    bool isChipTree = false;
    bool isAlms = false;
    int activityPoint = 0;
    // As the server sent it: only the number 1 opens the lobby's gold-game tile (a text "1" does not).
    Json isGoldShow = 0;
    bool isGetConfig = false;

    // ---- configuration of "Config-load" ----
    double SERVICE_FEE_PERCENT = 0;  // a fraction of the amount
    double SERVICE_FEE_PERCENT_GOLD = 0;
    long long PRO_FEE = 40;
    long long GOLD_PRO_FEE = 0;  // hundredths
    std::string phone;
    std::string fbIndex;
    double firstPayPercent = 0;
    int acceptMoney = 0;
    int noticePoint = 0;
    int faqPoint = 0;
    bool isnew = false;
    int SHOP = 0;
    int monthCard = 0;
    int gameShareTimes = 0;
    Json loginPop = Json::array();  // {name, param} records
    std::vector<std::string> hasShowPop;
    double discount = 0;
    std::string pointsMallVersion = "0";
    Json broadcastConfig = Json::object();  // broadcast key to its "%s" template

    // ---- lobby and table during a login ----
    bool IS_NEED_CONNECT_SERVER = true;
    bool IS_REFRESH_USERINFO = false;
    bool isSendPush = false;
    bool isNeedRequestSignData = false;
    bool isActivityShow = false;
    int lastGameId = 0;
    bool isQuickStart = true;
    bool hasEnterRoom = false;
    long long preToRoom = 0;
    long long exitRoom = 0;
    int level = 0;
    bool iswatch = false;
    std::string FISTPAY_GOOD_ID;
};

// A player's level (1 to 60) and the progress within it (0 to 1), from the experience table.
struct ExpLevel {
    int level = 1;
    double progress = 0;
};
ExpLevel expLevelOf(long long experience);

}  // namespace rdv
