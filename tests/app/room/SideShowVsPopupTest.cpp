// The side-show consent dialog: its counter and the refusal it sends by itself, the answer that
// goes once, a tap beside it that closes it without an answer, and the two players' details from
// the backend.
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "app/common/Res.h"
#include "app/manager/PopupManager.h"
#include "app/module/redorevroom/popup/SideShowVsPopup.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/popup/PopupKit.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/RoomCommands.h"

using namespace rdv;
using roomtest::ME;

namespace {

constexpr long long ASKER = 501;

// answers collects every call of the callback, so a second answer shows up as an extra element.
// Holding the popup here lets a test inspect it after it has left the scene.
struct Dialog : roomtest::RoomFixture {
    std::vector<bool> answers;
    std::shared_ptr<SideShowVsPopup> popup;

    // A null leaves leftOperSec out of the pack and passes 0 as the time. The callback captures
    // this and all dialogs opened on one fixture write to the same answers, so an answer from a
    // replaced dialog would be seen as well.
    void open(Json seconds) {
        Json pack = {{"srcUid", ASKER}, {"destUid", ME}};
        if (!seconds.is_null()) pack["leftOperSec"] = seconds;
        const float left = seconds.is_number() ? seconds.get<float>() : 0;
        popup = std::make_shared<SideShowVsPopup>(pack, left, [this](bool agree) { answers.push_back(agree); });
        popup->show();
    }
    void advance(double s) { shell.headless().advance(s); }
    // A closed popup has no parent, though the object itself lives on in the fixture.
    bool shown() { return popup->getParent() != nullptr; }
};

// The dialog with a backend that knows the two players.
struct DialogWithDetails : Dialog {
    testpeer::HttpPeer peer;
    // The backend must be in place before open(), because the dialog's requests go to the default
    // URL set here.
    explicit DialogWithDetails(std::map<long long, Json> profiles) {
        testpeer::RoomCommands::install(peer, std::move(profiles));
        poker().HttpService->setDefaultURL(peer.apiUrl());
    }
    // The wait is for exactly two requests, so a third makes it fail. The pending count then
    // covers replies still on their way, and the loading count the avatar pictures.
    bool settled() {
        return testsupport::runFramesUntil(shell.headless(), [&] {
            return peer.receivedCommand("User-infoByField").size() == 2 && poker().HttpService->getPendingCount() == 0 &&
                   qz().ImageLoader->getLoadingCount() == 0;
        });
    }
    // A missing header, a node of another type or a header without a picture all give an empty
    // string, so the comparison fails with a message and nothing is dereferenced.
    static std::string pictureOf(const engine::NodePtr& side) {
        auto header = side->getChildByName("header");
        auto node = std::dynamic_pointer_cast<HeaderNode>(header);
        return node && node->getPicture() ? node->getPicture()->getImageName() : "";
    }
};

}  // namespace

// With 10 seconds the counter starts at 9 and loses one each second. The refusal goes at 9 s, one
// second before the server's time ends.
TEST(SideShowVsPopup, TheCounterShowsOneSecondLessAndRefusesBeforeTheServersTimeIsUp) {
    Dialog f;
    f.open(10);
    EXPECT_EQ(f.popup->counter()->getString(), "9");
    for (int shown = 8; shown >= 1; --shown) {
        f.advance(1);
        EXPECT_EQ(f.popup->counter()->getString(), std::to_string(shown));
    }
    EXPECT_TRUE(f.answers.empty());
    f.advance(1);
    EXPECT_EQ(f.answers, std::vector<bool>{false}) << "9 s after it opened";
    f.advance(0.3);
    EXPECT_FALSE(f.shown());
    // Running well past the server's limit shows that the refusal is not repeated.
    f.advance(10);
    EXPECT_EQ(f.answers.size(), 1u);
}

TEST(SideShowVsPopup, AShortOrMissingTimeRefusesAfterOneSecond) {
    // Json() is null and stands for a request without the field. All three values behave like one
    // second: no answer at 0.95 s, a refusal by 1.05 s.
    for (Json seconds : {Json(1), Json(0), Json()}) {
        SCOPED_TRACE(seconds.dump());
        Dialog f;
        f.open(seconds);
        EXPECT_EQ(f.popup->counter()->getString(), "0");
        f.advance(0.95);
        EXPECT_TRUE(f.answers.empty());
        f.advance(0.1);
        EXPECT_EQ(f.answers, std::vector<bool>{false});
    }
}

TEST(SideShowVsPopup, AnAgreementGoesOnceAndNoRefusalFollows) {
    Dialog f;
    f.open(10);
    f.advance(3);
    ASSERT_TRUE(f.shell.headless().tap("agreeBtn"));
    // The result of this tap is ignored on purpose: whether the button can still be hit does not
    // matter, only that no second answer comes of it.
    f.shell.headless().tap("refuseBtn");
    // At 15 s the refusal due at 9 s would long have been added.
    f.advance(12);
    EXPECT_EQ(f.answers, std::vector<bool>{true});
    EXPECT_FALSE(f.shown());
}

TEST(SideShowVsPopup, ATapBesideItClosesItAtOnceAndTheRefusalStillGoesInTime) {
    Dialog f;
    f.open(10);
    f.advance(2);
    f.shell.headless().tapAt({20, 360});
    f.advance(0.3);
    EXPECT_FALSE(f.shown());
    EXPECT_TRUE(f.answers.empty());
    // 2 + 0.3 + 6.6 = 8.9 s, just short of the refusal; the next step passes 9 s. Closing the
    // dialog by a tap therefore must not stop its counter.
    f.advance(6.6);
    EXPECT_TRUE(f.answers.empty());
    f.advance(0.2);
    EXPECT_EQ(f.answers, std::vector<bool>{false});
}

TEST(SideShowVsPopup, ANewRequestTakesThePlaceOfTheDialogBefore) {
    Dialog f;
    f.open(10);
    // open() overwrites popup, so the first dialog is kept here to check that it has gone.
    auto first = f.popup;
    f.advance(2);
    f.open(6);  // the request again, as a table login replays it
    f.advance(0.3);
    EXPECT_FALSE(first->getParent());
    EXPECT_TRUE(f.shown());
    // Left alone, the first dialog would refuse 9 s after its opening and the second 5 s after its
    // own. This runs past both, so a single answer means the first counter was stopped.
    f.advance(20);
    EXPECT_EQ(f.answers, std::vector<bool>{false}) << "one refusal, from the dialog that stayed";
}

TEST(SideShowVsPopup, ClosingTheRoomEndsTheCounterWithoutAnAnswer) {
    Dialog f;
    f.open(10);
    f.advance(1);
    // Unlike a tap beside the dialog, leaving the scene ends the counter: 13 s in all pass without
    // an answer.
    poker().enterScene("app.scenes.HallScene");
    f.advance(12);
    EXPECT_TRUE(f.answers.empty());
}

TEST(SideShowVsPopup, TheDetailsNameBothSidesAndTheRequestLine) {
    DialogWithDetails f({{ASKER, {{"name", "Ravi"}, {"gender", 1}, {"icon", ""}, {"lid", 1}}},
                         {ME, {{"name", "Asha"}, {"gender", 2}, {"icon", ""}, {"lid", 1}}}});
    f.open(10);
    f.advance(0.4);
    ASSERT_TRUE(f.settled());
    const auto asked = f.peer.receivedCommand("User-infoByField");
    // param is itself JSON text inside a field, so it is parsed before the uid can be compared.
    EXPECT_EQ(Json::parse(asked[0].field("param"))["other_uid"], ASKER) << "the requester first";
    EXPECT_EQ(Json::parse(asked[1].field("param"))["other_uid"], ME);
    EXPECT_EQ(f.popup->requesterName()->getString(), "Ravi");
    EXPECT_EQ(f.popup->ownName()->getString(), "Asha");
    EXPECT_EQ(f.popup->requestText()->getString(), SideShowVsPopup::requestLine("Ravi"));
    // The comparison above would also pass if requestLine() dropped the name, so the name is
    // looked for separately.
    EXPECT_NE(f.popup->requestText()->getString().find("Ravi"), std::string::npos);
    EXPECT_EQ(DialogWithDetails::pictureOf(f.popup->requesterAvatar()), ResTable::Common_default_man);
    EXPECT_EQ(DialogWithDetails::pictureOf(f.popup->ownAvatar()), ResTable::Common_default_woman);
}

TEST(SideShowVsPopup, ARequesterWithoutANameIsShownByUidAndAFailedAvatarGetsTheDefaultPicture) {
    // Declared before the fixture, this peer is destroyed after it and can be reached for as long
    // as the dialog exists.
    testpeer::HttpPeer pictures;
    DialogWithDetails f({{ASKER, {{"gender", 2}, {"icon", pictures.imageUrl("gone.png")}, {"lid", 1}}}});
    f.open(10);
    f.advance(0.4);
    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.popup->requesterName()->getString(), std::to_string(ASKER));
    EXPECT_EQ(f.popup->requestText()->getString(), SideShowVsPopup::requestLine(std::to_string(ASKER)));
    EXPECT_EQ(DialogWithDetails::pictureOf(f.popup->requesterAvatar()), ResTable::Common_default_woman);
    // One request for the picture shows that the default came after a real attempt to load it.
    EXPECT_EQ(pictures.countFor("/img/gone.png"), 1u);
}

TEST(SideShowVsPopup, RefusedDetailsLeaveTheSideEmpty) {
    DialogWithDetails f({});
    // This replaces the answer for the command, so every details request gets a ret of 1.
    f.peer.setReply("User-infoByField", testpeer::HttpPeer::Reply::json({{"ret", 1}}));
    f.open(10);
    f.advance(0.4);
    // settled() would insist on two requests; here one request with nothing pending is enough.
    ASSERT_TRUE(testsupport::runFramesUntil(f.shell.headless(), [&] {
        return !f.peer.receivedCommand("User-infoByField").empty() && poker().HttpService->getPendingCount() == 0;
    }));
    EXPECT_EQ(f.popup->requesterName()->getString(), "");
    EXPECT_EQ(f.popup->requestText()->getString(), "");
    // Not even a default picture is put in when the details are refused.
    EXPECT_EQ(f.popup->requesterAvatar()->getChildrenCount(), 0u);
}
