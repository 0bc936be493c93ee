// The player's rewards in the lobby against the local peer: the reward reply each claimer reads,
// the reward panel's follow-ups (a game entered, the phone card and the delivery address
// exchanged), mail in pages with its claims, pin codes and the message dot, the notices, the
// six-day sign-in, and the goods exchange's replies.
#include <gtest/gtest.h>

#include <atomic>

#include "app/module/activity/PointshopExchange.h"
#include "app/module/hall/BottomManager.h"
#include "app/popup/AddressPopup.h"
#include "app/popup/ConfirmPhoneCardPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/popup/MessagePopup.h"
#include "app/popup/RewardReply.h"
#include "app/popup/SignPopup.h"
#include "app/hall/LobbyFixture.h"
#include "testpeer/http/RewardCommands.h"
#include "app/manager/TopTipManager.h"
#include "app/anim/AnimManager.h"
#include "app/common/GameState.h"

using namespace rdv;
using namespace hallttest;
using testpeer::HttpPeer;
using testpeer::RewardCommands;

namespace {

// Drives the lobby's reward screens from the tap to the changed balance, with a local HTTP peer
// and game server in place of the backend. The peer's reward commands share one state with the
// test, so a test prepares replies by editing mails, balances, addresses or return codes there. A
// typical run opens a popup, taps a button, waits for the reply with settle() and then compares
// the player's balances, the popup on top, the tips and the parameters that were sent. Pure
// helpers, such as the address trimming and the failure tips, are called directly.
class Rewards : public LobbyFixture {
protected:
    Rewards() {
        mailbox = RewardCommands::install(peer);
        // Must come before the lobby is entered, because the lobby connects to the game server by
        // this address. The tests that wait for loggedIn() rely on it.
        player().setHallIP(hallAddress());
        enterLobby();
        EXPECT_TRUE(settle());
    }
    void shown() { headless().advance(0.35); }
    std::string topName() {
        auto top = topPopup<Panel>();
        return top ? top->getName() : "";
    }
    std::string tip() const {
        const auto& tips = *qz().TopTipManager;
        return tips.current() ? tips.current()->text : "";
    }
    // The tip on screen first, then the waiting ones in their order.
    std::vector<std::string> tips() const {
        std::vector<std::string> out;
        const auto& t = *qz().TopTipManager;
        if (t.current()) out.push_back(t.current()->text);
        for (const auto& q : t.getQueue()) out.push_back(q.text);
        return out;
    }
    // Looks through the queue too, so a check doesn't fail just because an earlier tip is still on
    // screen.
    bool tipped(const std::string& text) const {
        auto all = tips();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Waits for the animation and then for the requests made on opening, so the caller finds the
    // first page already loaded.
    std::shared_ptr<MessagePopup> openMail() {
        auto popup = std::make_shared<MessagePopup>();
        popup->show();
        shown();
        EXPECT_TRUE(settle());
        return popup;
    }
    // The ids in the order the box holds its mails, which lets a test check sorting as well as
    // content.
    std::vector<std::string> mailIds(const MessagePopup& popup) {
        std::vector<std::string> ids;
        for (const auto& m : popup.box().mails) ids.push_back(field<std::string>(m, "id"));
        return ids;
    }
    bool dotShown() { return hall().ctx().bottomManager->messageNew()->isVisible(); }

    // Shared with the peer's command handlers: a change made here shows in the replies that
    // follow.
    std::shared_ptr<RewardCommands::State> mailbox;
};

// num is the count of days already signed, so 4 makes the fifth day today. Day 2 is given 0 chips
// on purpose, for the check that such a day shows no text; the others hold day * 1000.
Json signData(int num) {
    Json config = Json::array();
    for (int day = 1; day <= 6; ++day) config.push_back({{"money", day == 2 ? 0 : day * 1000}});
    return {{"reward_info", {{"num", num}}}, {"config", config}};
}

}  // namespace

TEST_F(Rewards, EachClaimerReadsItsRewardReply) {
    struct Balances {
        // Kept in one struct so that a single comparison covers all three balances, including
        // those a reply must leave alone.
        long long money, points, gold;
        bool operator==(const Balances&) const = default;
    };
    struct Case {
        const char* what;
        bool sign;
        Json info;
        Balances after;
        // In order: chips, points, gold and the VIP chips of the sign-in.
        RewardReply::Amounts amounts;
    };
    const Balances before{20000, 40, 900};
    // A claim takes a new balance only if its add is above 0 and the balance is there. In the
    // second case money 1 comes with addMoney 0, so the chips stay at 20000, while point 45 with
    // addPoint 5 sets 45, and gold 7 without an add leaves 900. The sign-in spells its chip field
    // add_money and sets the chips whenever money is present. An add without its balance is still
    // returned as an amount, as with "300".
    const Case cases[] = {
        {"a claim of all three", false,
         {{"money", 25000}, {"addMoney", 5000}, {"point", 45}, {"addPoint", 5}, {"gold", 1900}, {"addGold", 1000}},
         {25000, 45, 1900}, {5000, 5, 1000, 0}},
        {"a claim sets only what it adds", false, {{"money", 1}, {"addMoney", 0}, {"point", 45}, {"addPoint", 5}, {"gold", 7}},
         {20000, 45, 900}, {0, 5, 0, 0}},
        {"a claim with all adds 0", false, Json::object(), before, {}},
        {"a claim whose add lacks its balance leaves it", false, {{"addMoney", "300"}}, before, {300, 0, 0, 0}},
        {"the sign-in sets the chips and its own fields", true,
         {{"money", 23000}, {"add_money", 3000}, {"point", 0}, {"addPoint", 0}, {"addVipMoney", 700}, {"num", 5}},
         {23000, 40, 900}, {3000, 0, 0, 700}},
        {"the sign-in sets points only above 0", true, {{"money", 21000}, {"point", 60}, {"addPoint", 20}},
         {21000, 60, 900}, {0, 20, 0, 0}},
        {"a sign-in reply without chips leaves them", true, {{"add_money", 500}}, before, {500, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same balances, whatever the case before it set.
        player().setMoney(before.money);
        player().setPoints(before.points);
        player().setGold(before.gold);
        // Made after the setters above, so that only events from applying the reply are counted.
        EventCounter events{EVENT_NAMES.EVT_USERINFO_UPDATE};
        const auto amounts = c.sign ? RewardReply::applySign(c.info) : RewardReply::applyClaim(c.info);
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ((Balances{player().getMoney(), player().getPoints(), player().getGold()}), c.after);
        // One update event goes out even for a reply that changes no balance, such as the empty
        // object.
        EXPECT_EQ(events.count("EVT_USERINFO_UPDATE"), 1u);
    }
}

TEST_F(Rewards, PlayNowEntersTheGameOfTheFollowUp) {
    ASSERT_TRUE(loggedIn());
    // Lets the lobby's own configuration arrive first. It fills the same room list key, so a late
    // reply could overwrite the list stored below.
    ASSERT_TRUE(settle());
    // The rows are plain arrays and map gives the 1-based position of each field. For game 2000,
    // level is position 1, so 2001, least_take is 1000, open is 1 and baseChip is 100.
    Json info = {{"list",
                  {{"2000", Json::array({{2001, 1000, {0, -1}, 1, 100}})},
                   {"12000", Json::array({{12001, 50, {0, -1}, 1, 10}})}}},
                 {"map", {{"level", 1}, {"least_take", 2}, {"quick_range", 3}, {"open", 4}, {"baseChip", 5}}}};
    qz().GameState->putString(Const::KEY_ROOM_LIST_INFO, json::encode(info));
    player().setGold(100000);
    EventCounter events{EVENT_NAMES.EVT_ENTER_ROOM};
    for (int game : {2000, 12000}) {
        SCOPED_TRACE(game);
        // The second round finds the first round's request still in the list, so it waits for
        // growth and not for a first entry.
        const size_t asked = requests(P::CLI_GET_TABLEID).size();
        int closed = 0;
        // Only points are given as an amount; the last argument is the follow-up that turns the
        // panel's button into "Play now".
        qz().AnimManager->playMoneyAnimation(nullptr, 30, nullptr, [&] { ++closed; }, Json{{"to", "room"}, {"gameid", game}});
        headless().runFrames(1);
        EXPECT_EQ(headless().labelText("rewardButton"), "Play now");
        ASSERT_TRUE(headless().tap("rewardButton"));
        headless().advance(0.3);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(shell.bridge().umengReports.back(), "KUmengGetGoldToRoom");
        EXPECT_EQ(events.seen["EVT_ENTER_ROOM"].back(), (Json{{"roomId", game}}));
        ASSERT_TRUE(waitUntil([&] { return requests(P::CLI_GET_TABLEID).size() > asked; }));
        // For game 2000 that is 2001 and for 12000 it is 12001, the level of each game's only row
        // in the stored list.
        EXPECT_EQ(requests(P::CLI_GET_TABLEID).back()["level"], game + 1) << "its first level";
        EXPECT_EQ(requests(P::CLI_GET_TABLEID).back()["gameId"], game);
    }
    // A target without a number enters nothing.
    const size_t pushed = events.count("EVT_ENTER_ROOM");
    // Called directly, without a panel: "gold" can't be read as a game id, so no event may follow.
    GetRewardPopup::followTarget({{"to", "room"}, {"gameid", "gold"}});
    EXPECT_EQ(events.count("EVT_ENTER_ROOM"), pushed);
}

TEST_F(Rewards, MailComesInPagesOneRequestAtATime) {
    auto popup = openMail();
    EXPECT_EQ(popup->currentTab(), MessagePopup::TAG_MESSAGE);
    EXPECT_EQ(paramOf("Msg-messageByPage"), (Json{{"page", 1}}));
    EXPECT_EQ(mailIds(*popup), (std::vector<std::string>{"501", "502", "503"}));
    ASSERT_TRUE(popup->mailList());
    EXPECT_EQ(popup->mailList()->getItems().size(), 3u);
    EXPECT_FALSE(popup->noMailShown());
    // Two scrolls to the bottom while page 2 runs send one request.
    popup->loadMore();
    // This call comes while the request for page 2 is still open and must be dropped. Otherwise
    // the total below would be 3, or a page would be loaded twice.
    popup->loadMore();
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Msg-messageByPage"), 2u);
    EXPECT_EQ(paramOf("Msg-messageByPage"), (Json{{"page", 2}}));
    popup->loadMore();
    ASSERT_TRUE(settle());
    EXPECT_EQ(paramOf("Msg-messageByPage"), (Json{{"page", 3}}));
    // The three mails of page 1 plus those of pages 2 and 3. The list on screen has to grow with
    // the box, hence the same number on the next line.
    EXPECT_EQ(mailIds(*popup).size(), 7u);
    EXPECT_EQ(popup->mailList()->getItems().size(), 7u);
    popup->loadMore();
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Msg-messageByPage"), 3u) << "page 3 said there is no more";

    // The notices load once; back and forth sends nothing more.
    ASSERT_TRUE(headless().tap("noticeTab"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(paramOf("Msg-notice"), (Json{{"gid", 2004}}));
    ASSERT_TRUE(popup->noticeList());
    EXPECT_EQ(popup->noticeList()->getItems().size(), 2u);
    ASSERT_TRUE(headless().tap("mailTab"));
    // The second visit to the tab must use the notices already held; the two counts below would
    // grow if a tab switch loaded anything again.
    ASSERT_TRUE(headless().tap("noticeTab"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Msg-notice"), 1u);
    EXPECT_EQ(posted("Msg-messageByPage"), 3u);
}

TEST_F(Rewards, AnEmptyBoxShowsItsTextAndAnUnseenNoticeOpensTheNoticeTab) {
    // Emptied before the popup opens, because its first requests go out on opening.
    mailbox->mails.clear();
    mailbox->notices = Json::array();
    // A pending notice is what makes the popup start on the notice tab, and opening it clears the
    // mark.
    constants().noticePoint = 1;
    // With no new mail, the notice alone could light the dot, so the check below shows that seeing
    // the notices puts it out.
    constants().isnew = false;
    EventCounter events{EVENT_NAMES.EVT_NEW};
    auto popup = openMail();
    EXPECT_EQ(popup->currentTab(), MessagePopup::TAG_NOTICE);
    EXPECT_EQ(constants().noticePoint, 0);
    EXPECT_GE(events.count("EVT_NEW"), 1u);
    EXPECT_FALSE(dotShown());
    EXPECT_TRUE(popup->noNoticeShown());
    ASSERT_TRUE(headless().tap("mailTab"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(popup->noMailShown());
    // An empty first page also ends the paging: asking for more sends nothing and the count stays
    // at 1.
    popup->loadMore();
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Msg-messageByPage"), 1u);
}

TEST_F(Rewards, AClaimPaysReSortsTheListAndTheDotFollows) {
    player().setMoney(20000);
    // The peer keeps its own balance and replies with the new total. Both sides start at 20000, so
    // the claim of 5000 has to end at 25000 on both.
    mailbox->money = 20000;
    auto popup = openMail();
    // The flag comes from the mails just loaded, of which 501 and 502 are still to claim.
    EXPECT_TRUE(constants().isnew);
    EXPECT_TRUE(dotShown());
    EventCounter events{EVENT_NAMES.EVT_NEW, EVENT_NAMES.EVT_USERINFO_UPDATE};
    // The first claim button is mail 501's.
    ASSERT_TRUE(headless().tap("claimBtn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(paramOf("Msg-receiveMessage"), (Json{{"id", "501"}}));
    EXPECT_EQ(player().getMoney(), 25000);
    EXPECT_EQ(events.count("EVT_USERINFO_UPDATE"), 1u);
    EXPECT_EQ(topName(), "GetRewardPopup");
    EXPECT_EQ(headless().labelText("moneyAmount"), "+5000");
    EXPECT_EQ(mailIds(*popup), (std::vector<std::string>{"502", "503", "501"})) << "the claimed mail went last";
    // A claimed mail isn't moved by hand: its sort value is lowered by a fixed drop, 1000 less the
    // drop here, and sorting then puts it behind the others.
    EXPECT_EQ(field<long long>(popup->box().mails[2], "sort"), 1000 - MessagePopup::CLAIMED_SORT_DROP);
    EXPECT_TRUE(constants().isnew) << "502 is still to claim";
    EXPECT_TRUE(dotShown());
    // The reward panel lies over the mail and has to be gone before the next claim button can be
    // tapped.
    headless().pressBack();
    headless().advance(0.3);

    // After the sort, 502 leads the list, so the first claim button found by name is now its
    // button.
    ASSERT_TRUE(headless().tap("claimBtn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(paramOf("Msg-receiveMessage"), (Json{{"id", "502"}}));
    EXPECT_FALSE(constants().isnew);
    EXPECT_FALSE(dotShown());
    // A button that was removed and one that was only hidden are both accepted.
    EXPECT_FALSE(headless().find("claimBtn") && headless().find("claimBtn")->isVisible());

    // A new mail pushed by the backend lights the dot again.
    headless().pressBack();
    headless().advance(0.3);
    popup->hide();
    headless().advance(0.3);
    // The push below travels over the game server connection, so the login has to be complete
    // before it is sent.
    ASSERT_TRUE(loggedIn());
    EXPECT_FALSE(dotShown());
    // phpType 3 announces mail, and an empty object as its msg is enough: the dot lights from the
    // push itself, with the popup closed.
    server.send(P::SVR_PHP_MESSAGE, {{"phpType", 3}, {"msg", "{}"}});
    ASSERT_TRUE(waitUntil([&] { return dotShown(); }));
    EXPECT_TRUE(constants().isnew);
}

TEST_F(Rewards, AClaimRefusedChangesNothingAndALateClaimStillPays) {
    auto popup = openMail();
    // Replaces the return code of this one command; clearing rets further down lets claims succeed
    // again.
    mailbox->rets["Msg-receiveMessage"] = 3;
    ASSERT_TRUE(headless().tap("claimBtn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(topName(), "MessagePopup");
    // Status 1 means that the mail can still be claimed, which the second half of the test depends
    // on.
    EXPECT_EQ(field<int>(popup->box().mails[0], "status"), 1);

    // The popup closes while the claim is under way: the reward still comes.
    mailbox->rets.clear();
    player().setMoney(20000);
    mailbox->money = 20000;
    headless().advance(0.2);  // a button takes one release in 0.1 s
    ASSERT_TRUE(headless().tap("claimBtn"));
    // Hidden straight after the tap, before any frame could handle the reply.
    popup->hide();
    ASSERT_TRUE(settle());
    headless().runFrames(1);
    EXPECT_EQ(player().getMoney(), 25000);
    // The reward panel opens on its own although the mail popup that asked for it has closed.
    EXPECT_EQ(topName(), "GetRewardPopup");
}

TEST_F(Rewards, APinCodeMailCopiesItsCodeAndEscapesItsValues) {
    auto popup = openMail();
    auto pin = headless().find("pinText");
    ASSERT_TRUE(pin);
    std::shared_ptr<engine::Node> touch;
    // Goes through the rich text's nodes depth first and keeps the first touch area, because the
    // copy link is a child made from the markup and not a named button.
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& n) {
        if (!touch && n->getName() == RichTextEx::TOUCH_AREA_NAME) touch = n;
        for (const auto& c : n->getChildren()) walk(c);
    };
    walk(pin);
    ASSERT_TRUE(touch);
    // Tapping needs screen coordinates, so the area is taken in world space and hit at its middle.
    const engine::Rect area = touch->getWorldBoundingBox();
    headless().tapAt({area.getMidX(), area.getMidY()});
    headless().runFrames(1);
    ASSERT_FALSE(shell.bridge().clipboard.empty());
    EXPECT_EQ(shell.bridge().clipboard.back(), "8812-4410-2291");
    EXPECT_TRUE(tipped("Copied"));

    // ext is JSON held inside a string. Its name contains tags and quotes and its code an
    // ampersand, all of which would break the rich text if put in as they are.
    const Json sly = {{"type", 10}, {"ext", R"({"faceValue":"1","name":"<t id=\"x\">me</t>","pinCode":"a&b"})"}};
    const std::string markup = MessagePopup::pinMarkup(sly);
    EXPECT_NE(markup.find("&lt;t id=&quot;x&quot;&gt;me&lt;/t&gt;"), std::string::npos) << markup;
    EXPECT_NE(markup.find("a&amp;b"), std::string::npos);
    // The code for the clipboard stays raw, since the player pastes it elsewhere; only the markup
    // carries the escaped form.
    EXPECT_EQ(MessagePopup::pinCode(sly), "a&b");
    // An ext that can't be parsed gives an empty code, and the markup is still built, with 0 for
    // the face value.
    const Json broken = {{"type", 10}, {"ext", "not json"}};
    EXPECT_EQ(MessagePopup::pinCode(broken), "");
    EXPECT_NE(MessagePopup::pinMarkup(broken).find(">0</t>"), std::string::npos) << "defaults fill in";
}

TEST_F(Rewards, TheSignInTrackMarksClaimedDaysAndToday) {
    struct Case {
        int num, today;
        std::vector<int> claimed;
    };
    // Today is the day after the last signed one, but at most 6. With num 7 today stays 6, and
    // only days 1 to 5 are covered, because today's card never gets the cover.
    for (const Case& c : {Case{0, 1, {}}, Case{4, 5, {1, 2, 3, 4}}, Case{7, 6, {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(c.num);
        // The popup isn't shown: its cards are built in the constructor and can be looked up at
        // once.
        auto popup = std::make_shared<SignPopup>(signData(c.num));
        EXPECT_EQ(SignPopup::today(signData(c.num)), c.today);
        std::vector<int> claimed;
        for (int day = 1; day <= 6; ++day) {
            auto card = popup->getChildByName("day" + std::to_string(day));
            ASSERT_TRUE(card);
            if (card->getChildByName("claimedCover")) claimed.push_back(day);
            EXPECT_EQ(card->getChildByName("todayBg") != nullptr, day == c.today) << day;
            EXPECT_EQ(card->getChildByName("todayLight") != nullptr, day == c.today) << day;
        }
        EXPECT_EQ(claimed, c.claimed);
    }
    // Days 3 and 6 always show their texts; a day without chips shows nothing.
    const Json data = signData(0);
    EXPECT_EQ(SignPopup::dayAmount(data, 1), "1000");
    EXPECT_EQ(SignPopup::dayAmount(data, 2), "");
    EXPECT_EQ(SignPopup::dayAmount(data, 3), "Lucky");
    EXPECT_EQ(SignPopup::dayAmount(data, 6), "Big Prize");
    // Data without a config gives an empty text and no error.
    EXPECT_EQ(SignPopup::dayAmount(Json{{"reward_info", {{"num", 0}}}}, 4), "");
}

TEST_F(Rewards, TheSignInPaysTheRepliesAmountsAndHandsOverToTheQueue) {
    EventCounter events{EVENT_NAMES.EVT_SYS_NOTICE};
    int closed = 0;
    auto popup = std::make_shared<SignPopup>(signData(4), [&] { ++closed; });
    popup->show();
    shown();
    ASSERT_TRUE(headless().tap("signBtn"));
    ASSERT_TRUE(settle());
    headless().runFrames(2);
    // The chips are the balance the peer replied with, not a sum worked out in the client.
    EXPECT_EQ(player().getMoney(), mailbox->money);
    EXPECT_TRUE(popup->isShowReward());
    auto reward = topPopup<GetRewardPopup>();
    ASSERT_TRUE(reward);
    // Only the reward that was paid gets a box; points and gold of 0 don't show.
    EXPECT_EQ(reward->boxes(), std::vector<std::string>{"money"});
    EXPECT_EQ(headless().labelText("moneyAmount"), "+3000");
    headless().advance(0.3);
    // The sign-in has left the scene while its reward is still open. Its callback is held back
    // here, because calling it now would let the queue open the next popup over the reward.
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(closed, 0);
    reward->hide();
    headless().advance(0.3);
    // Closing the reward sends the event that moves the queue on. If the close callback ran too,
    // the queue would advance twice.
    EXPECT_EQ(events.count("EVT_SYS_NOTICE"), 1u);
    EXPECT_EQ(closed, 0) << "the queue moved on through the reward, not the close";

    // Signed already: the tip, the close, and the queue through the close callback.
    auto again = std::make_shared<SignPopup>(signData(5), [&] { ++closed; });
    again->show();
    shown();
    ASSERT_TRUE(headless().tap("signBtn"));
    ASSERT_TRUE(settle());
    headless().advance(0.3);
    EXPECT_TRUE(tipped(PopupKit::text("SIGN", "GET")));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(events.count("EVT_SYS_NOTICE"), 1u);

    // A reply that is no JSON leaves it open.
    HttpPeer::Reply notJson;
    notJson.body = "not json";
    peer.setReply("Sign-reward", notJson);
    // This handler gives no answer of its own, which leaves the command to the fixed reply set
    // above.
    peer.answerCommand("Sign-reward", [](const HttpPeer::ReceivedRequest&) { return std::nullopt; });
    auto third = std::make_shared<SignPopup>(signData(5), [&] { ++closed; });
    third->show();
    shown();
    ASSERT_TRUE(headless().tap("signBtn"));
    ASSERT_TRUE(settle());
    headless().advance(0.3);
    EXPECT_EQ(topName(), "SignPopup");
    EXPECT_EQ(closed, 1);
}

TEST_F(Rewards, TheAddressFormFillsFromTheStoredAddressAndKeepsAnIncompleteOneOpen) {
    // There is no zipcode, so the form can't be sent as it is, and the spaces around the address
    // must be gone once it is filled in.
    mailbox->address = {{"name", "Ayu"}, {"msisdn", "0812345"}, {"email", ""}, {"address", "  Jl. Merdeka 1  "}};
    // Collects what the form hands over, so an early or repeated callback shows in the size.
    std::vector<Json> sent;
    auto form = std::make_shared<AddressPopup>(std::nullopt, [&](const Json& a) { sent.push_back(a); });
    form->show();
    shown();
    ASSERT_TRUE(settle());
    EXPECT_EQ(posted("Pointshop-myAddress"), 1u);
    EXPECT_EQ(form->nameInput().getText(), "Ayu");
    EXPECT_EQ(form->phoneInput().getText(), "0812345");
    EXPECT_EQ(form->address(), "Jl. Merdeka 1");
    // A stored name switches the title from entering an address to confirming one.
    EXPECT_EQ(form->titlePicture()->getImageName(), ResTable::comfirm_address_title);

    // No zip code: the form stays and says which.
    ASSERT_TRUE(headless().tap("okBtn"));
    headless().advance(0.3);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(topName(), "AddressPopup");
    EXPECT_TRUE(tipped(PopupKit::text("POINTSMALL", "ZIP_CODE_TIP")));
    form->zipInput().setText("40111");
    ASSERT_TRUE(headless().tap("okBtn"));
    headless().advance(0.3);
    ASSERT_EQ(sent.size(), 1u);
    // The empty e-mail is sent along as an empty string and doesn't hold the form back.
    EXPECT_EQ(sent[0], (Json{{"msisdn", "0812345"}, {"name", "Ayu"}, {"email", ""}, {"zipcode", "40111"},
                             {"address", "Jl. Merdeka 1"}}));
    EXPECT_EQ(topName(), "");

    // Without a stored name the title stays; the close mark closes without calling back.
    mailbox->address = {{"zipcode", "1"}};
    auto plain = std::make_shared<AddressPopup>(std::nullopt, [&](const Json& a) { sent.push_back(a); });
    plain->show();
    shown();
    ASSERT_TRUE(settle());
    EXPECT_EQ(plain->titlePicture()->getImageName(), ResTable::input_address_title);
    EXPECT_EQ(plain->zipInput().getText(), "1");
    // Spaces alone count as no address, so the label goes back to its hint text.
    plain->setAddress("   ");
    EXPECT_EQ(headless().labelText("addressText"), PopupKit::text("POINTSMALL", "ADDRESSTIP"));
    ASSERT_TRUE(headless().tap("close"));
    headless().advance(0.3);
    // Still the one address from the first form: closing by the mark must not deliver anything.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(Rewards, AnAddressIsTrimmedAndCutAt200BytesOnACharactersEdge) {
    EXPECT_EQ(AddressPopup::keptAddress("  a b  "), "a b");
    EXPECT_EQ(AddressPopup::keptAddress(" \t "), "");
    std::string devanagari;
    for (int i = 0; i < 70; ++i) devanagari += "\xE0\xA4\x95";  // 3 bytes each, 210 in all
    // 200 bytes would end inside the 67th character. The cut goes back to the last whole one, 66 *
    // 3 = 198 bytes, so that the text stays valid UTF-8.
    const std::string kept = AddressPopup::keptAddress(devanagari);
    EXPECT_EQ(kept.size(), 198u) << "66 whole characters";
    EXPECT_EQ(kept, devanagari.substr(0, 198));
    // With one-byte characters the limit is met exactly, and 199 bytes on the next line pass
    // uncut.
    EXPECT_EQ(AddressPopup::keptAddress(std::string(250, 'x')).size(), 200u);
    EXPECT_EQ(AddressPopup::keptAddress(std::string(199, 'x')).size(), 199u);
    // Turns the optional hint into its text key, with "" when no field is missing.
    auto hint = [](const Json& r) {
        auto h = AddressPopup::missingHint(r);
        return h ? std::string(h->second) : std::string();
    };
    const Json full = {{"msisdn", "1"}, {"name", "n"}, {"email", ""}, {"zipcode", "2"}, {"address", "a"}};
    EXPECT_EQ(hint(full), "") << "the e-mail may stay empty";
    for (const auto& [key, tipKey] : {std::pair{"name", "NAMETIP"}, {"msisdn", "PHONETIP"}, {"zipcode", "ZIP_CODE_TIP"},
                                      {"address", "ADDRESSTIP"}}) {
        // Starts from the complete address each time and empties one field, so the hint can only
        // come from that field.
        Json r = full;
        r[key] = "";
        EXPECT_EQ(hint(r), tipKey);
    }
}

TEST_F(Rewards, APhoneCardFromEitherOpenerReachesThePeer) {
    EventCounter events{EVENT_NAMES.EVT_EXCHANGE_CARD};
    // Atomic, so that the count holds even if the peer calls the hook from a thread of its own.
    std::atomic<int> newMails = 0;
    mailbox->onNewMail = [&newMails] { ++newMails; };
    // From the reward panel: the event, then the same exchange as an activity's.
    qz().AnimManager->playMoneyAnimation(nullptr, nullptr, nullptr, nullptr,
                                         Json{{"to", "poinshopMsisdn"}, {"pointshopId", "31"},
                                              {"telco", Json::array({"Telkomsel", "XL"})}, {"goodName", "Pulsa <5>"},
                                              {"method", "point"}});
    headless().runFrames(1);
    ASSERT_TRUE(headless().tap("rewardButton"));
    headless().advance(0.35);
    ASSERT_EQ(topName(), "ConfirmPhoneCardPopup");
    ASSERT_TRUE(headless().tap("okBtn"));
    ASSERT_TRUE(settle());
    headless().advance(0.3);
    ASSERT_EQ(events.count("EVT_EXCHANGE_CARD"), 1u);
    EXPECT_EQ(events.seen["EVT_EXCHANGE_CARD"][0],
              (Json{{"phoneNum", ""}, {"id", "31"}, {"teleco", "Telkomsel"}, {"method", "point"}}));
    // An empty phone number is passed on as it is: this form doesn't refuse it.
    EXPECT_EQ(paramOf("Pointshop-exchange"),
              (Json{{"id", 31}, {"field", {{"msisdn", ""}, {"telco", "Telkomsel"}}}, {"method", "point"}}));
    EXPECT_TRUE(tipped(PopupKit::text("POINTSMALL", "EXCHANE_PGONE_CARD_SUCCESS")));
    EXPECT_EQ(topName(), "");

    // From an activity claim: no event, the exchange alone; a telco-less target sends 0.
    auto confirm = std::make_shared<ConfirmPhoneCardPopup>(32, nullptr, "Pulsa", "", ConfirmPhoneCardPopup::FROM_ACTIVITY,
                                                           "gold");
    confirm->show();
    shown();
    // Set to a value far from the peer's, so that 7700 below can only have come from the reply.
    player().setGold(555);
    mailbox->gold = 7700;
    ASSERT_TRUE(headless().tap("okBtn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(events.count("EVT_EXCHANGE_CARD"), 1u);
    EXPECT_EQ(paramOf("Pointshop-exchange"),
              (Json{{"id", 32}, {"field", {{"msisdn", ""}, {"telco", 0}}}, {"method", "gold"}}));
    EXPECT_EQ(player().getGold(), 7700);
    EXPECT_EQ(posted("Pointshop-exchange"), 2u);
    // A goods name becomes part of rich text, so its angle brackets have to be escaped.
    EXPECT_NE(ConfirmPhoneCardPopup::tipMarkup("point", "<b>").find("&lt;b&gt;"), std::string::npos);

    // Each card's pin code came by mail, which the peer announced; it leads the box.
    EXPECT_EQ(newMails, 2);
    auto mail = openMail();
    ASSERT_FALSE(mail->box().mails.empty());
    // Type 10 is a mail with a pin code. Both exchanges added one, and the newest stand in front
    // of the mails that were there before.
    EXPECT_EQ(field<int>(mail->box().mails[0], "type"), 10);
    EXPECT_TRUE(headless().find("pinText"));
}

TEST_F(Rewards, TheAddressFollowUpExchangesAfterThePanelHasGone) {
    int closed = 0;
    // The target carries no goods id on purpose; the request below then falls back to 1.
    qz().AnimManager->playMoneyAnimation(nullptr, nullptr, nullptr, [&] { ++closed; },
                                         Json{{"to", "poinshopAddress"}, {"method", "point"}});
    headless().runFrames(1);
    EXPECT_EQ(headless().labelText("rewardButton"), PopupKit::text("ACTIVITY", "WRITE_ADDRESS"));
    ASSERT_TRUE(headless().tap("rewardButton"));
    headless().advance(0.35);
    EXPECT_EQ(closed, 1) << "the panel went at once";
    auto form = topPopup<AddressPopup>();
    ASSERT_TRUE(form);
    // The form asks for the stored address when it opens. The reply has to be in before the fields
    // are typed, or it could overwrite them.
    ASSERT_TRUE(settle());
    form->nameInput().setText("Ayu");
    form->phoneInput().setText("0812");
    form->zipInput().setText("40111");
    form->setAddress("Jl. Merdeka 1");
    ASSERT_TRUE(headless().tap("okBtn"));
    ASSERT_TRUE(settle());
    headless().runFrames(1);
    EXPECT_EQ(paramOf("Pointshop-exchange"),
              (Json{{"id", 1},
                    {"field", {{"msisdn", "0812"}, {"name", "Ayu"}, {"email", ""}, {"zipcode", "40111"}, {"address", "Jl. Merdeka 1"}}},
                    {"method", "point"}}))
        << "a missing goods id sends 1";
    EXPECT_TRUE(tipped(PopupKit::text("ACTIVITY", "WRITE_SUCCESS")));
}

TEST_F(Rewards, EveryExchangeReplyHasItsTip) {
    using S = PointshopExchange::Sender;
    struct Case {
        S sender;
        int ret;
        const char* key;
    };
    // The tip depends on the sender as well as the code: 14 asks for a bank card from ExchangeUtil
    // but gives the general failure from a phone card. Codes 4 and 5 share one tip, 7 says that
    // the goods have run out, and 1 has no tip of its own.
    for (const Case& c : {Case{S::AddressForm, 4, "EXCHANGE_TOO_MANY"}, Case{S::PhoneCard, 5, "EXCHANGE_TOO_MANY"},
                          Case{S::RewardGift, 7, "GOODS_NOT_ENOUGH"}, Case{S::ExchangeUtil, 14, "PLEASE_BANK_CARD"},
                          Case{S::PhoneCard, 14, "CODEFAIL"}, Case{S::AddressForm, 1, "CODEFAIL"}}) {
        // The keys are C strings, so their text has to be compared and not their addresses.
        EXPECT_STREQ(PointshopExchange::failureTip(c.sender, c.ret).second, c.key) << c.ret;
    }
    // A numeric string id is sent as a number.
    EXPECT_EQ(PointshopExchange::params({.goodsId = "12", .field = {{"num", 3}}, .method = "gold"}),
              (Json{{"cmd", "Pointshop-exchange"}, {"param", {{"id", 12}, {"field", {{"num", 3}}}, {"method", "gold"}}}}));
    // A field that isn't an object is replaced by an empty one, so the backend always gets an
    // object there.
    EXPECT_EQ(PointshopExchange::params({.goodsId = nullptr, .field = "junk"})["param"]["field"], Json::object());

    // The reward panel's own exchange, against the peer: a refusal tips, a success its tip.
    mailbox->rets["Pointshop-exchange"] = 5;
    // Called without an open panel: the exchange needs nothing from the popup and reports through
    // the tips alone.
    GetRewardPopup::exChangeGift(9, {{"msisdn", "1"}}, "point");
    ASSERT_TRUE(settle());
    headless().runFrames(1);
    EXPECT_TRUE(tipped(PopupKit::text("POINTSMALL", "EXCHANGE_TOO_MANY")));
    // From here the peer accepts the same request, so the other tip comes from the reply and not
    // from different input.
    mailbox->rets.clear();
    GetRewardPopup::exChangeGift(9, {{"msisdn", "1"}}, "point");
    ASSERT_TRUE(settle());
    headless().runFrames(1);
    EXPECT_TRUE(tipped(PopupKit::text("FEEDBACK", "SUBMITSUCCESS")));
}
