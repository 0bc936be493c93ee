// The invitation popup: what it asks for and when, the candidates it lists and how, the selection
// rules of the entries and the select-all mark, and what each answer to the invitation leads to.
// Replies are held until the test answers them; one case runs against the local peer's answers.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/TopTipManager.h"
#include "app/module/redorevroom/popup/InviteFriendToPlayPop.h"
#include "app/support/HeldHttpClient.h"
#include "app/support/PopupLayout.h"
#include "app/support/UiKitFixture.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/InviteAndBonusCommands.h"

using namespace rdv;
using Pop = InviteFriendToPlayPop;

namespace {

// Seconds to let pass after show(). The candidate request goes out when the show animation ends,
// so before that there is nothing to answer.
constexpr double OPENED = 0.35;

// The default icon is the text "NULL", which the popup treats like an empty icon: it shows a
// default avatar and has no address to load.
Json candidate(long long uid, std::string name = "P", Json icon = "NULL", int gender = 1) {
    return {{"uid", uid}, {"name", std::move(name)}, {"icon", std::move(icon)},
            {"lid", 2},   {"gender", gender},        {"gold", 12345}};
}

// The uids count up from 30000, so the uid tells the position in the list: candidates(3) holds
// 30000, 30001 and 30002. The uids expected further down rest on this.
Json candidates(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(candidate(30000 + i));
    return list;
}

// A room scene whose HTTP service keeps every request until the test answers or fails it, so a
// test can look at the popup while it waits. The transport is built from f's app and therefore has
// to be declared after f.
struct InviteScreen {
    uitest::UiKitFixture f;
    uitest::HeldHttpClient transport{f.app.director()};

    InviteScreen() {
        f.runScene("RedorevRoomScene");
        poker().HttpService = std::make_unique<HttpService>(transport);
        // The level that both the candidate request and the invitation are expected to carry.
        qz().Const->level = 12002;
    }
    // Drops the service before the transport it was built on is destroyed with the other members.
    ~InviteScreen() { poker().HttpService.reset(); }

    // Opens the popup and answers its candidate request. The wait has to come before the answer,
    // since the request exists only after the show animation.
    std::shared_ptr<Pop> open(const Json& reply) {
        auto popup = std::make_shared<Pop>();
        popup->show();
        f.app.advance(OPENED);
        answer(reply);
        return popup;
    }
    // Every held request gets this same reply. The frames after it give the popup time to take the
    // reply in before the test looks.
    void answer(const Json& reply) {
        transport.answerAll(json::encode(reply));
        f.app.runFrames(2);
    }
    // The command and parameters of the request the popup sent last.
    std::string lastCmd() const { return formValue("cmd"); }
    Json lastParam() const { return json::decode(formValue("param")); }
    // Reads the newest request the transport still lists. An empty string stands both for no
    // request and for a request without that field.
    std::string formValue(const std::string& key) const {
        if (transport.started.empty()) return "";
        for (const auto& [k, v] : transport.started.back()->getFormValues())
            if (k == key) return v;
        return "";
    }
    // The tip on screen comes first and the waiting ones follow in order, so the last entry is the
    // newest.
    std::vector<std::string> tips() const {
        std::vector<std::string> all;
        if (f.tips->current()) all.push_back(f.tips->current()->text);
        for (const auto& t : f.tips->getQueue()) all.push_back(t.text);
        return all;
    }
    bool isOpen(const PanelPtr& popup) const { return f.popups->hasPopup(popup).first; }
    // The index counts through the listed candidates across the rows, so card 2 is the left card
    // of the second row. The time after the tap keeps consecutive taps apart.
    void tapCard(Pop& popup, size_t i) {
        f.tap(*popup.findByName("inviteCard" + std::to_string(i)));
        f.app.advance(0.2);
    }
    void tapSelectAll(Pop& popup) {
        f.tap(*popup.findByName("selectAllBtn"));
        f.app.advance(0.2);
    }
};

std::string text(const char* section, const char* key) { return poker().LangUtil->getText(section, key); }

// A copy of the entries' states in list order, so one comparison covers the whole selection.
std::vector<int> states(const Pop& popup) {
    std::vector<int> out;
    for (const auto& r : popup.radios()) out.push_back(r.state);
    return out;
}

// A mark has no flag of its own to read here; the picture it shows tells whether it is ticked.
bool markOn(const engine::SpritePtr& mark) { return mark->getImageName() == Pop::CHECKBTN::on; }

}  // namespace

TEST(InviteFriendToPlayPop, AsksForTheCandidatesOfTheTableOnceItHasOpened) {
    InviteScreen s;
    auto popup = std::make_shared<Pop>();
    popup->show();
    EXPECT_TRUE(s.transport.started.empty()) << "nothing is asked before the show animation ends";
    s.f.app.advance(OPENED);
    ASSERT_EQ(s.transport.started.size(), 1u);
    EXPECT_EQ(s.lastCmd(), "Goldroom-getPushPeople");
    // Without an application object the game reads 0.
    EXPECT_EQ(s.lastParam(), (Json{{"gameid", 0}, {"level", 12002}}));
    EXPECT_TRUE(s.f.ui->Loading->isVisible());
    const engine::Size win = s.f.app.director().getWinSize();
    // The popup sits 4 units below the middle of the window.
    EXPECT_EQ(popup->getPosition(), engine::Vec2(win.width / 2, win.height / 2 - 4));
    EXPECT_EQ(uitest::popupLayoutFaults(*popup), std::vector<std::string>{});

    s.answer({{"ret", 0}, {"info", candidates(3)}});
    EXPECT_FALSE(s.f.ui->Loading->isVisible());
    // Three candidates: two rows, the second with one card on the left.
    auto& rows = popup->list()->getItems();
    ASSERT_EQ(rows.size(), 2u);
    auto left = popup->findByName("inviteCard0"), right = popup->findByName("inviteCard1");
    auto lone = popup->findByName("inviteCard2");
    ASSERT_TRUE(left && right && lone);
    // The cards of a row are ENTRY_GAP apart, measured between their positions.
    EXPECT_FLOAT_EQ(right->getPosition().x - left->getPosition().x, Pop::ENTRY_GAP);
    EXPECT_FLOAT_EQ(lone->getPosition().x, left->getPosition().x);
    // Both cards of a row lie inside the list, which clips what sticks out.
    EXPECT_GE(left->getPosition().x - left->getContentSize().width / 2, 0);
    // A card's position is taken as its middle, so half of its width counts to each side.
    EXPECT_LE(right->getPosition().x + right->getContentSize().width / 2, Pop::LIST_WIDTH);
    EXPECT_FALSE(popup->noPeopleLabel()->isVisible());
    EXPECT_EQ(states(*popup), (std::vector<int>{Pop::NOT_SELECTED, Pop::NOT_SELECTED, Pop::NOT_SELECTED}));
    EXPECT_FALSE(popup->isSelectAll);
}

TEST(InviteFriendToPlayPop, EachReplyShowsItsListOrTheNoPeopleLabel) {
    struct Case {
        const char* name;
        Json reply;
        size_t entries, rows;
        bool noPeople;
    } cases[] = {
        {"sixty candidates: the first fifty", {{"ret", 0}, {"info", candidates(60)}}, 50, 25, false},
        {"one candidate", {{"ret", 0}, {"info", candidates(1)}}, 1, 1, false},
        {"an empty list", {{"ret", 0}, {"info", Json::array()}}, 0, 0, true},
        {"no list", {{"ret", 0}}, 0, 0, true},
        {"a refusal", {{"ret", -3}, {"info", candidates(4)}}, 0, 0, false},
    };
    // The list stops at fifty candidates, and two go into a row: 60 give 50 entries in 25 rows,
    // while a single one still takes a row. The no-people label belongs to an accepted reply with
    // an empty or missing list. A refusal shows neither entries nor label, even though this one
    // brings four candidates.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InviteScreen s;
        auto popup = s.open(c.reply);
        EXPECT_EQ(popup->radios().size(), c.entries);
        EXPECT_EQ(popup->list()->getItems().size(), c.rows);
        EXPECT_EQ(popup->noPeopleLabel()->isVisible(), c.noPeople);
        EXPECT_TRUE(s.tips().empty());
    }
    // The sixty: the uids listed are those of the first fifty, in order.
    const Json listed = Pop::listedCandidates(candidates(60));
    ASSERT_EQ(listed.size(), 50u);
    // The fiftieth candidate has index 49, hence 30000 + 49.
    EXPECT_EQ(listed.back()["uid"], 30049);
}

TEST(InviteFriendToPlayPop, ACardShowsTheAvatarNameAndGoldOfItsCandidate) {
    InviteScreen s;
    // The base address put in front of relative icons such as the one of card 2.
    qz().PlayerManager->setImgUrl("https://img.example/");
    auto popup =
        s.open({{"ret", 0},
                {"info",
                 {candidate(1, "Asha", "NULL", 2),
                  candidate(2, "Vikram Singh Rathore", "", 1),
                  {{"uid", 3}, {"name", "Meera"}, {"icon", "a/3.png"}, {"lid", 2}, {"gender", 2}, {"gold", 990}},
                  {{"uid", 4}, {"icon", "https://fb.example/4.jpg"}, {"lid", qz().Const->FACEBOOK_LOGIN}}}}});
    // The name avatar occurs in each card, so the search starts from the card and not from the
    // popup.
    auto avatar = [&](int i) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(
            popup->findByName("inviteCard" + std::to_string(i))->findByName("avatar"));
        return sprite ? sprite->getImageName() : std::string("<none>");
    };
    EXPECT_EQ(avatar(0), std::string(ResTable::Common_default_woman)) << "no icon and a woman";
    EXPECT_EQ(avatar(1), std::string(ResTable::Common_default_man)) << "no icon and a man";
    // This candidate has gender 2 like card 0, yet gets the man's picture: the gender decides only
    // when there is no icon, and with one the same placeholder serves everybody.
    EXPECT_EQ(avatar(2), std::string(ResTable::Common_default_man)) << "the man's default until the picture comes";

    struct Address {
        int card;
        const char* url;
    } addresses[] = {{0, ""}, {1, ""}, {2, "https://img.example/a/3.png"}, {3, "https://fb.example/4.jpg"}};
    // The last two entries have only icon and lid, which is all avatarUrl() needs to choose
    // between a relative and a complete address.
    const Json listed = Pop::listedCandidates(
        Json::array({candidate(1, "Asha", "NULL", 2),
                     candidate(2, "V", "", 1),
                     {{"icon", "a/3.png"}, {"lid", 2}},
                     {{"icon", "https://fb.example/4.jpg"}, {"lid", qz().Const->FACEBOOK_LOGIN}}}));
    // An entry without an icon gives an empty address. The relative icon a/3.png is appended to
    // the image base, and the icon of a Facebook login is used unchanged.
    for (const Address& a : addresses) EXPECT_EQ(Pop::avatarUrl(listed[a.card]), a.url) << a.card;

    EXPECT_EQ(s.f.app.labelText("name"), "Asha");
    auto goldOf = [&](int i) {
        auto label = std::dynamic_pointer_cast<engine::Label>(
            popup->findByName("inviteCard" + std::to_string(i))->findByName("gold"));
        return label ? label->getString() : std::string("<none>");
    };
    // The expected text is made with the MoneyUtil calls, so this checks that the card shows its
    // candidate's gold and not how an amount is written.
    EXPECT_EQ(goldOf(0), MoneyUtil::splitMoney(MoneyUtil::formatGold(12345, true)));
    EXPECT_EQ(goldOf(3), MoneyUtil::splitMoney(MoneyUtil::formatGold(0, true))) << "no gold reads 0";
    auto card = popup->findByName("inviteCard3");
    // A candidate without a name still gets its label, which stays empty.
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(card->findByName("name"))->getString(), "");
}

TEST(InviteFriendToPlayPop, TapsFlipEntriesAndTheSelectAllMarkFollowsThem) {
    InviteScreen s;
    auto popup = s.open({{"ret", 0}, {"info", candidates(3)}});
    // Short names that let the expected selections below be read as rows of entries.
    const int N = Pop::NOT_SELECTED, Y = Pop::SELECTED;

    s.tapCard(*popup, 1);
    EXPECT_EQ(states(*popup), (std::vector<int>{N, Y, N}));
    EXPECT_TRUE(markOn(popup->radios()[1].mark));
    EXPECT_FALSE(popup->isSelectAll);
    s.tapCard(*popup, 1);
    EXPECT_EQ(states(*popup), (std::vector<int>{N, N, N}));
    EXPECT_FALSE(markOn(popup->radios()[1].mark));

    // Every entry ticked by hand turns select-all on; one taken off turns it off again.
    for (size_t i = 0; i < 3; ++i) s.tapCard(*popup, i);
    // No one touched the select-all mark: it came on because the third tap completed the
    // selection.
    EXPECT_TRUE(popup->isSelectAll);
    EXPECT_TRUE(markOn(popup->checkMark()));
    s.tapCard(*popup, 2);
    EXPECT_FALSE(popup->isSelectAll);
    EXPECT_FALSE(markOn(popup->checkMark()));
    s.tapCard(*popup, 2);
    EXPECT_TRUE(popup->isSelectAll);

    // The select-all mark: off clears every entry, on ticks every entry.
    s.tapSelectAll(*popup);
    // The mark was on before this tap, so the tap clears the entries that had been ticked one by
    // one.
    EXPECT_EQ(states(*popup), (std::vector<int>{N, N, N}));
    EXPECT_FALSE(markOn(popup->checkMark()));
    s.tapCard(*popup, 0);
    s.tapSelectAll(*popup);
    // Entry 0 was ticked before the tap and stays ticked. Select-all sets every entry to the same
    // state and does not flip them one by one.
    EXPECT_EQ(states(*popup), (std::vector<int>{Y, Y, Y}));
    for (const auto& r : popup->radios()) EXPECT_TRUE(markOn(r.mark));
    // Each entry keeps its uid as JSON text; the third candidate of candidates(3) has 30002.
    EXPECT_EQ(popup->radios()[2].data, R"({"uid":30002})");
}

TEST(InviteFriendToPlayPop, TheInviteButtonSendsTheTickedUidsOrTipsThatNoneIs) {
    InviteScreen s;
    auto popup = s.open({{"ret", 0}, {"info", candidates(4)}});

    s.tapSelectAll(*popup);
    // Ticking all four and taking card 1 off leaves the uids 30000, 30002 and 30003, which the
    // request must list in the order of the entries.
    s.tapCard(*popup, 1);
    s.f.tap(*popup->inviteButton());
    ASSERT_EQ(s.lastCmd(), "Goldroom-push");
    EXPECT_EQ(s.lastParam(), (Json{{"gameid", 0}, {"tid", 0}, {"level", 12002}, {"fids", {30000, 30002, 30003}}}));
    EXPECT_TRUE(s.f.ui->Loading->isVisible());

    // A refusal leaves the popup and its selection as they were, and the player may send again.
    s.answer({{"ret", 5}});
    EXPECT_TRUE(s.isOpen(popup));
    EXPECT_FALSE(s.f.ui->Loading->isVisible());
    // The selection is compared again after the refusal, because the second attempt has to send
    // the same uids.
    EXPECT_EQ(popup->selectedUids(), (Json{30000, 30002, 30003}));
    EXPECT_TRUE(s.tips().empty());

    // A time-out tips and keeps the popup.
    s.f.app.advance(0.2);
    s.f.tap(*popup->inviteButton());
    s.transport.failAll(28);
    s.f.app.runFrames(2);
    EXPECT_TRUE(s.isOpen(popup));
    // The list holds this one tip alone, so the refusal before it was silent.
    EXPECT_EQ(s.tips(), std::vector<std::string>{text("HTTP", "TIMEOUT")});

    // Nothing ticked: a tip and no request.
    s.tapSelectAll(*popup);
    // Two taps are needed to clear the selection. Three of four entries are ticked and the mark is
    // off, so the first tap ticks all four and turns it on, and the second clears them.
    s.tapSelectAll(*popup);
    EXPECT_TRUE(popup->selectedUids().empty());
    // Taken after the time-out, so the comparison below covers only the tap with nothing ticked.
    const size_t sent = s.transport.started.size();
    s.f.tap(*popup->inviteButton());
    EXPECT_EQ(s.transport.started.size(), sent);
    // The time-out tip may still be on screen, so the newest tip is looked for at the end of the
    // list.
    EXPECT_EQ(s.tips().back(), text("INVITEPLAY", "NO_SELECT"));
}

TEST(InviteFriendToPlayPop, AnAcceptedInvitationTipsAndClosesAndALateListIsIgnored) {
    InviteScreen s;
    auto popup = s.open({{"ret", 0}, {"info", candidates(2)}});
    s.tapCard(*popup, 0);
    s.f.tap(*popup->inviteButton());
    s.answer({{"ret", 0}});
    // The popup leaves the stack only after its closing has run.
    s.f.app.advance(0.3);
    EXPECT_FALSE(s.isOpen(popup));
    EXPECT_EQ(s.tips(), std::vector<std::string>{text("INVITEPLAY", "SEND_SUCCESS")});

    // A candidate list that arrives after the popup has closed changes nothing.
    auto late = std::make_shared<Pop>();
    late->show();
    s.f.app.advance(OPENED);
    // The popup had been open long enough to send its request, so the request is still held when
    // the popup is hidden.
    late->hide();
    s.f.app.advance(0.3);
    s.answer({{"ret", 0}, {"info", candidates(2)}});
    // The entries stay empty although the reply was a valid list of two, and handling it must not
    // log an error either.
    EXPECT_TRUE(late->radios().empty());
    EXPECT_EQ(s.f.errors, std::vector<std::string>{});
}

TEST(InviteFriendToPlayPop, TheCandidateRequestTipsOnATimeOut) {
    InviteScreen s;
    auto popup = std::make_shared<Pop>();
    popup->show();
    s.f.app.advance(OPENED);
    // Another transfer code than in the invitation test, with the same tip: the text does not
    // depend on which of the two codes comes.
    s.transport.failAll(7);
    s.f.app.runFrames(2);
    // A failed request has to take the spinner away as well, or it would stay over the popup.
    EXPECT_FALSE(s.f.ui->Loading->isVisible());
    EXPECT_EQ(s.tips(), std::vector<std::string>{text("HTTP", "TIMEOUT")});
    EXPECT_TRUE(popup->radios().empty());
}

TEST(InviteFriendToPlayPop, AgainstThePeerTheCandidatesComeWithTheirPicturesAndTheInvitationGoesOut) {
    testsupport::BootedApp shell;
    testpeer::HttpPeer peer;
    testpeer::InviteAndBonusCommands::install(peer);
    poker().HttpService->setDefaultURL(peer.apiUrl());
    // The picture has to be at the peer before the popup opens, since the arriving list is what
    // starts the loading.
    peer.setPicture("avatars/20003.png", testpeer::HttpPeer::png(64, 64));
    qz().PlayerManager->setImgUrl(peer.baseUrl() + testpeer::HttpPeer::IMAGE_PATH);
    auto& app = shell.headless();

    auto popup = std::make_shared<Pop>();
    popup->show();
    app.advance(OPENED);
    // Three is the number of candidates the peer's command returns; the popup stays empty until
    // that reply has come in.
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return popup->radios().size() == 3; }))
        << peer.receivedCommand("Goldroom-getPushPeople").size();
    auto meera = popup->findByName("inviteCard2");
    // The list and the picture are separate transfers, so the default avatar may be on show for
    // some frames after the card exists.
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] {
        auto avatar = std::dynamic_pointer_cast<engine::Sprite>(meera->findByName("avatar"));
        return avatar && avatar->getImageName() != std::string(ResTable::Common_default_man);
    })) << "the candidate's own picture replaces the default";

    // The handlers are called directly instead of tapping. The first ticks all three candidates,
    // so the invitation carries the peer's uids 20001 to 20003.
    popup->onCheckBtnClicked();
    popup->onSubmitBtnClicked();
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return !peer.receivedCommand("Goldroom-push").empty(); }));
    const Json param = json::decode(peer.receivedCommand("Goldroom-push").front().field("param"));
    EXPECT_EQ(param["fids"], (Json{20001, 20002, 20003}));
    ASSERT_TRUE(testsupport::runFramesUntil(app, [&] { return qz().TopTipManager->current().has_value(); }));
    // Reading current() here relies on the wait above, which ended only once a tip was there.
    EXPECT_EQ(qz().TopTipManager->current()->text, poker().LangUtil->getText("INVITEPLAY", "SEND_SUCCESS"));
    app.advance(0.3);
    EXPECT_FALSE(qz().PopupManager->hasPopup(popup).first);
}
