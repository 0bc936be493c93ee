/*
 * Finds the outcome of a failed reply in one table of command and code, and carries it out.
 * Handlers go through showIfFailed, which leaves a successful reply alone and otherwise passes the
 * result of failureOf on to show.
 */
#include "app/module/redorevroom/RoomResultCodes.h"

#include <optional>
#include <string>

#include "app/popup/PopupKit.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

using P = SocketProtocol;
using Kind = RoomResultCodes::Outcome::Kind;

struct Row {
    int cmd;
    std::optional<int> ret;  // none: every other code of the reply
    RoomResultCodes::Outcome outcome;
};

// An Outcome only views its text, so a key given here must outlive the table, as a string literal
// does.
constexpr RoomResultCodes::Outcome tip(std::string_view key) { return {Kind::TIP, "REDOREV", key}; }
constexpr RoomResultCodes::Outcome DIALOG{Kind::NO_MONEY_DIALOG};
constexpr RoomResultCodes::Outcome NOTHING{};

// A reply missing here (the leave reply, the dealer tip) does nothing on any failing code.
const Row ROWS[] = {
    {P::SVR_REDOREV_LOGIN_ROOM, 3, tip("LOGIN_ERROR")},
    {P::SVR_REDOREV_LOGIN_ROOM, 4, tip("TABLE_NOT_EXIST")},
    {P::SVR_REDOREV_LOGIN_ROOM, 6, tip("TABLE_FULL")},
    {P::SVR_REDOREV_LOGIN_ROOM, 14, tip("LESS_MONEY")},
    {P::SVR_REDOREV_LOGIN_ROOM, 15, tip("TOO_MUCH_MONEY")},
    {P::SVR_REDOREV_LOGIN_ROOM, std::nullopt, {Kind::TIP, "", "unknown error"}},
    {P::SVR_REDOREV_REQUEST_SEAT, 4, tip("TABLE_NOT_EXIST")},
    {P::SVR_REDOREV_REQUEST_SEAT, 14, DIALOG},
    {P::SVR_REDOREV_REQUEST_SEAT, 15, tip("TOO_MUCH_MONEY")},
    {P::SVR_REDOREV_CHG_TABLE, 3, DIALOG},
    {P::SVR_REDOREV_CHG_TABLE, std::nullopt, tip("CHANGE_TABLE_FAIL")},
    {P::SVR_REDOREV_ACTION, 14, DIALOG},
    {P::SVR_REDOREV_VS_USER, 3, DIALOG},
    {P::SVR_SEND_PRO, 1, {Kind::TIP, "MALL", "SURPLUS_NOT_ENOUGH"}},
};

}  // namespace

// The first matching row wins, so a command's row without a code must stand after its rows with
// one. A table login with ret 4 gives TABLE_NOT_EXIST and with ret 9 the unknown error; a seat
// request with ret 9 matches no row and shows nothing.
RoomResultCodes::Outcome RoomResultCodes::failureOf(int cmd, int ret) {
    for (const Row& row : ROWS)
        if (row.cmd == cmd && (!row.ret || *row.ret == ret)) return row.outcome;
    return NOTHING;
}

void RoomResultCodes::show(const RoomContext& ctx, const Outcome& outcome) {
    switch (outcome.kind) {
    case Kind::NOTHING:
        break;
    case Kind::TIP:
        ctx.outlet.showTip(outcome.section.empty() ? std::string(outcome.key)
                                                   : PopupKit::text(outcome.section, outcome.key));
        break;
    case Kind::NO_MONEY_DIALOG:
        ctx.outlet.showNoMoneyDialog();
        break;
    }
}

bool RoomResultCodes::showIfFailed(const RoomContext& ctx, int cmd, const Json& reply) {
    if (retOk(reply)) return false;
    // A failed reply that has no ret is looked up as -1, which only a row without a code matches.
    show(ctx, failureOf(cmd, field<int>(reply, "ret", -1)));
    return true;
}

}  // namespace rdv
