// The player card on the UI kit: what it asks the backend and when, what it shows of the reply,
// its fee text, and a prop tapped before the profile came.
#include "app/module/redorevroom/popup/RoomUserInfoPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/support/HeldHttpClient.h"
#include "app/support/UiKitFixture.h"
#include "core/Poker.h"

using namespace rdv;
using uitest::HeldHttpClient;
using uitest::UiKitFixture;

namespace {

// Two frames are added to the length of the show animation, so that one advance of SHOWN ends past
// it and not on its last frame. GONE does the same for closing.
constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;
constexpr double GONE = 0.15 + 2 * testsupport::HeadlessApp::FRAME;

std::string lang(const char* section, const char* key) { return poker().LangUtil->getText(section, key); }

// The card at a table of `gameId`, with a backend whose replies wait for the test.
struct Card {
    // The order of these members matters: the transport is built on the director of `f.app`, so
    // the fixture has to come first, and it is destroyed last. `savedGameId` is read before the
    // constructor's body replaces the function.
    UiKitFixture f;
    HeldHttpClient transport{f.app.director()};
    std::function<int()> savedGameId = MoneyUtil::currentGameId;

    // The game id function is replaced before a card is built, because the card picks its currency
    // and fee text from the kind of table. The service is then made on the held transport, so
    // every request it starts ends up in `transport.started`.
    explicit Card(int gameId = 2000) {
        MoneyUtil::currentGameId = [gameId] { return gameId; };
        f.runScene("RedorevRoomScene");
        poker().HttpService = std::make_unique<HttpService>(transport);
    }
    ~Card() {
        // This body runs before the members are destroyed, so the service goes while its transport
        // still exists. The game id function is shared state and is put back, or later tests would
        // go on seeing this card's table.
        poker().HttpService.reset();
        MoneyUtil::currentGameId = savedGameId;
    }
    // The `param` record of the held request, if one is held.
    std::optional<Json> asked() const {
        // Two or more held requests give nothing, just as none does. A comparison with the
        // expected record therefore also proves that exactly one request went out.
        if (transport.started.size() != 1) return std::nullopt;
        Json form = Json::object();
        for (const auto& [key, value] : transport.started[0]->getFormValues()) form[key] = value;
        // A form without `param` is parsed as the text "null" and gives a JSON null, so the test
        // fails on a readable comparison instead of a parse error.
        return Json{{"cmd", form.value("cmd", "")}, {"param", Json::parse(form.value("param", "null"))}};
    }
    std::vector<std::string> tips() const {
        std::vector<std::string> all;
        // The tip on show comes first and the waiting ones follow, so the list is in the order the
        // player sees them.
        if (f.tips->current()) all.push_back(f.tips->current()->text);
        for (const auto& t : f.tips->getQueue()) all.push_back(t.text);
        return all;
    }
};

}  // namespace

TEST(RoomUserInfoPopup, AsksForThePlayersProfileOnceShownAndFillsTheCardFromIt) {
    Card c;
    auto card = RoomUserInfoPopup::open(501);
    c.f.app.runFrames(1);
    EXPECT_TRUE(c.transport.started.empty()) << "nothing is asked during the show animation";
    c.f.app.advance(SHOWN);
    // The whole record is compared, so an extra parameter would fail too. 501 is the uid given to
    // open(), and 2000 comes from the replaced game id function.
    ASSERT_EQ(c.asked(), (Json{{"cmd", "User-info"}, {"param", {{"other_uid", 501}, {"gameid", 2000}}}}));
    EXPECT_TRUE(c.f.ui->Loading->isVisible());
    // The request is still held here, so the labels have to be empty, not filled with zeros.
    EXPECT_EQ(card->nickName()->getString(), "");
    EXPECT_EQ(card->gameCount()->getString(), "");

    c.transport.answerAll(Json{{"ret", 0},
                               {"info",
                                {{"name", "Asha"},
                                 {"money", 1234567},
                                 {"gold", 99},
                                 {"gender", 2},
                                 {"icon", "null"},
                                 {"poker", {{"2000", {{"win", 3}, {"lose", 4}, {"maxwin", 98000}}}}}}}}
                              .dump());
    c.f.app.runFrames(1);
    EXPECT_FALSE(c.f.ui->Loading->isVisible());
    EXPECT_EQ(card->nickName()->getString(), "Asha");
    // The reply carries both balances. Table 2000 plays for chips, so `money` is shown and the 99
    // gold is not.
    EXPECT_EQ(card->money()->getString(), "1,234,567");
    // The count is not in the reply: it is the 3 wins plus the 4 losses.
    EXPECT_EQ(card->gameCount()->getString(), "7");
    EXPECT_EQ(card->mostWin()->getString(), "98,000");
    EXPECT_EQ(card->genderIcon()->getImageName(), RoomUserInfoPopup::FEMALE_ICON);
    EXPECT_EQ(card->currencyIcon()->getImageName(), RoomUserInfoPopup::COIN_ICON);
    ASSERT_TRUE(card->avatar()->getPicture());
    EXPECT_EQ(card->avatar()->getPicture()->getImageName(), ResTable::Common_default_woman)
        << "an icon of \"null\" is the default picture of the gender";
    // The reply has no uid, so this text can only come from the number the card was opened with.
    EXPECT_EQ(c.f.app.labelText("uid"), "ID:501");
}

TEST(RoomUserInfoPopup, ARefusedProfileTellsThePlayerAndLeavesTheCardOpenWithItsProps) {
    Card c;
    auto card = RoomUserInfoPopup::open(501);
    c.f.app.advance(SHOWN);
    c.transport.answerAll(R"({"ret":3})");
    c.f.app.runFrames(1);
    // The list must hold this one text and nothing else, so a second tip for the same refusal
    // would fail.
    EXPECT_EQ(c.tips(), std::vector<std::string>{lang("COMMON", "REQUEST_DATA_FAIL")});
    EXPECT_TRUE(c.f.popups->isTopLevelPopUp(card));
    EXPECT_EQ(card->nickName()->getString(), "");
    // The props work without a profile: a tap on one still closes the card.
    c.f.tap(*card->proBtn()[2]);
    c.f.app.advance(GONE);
    EXPECT_FALSE(card->getParent());
}

TEST(RoomUserInfoPopup, APropTappedBeforeTheProfileCameClosesTheCardAndTheLateReplyChangesNothing) {
    Card c;
    auto card = RoomUserInfoPopup::open(10086);
    c.f.app.advance(SHOWN);
    ASSERT_TRUE(c.asked());
    // The list of held requests is copied here and put back before the answer, so the late reply
    // reaches this very request whatever closing the card does to the list.
    auto held = c.transport.started;
    c.f.tap(*card->proBtn()[0]);
    c.f.app.advance(GONE);
    EXPECT_FALSE(card->getParent());
    EXPECT_FALSE(c.f.ui->Loading->isVisible());
    // Pending requests are counted per owner, and the card is the owner. The test's own pointer
    // keeps the card alive after it has left the scene, so its labels can still be read below.
    EXPECT_EQ(poker().HttpService->getPendingCount(card.get()), 0u) << "the card's request went with it";
    c.transport.started = held;
    c.transport.answerAll(R"({"ret":0,"info":{"name":"Late"}})");
    c.f.app.runFrames(1);
    EXPECT_EQ(card->nickName()->getString(), "");
    // An error thrown in a callback of the late reply would be collected here instead of stopping
    // the test.
    EXPECT_EQ(c.f.errors, std::vector<std::string>{});
}

TEST(RoomUserInfoPopup, TheFeeTextAndTheBalanceFollowTheKindOfTable) {
    // The fee text: the first text, the fee, then the chips' or the coins' word.
    struct Case {
        const char* what;
        int gameId;
        // The two fees differ in every case, so a card that reads the wrong one shows another
        // number: the second case would give 0.07 instead of 0.40.
        long long chipFee, goldFee;
        const char* amount;
        const char* section;
        const char* key;
        const char* currency;
    };
    const Case cases[] = {
        {"a chip table", 2000, 40, 7, "40", "USERINFO", "SEND_PRO_TIP_2", RoomUserInfoPopup::COIN_ICON},
        {"a gold table: the fee in hundredths", 12000, 7, 40, "0.40", "COMMONs", "COINS_TEXT",
         RoomUserInfoPopup::GOLD_ICON},
        {"a gold table's large fee", 12000, 7, 12345, "123.45", "COMMONs", "COINS_TEXT", RoomUserInfoPopup::GOLD_ICON},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Card c(k.gameId);
        // Both fees are set before the card is built, because the text is composed during
        // construction. Each pass has its own fixture and so a fresh Const.
        qz().Const->PRO_FEE = k.chipFee;
        qz().Const->GOLD_PRO_FEE = k.goldFee;
        const std::string fee = lang("USERINFO", "SEND_PRO_TIP_1") + k.amount + lang(k.section, k.key);
        // An empty word would be missing on both sides of the comparison below and go unnoticed.
        EXPECT_FALSE(lang(k.section, k.key).empty());
        // The card is built directly and not opened, so the text is checked without a show
        // animation or a reply.
        RoomUserInfoPopup card(501);
        EXPECT_EQ(card.feeLabel()->getString(), fee);
        EXPECT_EQ(card.currencyIcon()->getImageName(), k.currency);
        // The text is made with the card: a later fee is sent, but not shown.
        qz().Const->PRO_FEE = qz().Const->GOLD_PRO_FEE = 80;
        EXPECT_EQ(card.feeLabel()->getString(), fee);
        EXPECT_EQ(RoomUserInfoPopup::propFee(k.gameId >= 10000), 80);
    }
}

// These rules are static functions of the reply, so no card is opened. The fixture is still needed
// for the PlayerManager, which holds the picture base.
TEST(RoomUserInfoPopup, ProfileRules) {
    UiKitFixture f;
    // Balances: gold in hundredths shown as coins, chips as they come, both grouped.
    struct Balance {
        Json info;
        bool gold;
        const char* shown;
    };
    // The same record reads as 1.50 in gold and as 150 in chips. A number sent as text is
    // accepted, and a missing balance counts as zero in the format of its currency.
    for (const auto& b : {Balance{{{"gold", 150}, {"money", 150}}, true, "1.50"},
                          Balance{{{"gold", 150}, {"money", 150}}, false, "150"},
                          Balance{{{"gold", 123456789}}, true, "1,234,567.89"},
                          Balance{{{"money", "2500000"}}, false, "2,500,000"},
                          Balance{Json::object(), true, "0.00"},
                          Balance{Json::object(), false, "0"}}) {
        EXPECT_EQ(RoomUserInfoPopup::balanceText(b.info, b.gold), b.shown) << b.info.dump();
    }

    // Statistics of the game asked about; none at all leaves both labels empty.
    using S = RoomUserInfoPopup::Statistics;
    struct Stats {
        Json info;
        std::optional<S> shown;
    };
    // A missing or null `poker` means no statistics. Once it is there, even as an empty array, a
    // game without a record counts as zeros: wins in game 2000 add nothing to 12000. Text and
    // numbers add up, so "5" and 2 give 7.
    for (const auto& s : {
             Stats{Json::object(), std::nullopt},
             Stats{{{"poker", nullptr}}, std::nullopt},
             Stats{{{"poker", {{"2000", {{"win", 1}}}}}}, S{"0", "0"}},
             Stats{{{"poker", Json::array()}}, S{"0", "0"}},
             Stats{{{"poker", {{"12000", {{"win", 0}, {"lose", 0}}}}}}, S{"0", "0"}},
             Stats{{{"poker", {{"12000", {{"win", "5"}, {"lose", 2}, {"maxwin", 1234567}}}}}}, S{"7", "1,234,567"}},
         }) {
        EXPECT_EQ(RoomUserInfoPopup::statistics(s.info, 12000), s.shown) << s.info.dump();
    }

    // The avatar: none for a missing icon, a guest's under the picture base, a social login's whole.
    qz().PlayerManager->setImgUrl("https://img.example/");
    struct Avatar {
        Json info;
        std::optional<std::string> url;
    };
    // An empty icon and the text "null" both count as missing. The base already ends in a slash,
    // so with `lid` 2 the icon is simply appended to it; with `lid` 1 the icon is used unchanged.
    for (const auto& a : {Avatar{Json::object(), std::nullopt}, Avatar{{{"icon", ""}, {"lid", 2}}, std::nullopt},
                          Avatar{{{"icon", "null"}, {"lid", 2}}, std::nullopt},
                          Avatar{{{"icon", "a/501.jpg"}, {"lid", 2}}, "https://img.example/a/501.jpg"},
                          Avatar{{{"icon", "https://fb.example/p.jpg"}, {"lid", 1}}, "https://fb.example/p.jpg"}}) {
        EXPECT_EQ(RoomUserInfoPopup::avatarUrl(a.info), a.url) << a.info.dump();
    }
}
