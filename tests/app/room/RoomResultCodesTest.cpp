/*
 * Checks what the room does when the server answers a request with a failing code. The first test
 * asks RoomResultCodes::failureOf directly, command by command, for a tip, a dialog or nothing.
 * The others send whole replies through a RoomFixture and look at the visible outcome: the current
 * tip, the open popups, the change-of-table mask, the table id and the scene. Tips are compared
 * with the language text of the same group and key that the first test expects.
 */
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/module/redorevroom/RoomResultCodes.h"
#include "app/manager/PopupManager.h"
#include "app/popup/RoomListNoMoneyPopup.h"
#include "support/LogCapture.h"
#include "app/manager/TopTipManager.h"

using namespace rdv;
using roomtest::ME;
using roomtest::packet;
using roomtest::RoomFixture;
using Outcome = RoomResultCodes::Outcome;
using Kind = Outcome::Kind;
using P = SocketProtocol;

namespace {

// Covers the common case of a text in the REDOREV group; outcomes from another group are written
// out in full in the table. The callers pass string literals, so the view stays valid for the
// whole run.
Outcome tip(std::string_view key) { return {Kind::TIP, "REDOREV", key}; }
const Outcome DIALOG{Kind::NO_MONEY_DIALOG};
// A default-built Outcome stands for a code that is passed over in silence.
const Outcome NOTHING{};

// Returns an empty string when no tip is up, so comparing with "" below asserts that the player
// was told nothing.
std::string currentTip() {
    const auto& tip = qz().TopTipManager->current();
    return tip ? tip->text : "";
}

}  // namespace

TEST(RoomResultCodes, EachFailingReplyCodeHasItsTipItsDialogOrNothing) {
    struct Case {
        int cmd, ret;
        Outcome want;
    };
    // A code has meaning only together with its command: 14 is a tip for a table login but the
    // dialog for a seat request or an action. A login code without a text of its own still tips,
    // with an empty group and the literal words "unknown error", whereas unlisted action codes
    // give nothing.
    const Case cases[] = {
        {P::SVR_REDOREV_LOGIN_ROOM, 3, tip("LOGIN_ERROR")},
        {P::SVR_REDOREV_LOGIN_ROOM, 4, tip("TABLE_NOT_EXIST")},
        {P::SVR_REDOREV_LOGIN_ROOM, 6, tip("TABLE_FULL")},
        {P::SVR_REDOREV_LOGIN_ROOM, 14, tip("LESS_MONEY")},
        {P::SVR_REDOREV_LOGIN_ROOM, 15, tip("TOO_MUCH_MONEY")},
        {P::SVR_REDOREV_LOGIN_ROOM, 1, {Kind::TIP, "", "unknown error"}},
        {P::SVR_REDOREV_EXIT_ROOM, 1, NOTHING},
        {P::SVR_REDOREV_REQUEST_SEAT, 4, tip("TABLE_NOT_EXIST")},
        {P::SVR_REDOREV_REQUEST_SEAT, 14, DIALOG},
        {P::SVR_REDOREV_REQUEST_SEAT, 15, tip("TOO_MUCH_MONEY")},
        {P::SVR_REDOREV_REQUEST_SEAT, 6, NOTHING},
        {P::SVR_REDOREV_CHG_TABLE, 3, DIALOG},
        {P::SVR_REDOREV_CHG_TABLE, 4, tip("CHANGE_TABLE_FAIL")},
        {P::SVR_REDOREV_ACTION, 14, DIALOG},
        {P::SVR_REDOREV_ACTION, 5, NOTHING},
        {P::SVR_REDOREV_VS_USER, 3, DIALOG},
        {P::SVR_REDOREV_VS_USER, 1, NOTHING},
        {P::SVR_REDOREV_VS_USER, 2, NOTHING},
        {P::SVR_SEND_PRO, 1, {Kind::TIP, "MALL", "SURPLUS_NOT_ENOUGH"}},
        {P::SVR_SEND_PRO, 2, NOTHING},
        {P::SVR_REWAED_DEALER, 1, NOTHING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cmd) + " ret " + std::to_string(c.ret));
        EXPECT_EQ(RoomResultCodes::failureOf(c.cmd, c.ret), c.want);
    }
}

TEST(RoomResultCodes, AFailedTableLoginTipsAndReturnsToTheLobbyAlsoFromAGoldTable) {
    struct Case {
        int ret;
        std::string tip;
    };
    // An empty tip marks a code without its own text, for which the fallback words are expected.
    const Case cases[] = {{6, "TABLE_FULL"}, {99, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ret);
        RoomFixture f(12000);
        f.room->showChgTableMask();
        f.handle(packet(P::SVR_REDOREV_LOGIN_ROOM, {{"ret", c.ret}}));
        EXPECT_FALSE(f.room->chgTableMask->isVisible());
        EXPECT_EQ(currentTip(), c.tip.empty() ? "unknown error" : poker().LangUtil->getText("REDOREV", c.tip));
        // The return to the lobby is delayed so the tip can be read. The scene is still the room
        // after 1.4 seconds and has changed by 1.6, which brackets the delay.
        f.shell.headless().advance(1.4);
        EXPECT_EQ(app().name, "RedorevRoomScene");
        f.shell.headless().advance(0.2);
        EXPECT_EQ(app().name, "HallScene") << "the lobby, not the gold-room list";
    }
}

TEST(RoomResultCodes, AChangeOfTableKeepsTheNewTableOrTakesTheMaskAway) {
    testsupport::LogCapture log;
    settings::DEBUG = 5;
    RoomFixture f;
    f.room->requestChangeTable();
    f.handle(packet(P::SVR_REDOREV_CHG_TABLE, {{"ret", 0}, {"tid", 77}}));
    EXPECT_EQ(app().tid, 77);
    EXPECT_TRUE(f.room->chgTableMask->isVisible()) << "until the new table's login reply";

    // The mask is still up from the successful reply, so its disappearance can only come from this
    // failure.
    f.handle(packet(P::SVR_REDOREV_CHG_TABLE, {{"ret", 3}}));
    EXPECT_FALSE(f.room->chgTableMask->isVisible());
    ASSERT_FALSE(qz().PopupManager->getPopups().empty()) << "the not-enough-balance dialog";
    EXPECT_NE(std::dynamic_pointer_cast<RoomListNoMoneyPopup>(qz().PopupManager->getPopups().back().popup), nullptr);
    EXPECT_EQ(currentTip(), "");

    // The previous failure took the mask down, so it has to be raised again for the next check to
    // mean anything.
    f.room->showChgTableMask();
    f.handle(packet(P::SVR_REDOREV_CHG_TABLE, {{"ret", 9}}));
    EXPECT_FALSE(f.room->chgTableMask->isVisible());
    EXPECT_EQ(currentTip(), poker().LangUtil->getText("REDOREV", "CHANGE_TABLE_FAIL"));
    // Failed replies leave the table id of the last successful change in place.
    EXPECT_EQ(app().tid, 77);
}

TEST(RoomResultCodes, APropThrowRefusedForALowBalanceTellsThePlayer) {
    RoomFixture f;
    // The silent codes are sent first, because a tip left on screen by code 1 would spoil the
    // check for an empty one.
    f.handle(packet(P::SVR_SEND_PRO, {{"ret", 0}}));
    f.handle(packet(P::SVR_SEND_PRO, {{"ret", 2}}));
    EXPECT_EQ(currentTip(), "");
    f.handle(packet(P::SVR_SEND_PRO, {{"ret", 1}}));
    EXPECT_EQ(currentTip(), poker().LangUtil->getText("MALL", "SURPLUS_NOT_ENOUGH"));
}

TEST(RoomResultCodes, ALowBalanceForAnActionOpensTheTableKindOfTheNotEnoughBalanceDialog) {
    RoomFixture f;
    f.handle(packet(P::SVR_REDOREV_ACTION, {{"ret", 14}}));
    const auto& popups = qz().PopupManager->getPopups();
    // Exactly one popup may open. The assertion also guards the back() call below, which must not
    // run on an empty list.
    ASSERT_EQ(popups.size(), 1u);
    auto dialog = std::dynamic_pointer_cast<RoomListNoMoneyPopup>(popups.back().popup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind(), RoomListNoMoneyPopup::RoomType);
}
