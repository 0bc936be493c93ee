// The room's handlers on the parts they reach, without the app: a table of messages and of what
// the table holds, shows and sends after them. The table starts with another player on seat 0 and
// the player on seat 2, between hands.
#include <gtest/gtest.h>

#include <optional>

#include "TableParts.h"
#include "app/popup/PopupKit.h"
#include "core/net/SocketProtocol.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;
using roomtest::player;
using roomtest::TableParts;
using P = SocketProtocol;

namespace {

constexpr long long OTHER = 501;
constexpr long long NEWCOMER = 503;
// Stands for an empty seat in the seated lists.
constexpr long long NOBODY = -1;
const char* const DIALOG = TableParts::NO_MONEY_DIALOG;
// The bar has slid in by then.
constexpr double SLIDE_IN = 0.7;

// A tip by its text's section and key, read once the parts (and their language table) exist.
std::string tip(const char* section, const char* key) { return std::string("tip ") + section + " " + key; }

// Turns an expected entry into the text the player sees; one without the "tip " prefix, such as
// the dialog's name, passes unchanged. In "tip REDOREV TABLE_FULL" the section starts at 4 and the
// next space is at 11, so the key starts at 12. An empty text fails here, since it could otherwise
// match an empty tip.
std::string textOf(const std::string& expected) {
    if (expected.rfind("tip ", 0) != 0) return expected;
    const auto gap = expected.find(' ', 4);
    const std::string text = PopupKit::text(expected.substr(4, gap - 4), expected.substr(gap + 1));
    EXPECT_FALSE(text.empty()) << expected;
    return text;
}

Json loginReply(Json players, Json extra = Json::object()) {
    Json reply = {{"ret", 0},    {"tid", 8},     {"level", 2001},        {"state", 0},
                  {"smallbet", 100}, {"dSeatId", 0}, {"maxBlindCount", 4}, {"potLimit", 102400}, {"chaalLimit", 12800}};
    reply["players"] = std::move(players);
    // Written last, so a field in extra replaces the default of the same name.
    for (const auto& [key, value] : extra.items()) reply[key] = value;
    return packet(P::SVR_REDOREV_LOGIN_ROOM, reply);
}

// A player of a table login whose profile names the worn gift, so that no seat asks the backend
// for it: these parts have no backend.
Json sitter(long long uid, int seatId) {
    Json p = player(uid, seatId);
    p["userinfo"] = Json{{"gid", 0}}.dump();
    return p;
}

// The defaults of After describe the table right after this login; a change to the seats here must
// be made there too.
Json atTheTable() { return loginReply(Json::array({sitter(OTHER, 0), sitter(ME, 2)})); }

Json gameStart() {
    return packet(P::SVR_REDOREV_GAME_START,
                  {{"dSeatId", 0},
                   {"users", Json::array({{{"uid", OTHER}, {"money", 4900}, {"betNum", 100}},
                                          {{"uid", ME}, {"money", 4900}, {"betNum", 100}}})}});
}

// The blindBet of 100 is the sum that a tapped blind sends back.
Json turnOf(long long uid) {
    return packet(P::SVR_REDOREV_BROADCAST_BET, {{"uid", uid}, {"time", 15}, {"blindBet", 100}, {"vsNum", 0}});
}

// What the table holds, shows and sends after the messages. Every field is checked.
struct After {
    // A row names only what differs from the table after login, so an empty {} means that nothing
    // changed. Designated initializers must follow the order of these fields.
    int ownSeat = 2;
    std::vector<long long> seated = {OTHER, NOBODY, ME, NOBODY, NOBODY};
    bool inHand = false;
    bool barShown = false;
    std::vector<std::string> shown = {};
    std::vector<Json> sent = {};
};

struct Row {
    const char* what;
    std::vector<Json> messages;  // after the table login
    After after;
    // Null means no tap; the row is then checked after the messages alone.
    const char* tap = nullptr;   // then tapped, once the bar has slid in
};

// Each row gets new parts and its own login, so rows do not depend on their order.
void check(const Row& row) {
    SCOPED_TRACE(row.what);
    TableParts t;
    t.handle(atTheTable());
    for (const auto& m : row.messages) t.handle(m);
    if (row.tap) {
        t.advance(SLIDE_IN);
        // A failed tap returns from this function only, so the remaining rows still run.
        ASSERT_TRUE(t.kit.app.tap(row.tap)) << row.tap;
    } else {
        // A bar taken away has slid out; a turn's ring still runs.
        t.advance(RoomManager::SLIDE_OUT_TIME + 0.1);
    }
    EXPECT_EQ(t.model().getMSeatId(), row.after.ownSeat);
    EXPECT_EQ(t.seated(), row.after.seated);
    EXPECT_EQ(RedorevConst::isMeInGames, row.after.inHand);
    // One button stands for the whole bar.
    EXPECT_EQ(t.room.operBtn[1]->isVisible(), row.after.barShown);
    std::vector<std::string> shown;
    // Resolved while the parts are alive, since the texts come from their language table.
    for (const auto& s : row.after.shown) shown.push_back(textOf(s));
    // Whole lists are compared, so an extra tip or packet fails a row as surely as a missing one.
    EXPECT_EQ(t.shown, shown);
    EXPECT_EQ(t.sent, row.after.sent);
}

}  // namespace

// A seat id of 8 does not seat its player: the sit-down leaves the table as it was, while the
// login still seats the other player and leaves the own seat at -1. A second login replaces the
// seating of the first, and a refused one (ret 6) empties all five seats.
TEST(RoomHandlers, SeatsFollowTheTableLoginTheSitDownsAndTheStandUps) {
    const Row rows[] = {
        {"the table login alone", {}, {}},
        {"another player sits down", {packet(P::SVR_REDOREV_BROADCAST_DOWN, {{"uid", NEWCOMER}, {"seatId", 3}, {"money", 900}})},
         {.seated = {OTHER, NOBODY, ME, NEWCOMER, NOBODY}}},
        {"a sit-down outside the table is refused",
         {packet(P::SVR_REDOREV_BROADCAST_DOWN, {{"uid", NEWCOMER}, {"seatId", 8}, {"money", 900}})}, {}},
        {"another player leaves the room", {packet(P::SVR_REDOREV_BROADCAST_LEAVE, {{"uid", OTHER}})},
         {.seated = {NOBODY, NOBODY, ME, NOBODY, NOBODY}}},
        {"the server stands the player up", {packet(P::SVR_REDOREV_STAND_UP, {{"uid", ME}, {"seatId", 2}})},
         {.ownSeat = -1, .seated = {OTHER, NOBODY, NOBODY, NOBODY, NOBODY}}},
        {"a table login with the player's seat outside the table",
         {loginReply(Json::array({sitter(OTHER, 0), sitter(ME, 8)}))},
         {.ownSeat = -1, .seated = {OTHER, NOBODY, NOBODY, NOBODY, NOBODY}}},
        {"a table login refused: the table is full", {packet(P::SVR_REDOREV_LOGIN_ROOM, {{"ret", 6}})},
         {.ownSeat = -1, .seated = {NOBODY, NOBODY, NOBODY, NOBODY, NOBODY}, .shown = {tip("REDOREV", "TABLE_FULL")}}},
    };
    for (const Row& row : rows) check(row);
}

// The same code means different things by message: a low balance is 14 for a sit-down or a bet,
// but 3 for a change of table or a side show. A sit-down refused with 9 shows nothing. None of
// these replies changes the seats, the hand or the bar.
TEST(RoomHandlers, ARefusedRequestShowsTheTipOrTheDialogOfItsCode) {
    const Row rows[] = {
        {"a sit-down refused for a low balance", {packet(P::SVR_REDOREV_REQUEST_SEAT, {{"ret", 14}})}, {.shown = {DIALOG}}},
        {"a sit-down at a table that is gone", {packet(P::SVR_REDOREV_REQUEST_SEAT, {{"ret", 4}})},
         {.shown = {tip("REDOREV", "TABLE_NOT_EXIST")}}},
        {"a sit-down refused for another reason", {packet(P::SVR_REDOREV_REQUEST_SEAT, {{"ret", 9}})}, {}},
        {"a bet refused for a low balance", {packet(P::SVR_REDOREV_ACTION, {{"ret", 14}})}, {.shown = {DIALOG}}},
        {"a change of table refused for a low balance", {packet(P::SVR_REDOREV_CHG_TABLE, {{"ret", 3}})},
         {.shown = {DIALOG}}},
        {"a change of table refused otherwise", {packet(P::SVR_REDOREV_CHG_TABLE, {{"ret", 5}})},
         {.shown = {tip("REDOREV", "CHANGE_TABLE_FAIL")}}},
        {"a side show refused for a low balance", {packet(P::SVR_REDOREV_VS_USER, {{"ret", 3}})}, {.shown = {DIALOG}}},
        {"a prop the balance does not cover", {packet(P::SVR_SEND_PRO, {{"ret", 1}})},
         {.shown = {tip("MALL", "SURPLUS_NOT_ENOUGH")}}},
        {"the server going down", {packet(P::SVR_STOP, {{"ret", 0}})}, {.shown = {tip("COMMON", "SERVER_STOP")}}},
    };
    for (const Row& row : rows) check(row);
}

// A tap sends one packet and leaves the bar up; it is the server's reply to the fold that takes
// the bar away and ends the player's part in the hand. The countdown also removes the bar, but the
// player still counts as in the hand. A fold carries money 0, a blind the 100 of the turn message.
TEST(RoomHandlers, TheHandAndThePlayersTurnBringTheBarAndItsTapsSendTheChoice) {
    const Row rows[] = {
        {"the hand starts", {gameStart()}, {.inHand = true}},
        {"another player's turn", {gameStart(), turnOf(OTHER)}, {.inHand = true}},
        {"the player's turn", {gameStart(), turnOf(ME)}, {.inHand = true, .barShown = true}},
        {"the player's fold, tapped",
         {gameStart(), turnOf(ME)},
         {.inHand = true, .barShown = true, .sent = {packet(P::CLI_REDOREV_ACTION, {{"uid", ME}, {"ptype", 1}, {"money", 0}})}},
         "operBtn1"},
        {"the player's blind, tapped",
         {gameStart(), turnOf(ME)},
         {.inHand = true, .barShown = true, .sent = {packet(P::CLI_REDOREV_ACTION, {{"uid", ME}, {"ptype", 2}, {"money", 100}})}},
         "operBtn3"},
        {"a look at the cards, tapped",
         {gameStart(), turnOf(ME)},
         {.inHand = true, .barShown = true, .sent = {packet(P::CLI_REDOREV_SEE_CARD, {{"uid", ME}})}},
         "seeCardBtn"},
        {"the reply to the player's fold",
         {gameStart(), turnOf(ME), packet(P::SVR_REDOREV_ACTION, {{"ret", 0}, {"ptype", 1}})},
         {}},
        {"the countdown to the next hand clears the turn",
         {gameStart(), turnOf(ME), packet(P::SVR_REDOREV_COUNTDOWN, {{"leftSec", 5}})},
         {.inHand = true}},
    };
    for (const Row& row : rows) check(row);
}

// No hand is started, so the tip works between hands. Its fee of 100 is the smallbet of the login
// reply.
TEST(RoomHandlers, TheDealersTipIsSentWithTheTablesBoot) {
    TableParts t;
    t.handle(atTheTable());
    ASSERT_TRUE(t.kit.app.tap("heart"));
    EXPECT_EQ(t.sent, std::vector<Json>{packet(P::CLI_REWAED_DEALER, {{"uid", ME}, {"fee", 100}})});
    EXPECT_TRUE(t.shown.empty());
}
