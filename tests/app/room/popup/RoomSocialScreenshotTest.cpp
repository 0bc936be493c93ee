// The table's chat, expression picker, invitation and free-chips popups over a seated table, drawn
// by the real renderer and written as PNGs for people to look at
// (build/<preset>/screenshots/room_*.png).
#include <gtest/gtest.h>

#include "../RoomFixture.h"
#include "app/module/redorevroom/popup/FacePopup.h"
#include "app/module/redorevroom/popup/FreeChipsPopup.h"
#include "app/module/redorevroom/popup/InviteFriendToPlayPop.h"
#include "app/module/redorevroom/popup/RoomChatPopup.h"
#include "support/NetworkWait.h"
#include "support/Screenshots.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/InviteAndBonusCommands.h"
#include "app/manager/PopupManager.h"

using namespace rdv;
using roomtest::ME;
using testsupport::Rgb;

namespace {

struct SocialShots : roomtest::RoomFixture {
    engine::SdlRenderer& renderer;
    testpeer::HttpPeer peer;

    // The base class is built before the members, so its shell already exists when the renderer is
    // bound to it. The peer's commands are installed and its address set before a test opens a
    // popup, so the popups' requests go to the local peer.
    SocialShots() : RoomFixture(12000), renderer(testsupport::useRealRenderer(shell.headless())) {
        testpeer::InviteAndBonusCommands::install(peer);
        poker().HttpService->setDefaultURL(peer.apiUrl());
        logIn({roomtest::player(501, 0), roomtest::player(502, 1), roomtest::player(ME, 2)});
        shell.headless().runFrames(2);
    }
    // A destructor's body runs before the members and the base are destroyed, so the measurer is
    // cleared while the shell still stands.
    ~SocialShots() { engine::Label::setTextMeasurer(nullptr); }

    testsupport::HeadlessApp& app() { return shell.headless(); }
    bool backendDone() {
        return testsupport::runFramesUntil(app(), [] { return poker().HttpService->getPendingCount() == 0; });
    }
    // Half a second lets a running animation end, and the explicit draw then makes the saved
    // picture show the state after it.
    void shoot(const std::string& name) {
        app().advance(0.5);
        app().director().drawScene();
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/" + name));
    }
    static int brightness(Rgb c) { return c.r + c.g + c.b; }
};

}  // namespace

TEST(RoomSocialScreenshots, TheChatOnItsTwoTabs) {
    SocialShots s;
    auto& player = *qz().PlayerManager;
    // Added before the chat opens, because the popup reads the history when it is built. The lines
    // cover a short text, one long enough to wrap and one in Devanagari script.
    player.insertChatMsg("Hello everyone!");
    player.insertChatMsg("Good luck to the whole table tonight, and may the best hand win every single pot");
    player.insertChatMsg("शुभकामनाएँ!");
    ASSERT_TRUE(s.app().tap("chatBtn"));
    auto chat = std::dynamic_pointer_cast<RoomChatPopup>(qz().PopupManager->getPopups().back().popup);
    ASSERT_TRUE(chat);
    chat->input()->setText("see you at the next table");
    s.shoot("room_chat.png");
    // The panel stands in the bottom-right corner: its body is drawn there, not on the left.
    EXPECT_NE(testsupport::pixelAt(s.renderer, 1280 - 244, 300), testsupport::pixelAt(s.renderer, 244, 300));

    chat->selectTab(RoomChatPopup::HISTORY);
    s.shoot("room_chat_history.png");
}

TEST(RoomSocialScreenshots, TheExpressionPicker) {
    SocialShots s;
    std::make_shared<FacePopup>()->show();
    s.shoot("room_face.png");
}

TEST(RoomSocialScreenshots, TheInvitationWithOneCandidateTicked) {
    SocialShots s;
    auto popup = std::make_shared<InviteFriendToPlayPop>();
    popup->show();
    s.app().advance(0.4);
    // The candidates come from the peer over HTTP, so frames have to run until all three have
    // arrived; ticking one earlier would find no row.
    ASSERT_TRUE(testsupport::runFramesUntil(s.app(), [&] { return popup->radios().size() == 3; }));
    popup->onItemClicked(1);
    s.shoot("room_invite.png");
}

TEST(RoomSocialScreenshots, TheFreeChipsOfferAndTheFinishedState) {
    SocialShots s;
    auto popup = std::make_shared<FreeChipsPopup>();
    popup->show();
    s.app().advance(0.4);
    // The claim button appears once the peer's answer has been handled, which makes it the sign
    // that the offer is ready to draw.
    ASSERT_TRUE(testsupport::runFramesUntil(s.app(), [&] { return popup->findByName("claimBtn") != nullptr; }));
    s.shoot("room_free_chips.png");

    // The finished state is reached by giving the open popup a new configuration, so the picture
    // needs no claim and no second answer from the peer.
    popup->updateConfig({{"ret", 0}, {"info", {{"baseChip", 2000}, {"money1", 1}, {"money2", 1}}}});
    s.shoot("room_free_chips_done.png");
}
