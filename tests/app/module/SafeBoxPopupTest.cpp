// The safe box against the peer: what a confirm sends for what was typed, a move's reply on the
// record, the four amounts and the boxes, the refusals, the fee note and the tab shown first.
#include <gtest/gtest.h>

#include "app/module/MoneyFixture.h"
#include "app/module/store/SafeBoxPopup.h"

using namespace rdv;
using moneytest::MoneyFixture;
using testpeer::HttpPeer;

namespace {

// Starts both sides of the wire from the same balances, 20,000 in the wallet and 5,000 in the box:
// once on the player's record, which the popup shows, and once in the peer's `money` double, which
// answers the moves. The sums in the tests rest on these figures, so a change here has to be
// carried through to each expected balance below.
class SafeBox : public MoneyFixture {
protected:
    SafeBox() {
        player().setMoney(20000);
        player().setSafebox(5000);
        money->money = 20000;
        money->safebox = 5000;
    }
    // Types into the tab's box and confirms.
    void confirm(SafeBoxPopup& popup, int tag, const std::string& typed) {
        // Returns after settle(), so the caller can check tips, labels and requests at once. A
        // test that needs something to happen between the tap and its reply has to call onConfirm
        // itself.
        popup.gotoTab(tag);
        popup.inputBox(tag)->setText(typed);
        popup.onConfirm(tag);
        EXPECT_TRUE(settle());
    }
    // Holds the params of the moves received so far in the test, oldest first; the list grows with
    // each confirm that sends, so callers compare sizes or look at the last one.
    std::vector<Json> moves() const { return params("User-safebox"); }
};

}  // namespace

TEST_F(SafeBox, OnlyAWholeAmountOfDigitsIsSentAndWithTheTabsSign) {
    auto popup = open<SafeBoxPopup>();
    const std::string invalid = text("SAFEBOX", "PLS_INPUT_NUM");
    struct Case {
        int tag;
        std::string typed;
        std::optional<long long> sent;  // none: nothing is sent and the tip asks for a number
    };
    // The last two saves of digits sit on either side of the signed 64-bit limit:
    // 9223372036854775807 is sent, one more is refused as no number. Spaces around the digits are
    // cut off, while a sign, a decimal point or an exponent makes the whole text invalid.
    const Case cases[] = {
        {SafeBoxPopup::TAG_OUT, "", std::nullopt},
        {SafeBoxPopup::TAG_OUT, "    ", std::nullopt},
        {SafeBoxPopup::TAG_OUT, "0", std::nullopt},
        {SafeBoxPopup::TAG_OUT, "-5", std::nullopt},
        {SafeBoxPopup::TAG_SAVE, "2.5", std::nullopt},
        {SafeBoxPopup::TAG_SAVE, "1e3", std::nullopt},
        {SafeBoxPopup::TAG_SAVE, "+5", std::nullopt},
        {SafeBoxPopup::TAG_SAVE, "chips", std::nullopt},
        {SafeBoxPopup::TAG_SAVE, "9223372036854775808", std::nullopt},
        {SafeBoxPopup::TAG_OUT, "  250  ", -250},
        {SafeBoxPopup::TAG_SAVE, "  250  ", 250},
        {SafeBoxPopup::TAG_SAVE, "9223372036854775807", 9223372036854775807LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\" on tab " + std::to_string(c.tag));
        // Tips pile up from case to case and are compared as a whole list, so each case starts
        // from an empty one.
        clearTips();
        const size_t before = moves().size();
        confirm(*popup, c.tag, c.typed);
        if (!c.sent) {
            EXPECT_EQ(moves().size(), before);
            EXPECT_EQ(tips(), std::vector<std::string>{invalid});
            continue;
        }
        ASSERT_EQ(moves().size(), before + 1);
        // The direction lies in the sign of `num` alone: 250 typed on the take-out tab goes out as
        // -250, on the save tab as 250, and `type` is 1 for both.
        EXPECT_EQ(moves().back(), (Json{{"num", *c.sent}, {"type", 1}}));
        // Rules out just the number tip, because the outcome differs by case: the largest amount
        // passes the input check but is far above what the wallet holds.
        EXPECT_NE(tips(), std::vector<std::string>{invalid});
    }
    EXPECT_EQ(SafeBoxPopup::signedAmount("12", SafeBoxPopup::TAG_OUT), -12);
}

TEST_F(SafeBox, ASaveMovesTheChipsOnTheRecordAndOnBothTabsAndEmptiesTheBoxes) {
    // Created before the popup so that it is already counting when the save's reply updates the
    // record.
    hallttest::EventCounter events{EVENT_NAMES.EVT_USERINFO_UPDATE};
    auto popup = open<SafeBoxPopup>();
    EXPECT_EQ(popup->currentTab(), SafeBoxPopup::TAG_OUT) << "take out is shown first";
    EXPECT_EQ(popup->walletLabel(SafeBoxPopup::TAG_OUT)->getString(), "20,000");
    EXPECT_EQ(popup->safeboxLabel(SafeBoxPopup::TAG_SAVE)->getString(), "5,000");
    // Left on the tab that is not confirmed, so the loop below proves that a success empties both
    // boxes and not just the one used.
    popup->inputBox(SafeBoxPopup::TAG_OUT)->setText("77");

    // 20,000 - 12,500 leaves 7,500 in the wallet, and 5,000 + 12,500 makes 17,500 in the box. Both
    // tabs have their own pair of labels, so all four are checked.
    confirm(*popup, SafeBoxPopup::TAG_SAVE, "12500");
    EXPECT_EQ(player().getMoney(), 7500);
    EXPECT_EQ(player().getSafebox(), 17500);
    for (int tag : {SafeBoxPopup::TAG_OUT, SafeBoxPopup::TAG_SAVE}) {
        EXPECT_EQ(popup->walletLabel(tag)->getString(), "7,500");
        EXPECT_EQ(popup->safeboxLabel(tag)->getString(), "17,500");
        EXPECT_EQ(popup->inputBox(tag)->getText(), "");
    }
    EXPECT_EQ(events.count(std::string(EVENT_NAMES.EVT_USERINFO_UPDATE)), 1u);
    EXPECT_EQ(tips(), std::vector<std::string>{text("SAFEBOX", "SUCCESS_TIPS")});

    // Taking out the exact content of the box.
    clearTips();
    // The upper edge of a take-out: 17,500 of 17,500 is allowed and leaves 0, and the wallet goes
    // from 7,500 to 25,000. The success tip differs from the one for a save.
    confirm(*popup, SafeBoxPopup::TAG_OUT, "17500");
    EXPECT_EQ(player().getMoney(), 25000);
    EXPECT_EQ(player().getSafebox(), 0);
    EXPECT_EQ(tips(), std::vector<std::string>{text("SAFEBOX", "SUCCESS_GET")});
}

TEST_F(SafeBox, ARefusalLeavesTheBalancesTheLabelsAndWhatWasTyped) {
    auto popup = open<SafeBoxPopup>();
    struct Case {
        const char* name;
        std::optional<HttpPeer::Reply> reply;  // none: the peer's own (more than the wallet holds: ret 2)
        std::string tip;
    };
    // The case without a reply of its own has to stay first: setReply is not undone inside the
    // loop, so after the second case the peer no longer answers by its own rule.
    const Case cases[] = {
        {"above the balance", std::nullopt, text("MALL", "GOLD_NOT_ENOUCH")},
        {"the server's message", HttpPeer::Reply::json({{"ret", 5}, {"info", {{"msg", "Safe box locked"}}}}),
         "Safe box locked"},
        {"no message", HttpPeer::Reply::json({{"ret", 5}}), text("SAFEBOX", "OPERATION_FAIL")},
        {"not JSON",
         [] {
             HttpPeer::Reply r;
             r.body = "<html>busy</html>";
             return r;
         }(),
         text("SAFEBOX", "OPERATION_FAIL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) peer.setReply("User-safebox", *c.reply);
        clearTips();
        // One chip more than the wallet's 20,000, so the peer itself refuses the first case. The
        // popup still sends it, which shows that the balance is checked by the peer's reply and
        // not before sending.
        confirm(*popup, SafeBoxPopup::TAG_SAVE, "20001");
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        EXPECT_EQ(player().getMoney(), 20000);
        EXPECT_EQ(player().getSafebox(), 5000);
        EXPECT_EQ(popup->walletLabel(SafeBoxPopup::TAG_SAVE)->getString(), "20,000");
        // The typed amount stays after a refusal, unlike after a success, so the player can
        // correct it.
        EXPECT_EQ(popup->inputBox(SafeBoxPopup::TAG_SAVE)->getText(), "20001");
        EXPECT_FALSE(spinnerShown());
    }
}

TEST_F(SafeBox, TheFeeNoteComesOnceAndOpeningAgainShowsTakeOutFirst) {
    auto popup = open<SafeBoxPopup>();
    EXPECT_EQ(popup->feeNote()->getString(), testpeer::MoneyCommands::FEE_NOTE);
    EXPECT_EQ(peer.receivedCommand("Rule-savebox").size(), 1u);
    EXPECT_EQ(params("Rule-savebox").back(), (Json{{"type", 1}}));
    // A second ask while the first is under way sends nothing.
    popup->reqSafeBoxInfo(nullptr);
    popup->reqSafeBoxInfo(nullptr);
    EXPECT_TRUE(settle());
    EXPECT_EQ(peer.receivedCommand("Rule-savebox").size(), 2u);

    popup->gotoTab(SafeBoxPopup::TAG_SAVE);
    // No tab has the tag 7; the call is ignored and the save tab stays chosen.
    popup->gotoTab(7);
    EXPECT_EQ(popup->currentTab(), SafeBoxPopup::TAG_SAVE);
    EXPECT_FALSE(popup->tabBtn(SafeBoxPopup::TAG_SAVE)->isEnabled()) << "the chosen tab's button is disabled";
    popup->hide();
    headless().advance(0.4);
    // Set while the popup is hidden, so the request of the next show gets an empty list and the
    // note from the first opening has to disappear.
    peer.setReply("Rule-savebox", HttpPeer::Reply::json({{"ret", 0}, {"info", Json::array()}}));
    popup->show();
    headless().advance(0.35);
    EXPECT_TRUE(settle());
    EXPECT_EQ(popup->currentTab(), SafeBoxPopup::TAG_OUT);
    EXPECT_EQ(popup->feeNote()->getString(), "") << "an empty list leaves the note empty";
}

TEST_F(SafeBox, AMoveWhoseReplyComesAfterTheCloseStillReachesTheRecord) {
    auto popup = open<SafeBoxPopup>();
    peer.setReply("User-safebox", [] {
        // The figures deliberately differ from what a take-out of 1,000 would give (21,000 and
        // 4,000): the record has to take the reply's balances as they are, not work them out from
        // the typed amount.
        HttpPeer::Reply r = HttpPeer::Reply::json({{"ret", 0}, {"info", {{"gold", 19000}, {"safebox", 6000}}}});
        r.delay = std::chrono::milliseconds(200);
        return r;
    }());
    popup->inputBox(SafeBoxPopup::TAG_OUT)->setText("1000");
    // Calls onConfirm directly because confirm() would wait for the reply; here hide() has to come
    // within the 200 ms before it arrives.
    popup->onConfirm(SafeBoxPopup::TAG_OUT);
    popup->hide();
    EXPECT_TRUE(settle());
    EXPECT_EQ(player().getMoney(), 19000);
    EXPECT_EQ(player().getSafebox(), 6000);
}

TEST_F(SafeBox, OpenedFromTheLobbysBarASaveRedrawsTheLobbysChips) {
    auto& bottom = *controller().ctx().bottomManager;
    // Puts the starting 20,000 on the lobby's label by hand, so that the 17,500 at the end can
    // come from nothing but the save.
    bottom.coinLabel()->setString(MoneyUtil::splitMoneyForThree(player().getMoney()));
    ASSERT_TRUE(headless().tap("btnSafeBox"));
    headless().advance(0.35);
    ASSERT_TRUE(settle());
    auto popup = topPopup<SafeBoxPopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(headless().tap("tabBtn2"));
    popup->inputBox(SafeBoxPopup::TAG_SAVE)->setText("2500");
    ASSERT_TRUE(headless().tap("confirmBtn2"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(params("User-safebox").back(), (Json{{"num", 2500}, {"type", 1}}));
    EXPECT_EQ(bottom.coinLabel()->getString(), "17,500");
}

TEST_F(SafeBox, ASuccessLackingABalanceKeepsItAndTheGoldEventShowsTheWithdrawableGold) {
    auto popup = open<SafeBoxPopup>();
    // The reply carries `safebox` but no `gold`. Each balance is taken over on its own: the box
    // becomes 5,100, and the wallet is not reset to 0 or lowered by the typed 100.
    peer.setReply("User-safebox", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"safebox", 5100}}}}));
    confirm(*popup, SafeBoxPopup::TAG_SAVE, "100");
    EXPECT_EQ(player().getMoney(), 20000) << "no `gold`: the wallet as it was";
    EXPECT_EQ(player().getSafebox(), 5100);

    // The event's amount is in hundredths, so 123456 is shown as 1,234.56. It redraws the wallet
    // labels of both tabs and leaves the box label at 5,100.
    PushCenter::pushEvent(SafeBoxPopup::UPDATE_GOLD, Json{{"isGiveGold", 123456}});
    EXPECT_EQ(popup->walletLabel(SafeBoxPopup::TAG_OUT)->getString(), "1,234.56");
    EXPECT_EQ(popup->walletLabel(SafeBoxPopup::TAG_SAVE)->getString(), "1,234.56");
    EXPECT_EQ(popup->safeboxLabel(SafeBoxPopup::TAG_SAVE)->getString(), "5,100");
}
