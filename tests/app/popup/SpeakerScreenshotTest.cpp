// The loudspeaker popup with a few history lines, and the table invitation toast, drawn by the real
// renderer and written as PNGs for people to look at (build/<preset>/screenshots/speaker_send.png
// and speaker_invite.png).
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/SpeakerInvitePop.h"
#include "app/manager/SpeakerManager.h"
#include "app/popup/SendLabaPopup.h"
#include "app/scenes/BaseScene.h"
#include "app/support/HeldHttpClient.h"
#include "app/support/PopupLayout.h"
#include "app/support/UiKitFixture.h"
#include "core/Poker.h"
#include "engine/Label.h"
#include "support/BootedApp.h"
#include "support/Screenshots.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using testpeer::HttpPeer;
using testsupport::Rgb;

// Draws the popup and the toast with a real renderer, saves the pictures and samples a few pixels,
// comparing colours and not whole images. The first test boots the app and takes its history from
// an HTTP peer; the second repeats the popup at two other widths, with replies held in memory. In
// both, the replies come before the drawing, and the scene is drawn before the picture is saved or
// a pixel is read. Both end by removing the text measurer, which is global and would otherwise
// stay for later tests.
TEST(SpeakerScreens, ScreenshotsOfTheSendPopupWithItsHistoryAndOfTheInvitationToast) {
    HttpPeer peer;
    peer.setReply("User-propsNum", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"1000", 12}}}}));
    peer.setReply("Broadcast-sendLog",
                  HttpPeer::Reply::json({{"ret", 0},
                                         {"info",
                                          {{{"name", "Ann"}, {"text", "Who wants a game at table 5?"}, {"uid", 77}},
                                           {{"name", "System"}, {"text", "Bob won 250,000 chips!"}, {"uid", 0}},
                                           {{"name", "Ravi"}, {"text", "Good luck everyone"}, {"uid", 81}},
                                           {{"name", "System"}, {"text", "Maintenance tonight at 02:00"}}}}}));
    testsupport::BootedApp shell("linux", false);
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    // Set after the boot and before the popup exists, so that the popup's requests go to the peer.
    poker().HttpService->setDefaultURL(peer.apiUrl());

    auto popup = std::make_shared<SendLabaPopup>();
    popup->show();
    // Both replies must be in before the picture is taken, or the list would be drawn without its
    // lines.
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(),
                                            [] { return poker().HttpService->getPendingCount() == 0; }));
    popup->getLabaInput()->setText("See you at the table!");
    shell.headless().advance(0.3);
    // All four lines must appear, including the last one, whose record carries no uid at all.
    ASSERT_EQ(popup->getRecordListView()->getItems().size(), 4u);
    // Drawn once more by hand, so the saved picture and the sampled pixels show the typed text and
    // the filled list.
    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/speaker_send.png"));
    // The popup covers the bottom 407 pixels; above it the screen is dimmed.
    Rgb list = testsupport::pixelAt(renderer, 900, 100);
    // Heights count from the bottom: 100 lies inside the popup's 407 pixels, 600 lies above them.
    Rgb above = testsupport::pixelAt(renderer, 900, 600);
    EXPECT_GT(list.b, list.r) << "the popup's dark blue background";
    EXPECT_NE(list.b, above.b);

    // The popup is closed and another scene entered, so the second picture shows the toast without
    // the popup over it.
    popup->hide();
    shell.headless().advance(0.3);
    shell.enterBaseScene("GoldLobbyScene");
    qz().SpeakerManager->showSpeakerInvite(
        {{"name", "Mira"}, {"msg", "Join me at my table!"}, {"tid", 555}, {"gameid", 2000}, {"level", 2002}});
    shell.headless().advance(0.5);
    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/speaker_invite.png"));
    // The toast rests 18 pixels inside the right edge, 230 below the top.
    Rgb toast = testsupport::pixelAt(renderer, 1280 - 383 + 180, 720 - 230 + 85);
    // The toast's left edge is at 1280 - 383 = 897. The first sample, at 1077, is 180 pixels
    // inside it; this one, at 857, is 40 to its left. Both are at height 575.
    Rgb beside = testsupport::pixelAt(renderer, 1280 - 383 - 40, 720 - 230 + 85);
    EXPECT_NE(toast.r + toast.g + toast.b, beside.r + beside.g + beside.b);
    engine::Label::setTextMeasurer(nullptr);
}

TEST(SpeakerScreens, ScreenshotsOfTheSendPopupOnANarrowAndAWideScreen) {
    // The row keeps to the screen's edges: written as speaker_send_4x3.png and speaker_send_21x9.png.
    struct Shape {
        const char* file;
        float width;
    };
    // With a height of 720, a width of 960 gives 4:3 and 1680 gives 21:9.
    for (const Shape& shape : {Shape{"speaker_send_4x3.png", 960}, Shape{"speaker_send_21x9.png", 1680}}) {
        SCOPED_TRACE(shape.file);
        uitest::UiKitFixture f(shape.width, 720);
        // Real font metrics are needed here, as the layout check below depends on how wide the
        // texts come out.
        engine::Label::setTextMeasurer(std::make_shared<engine::TtfTextMeasurer>());
        auto owned = std::make_unique<engine::SdlRenderer>(static_cast<int>(shape.width), 720);
        // Taken before the pointer is moved into the director, which owns the renderer from then
        // on; the reference is good while the director keeps it.
        engine::SdlRenderer& renderer = *owned;
        renderer.setLogger([](const std::string&) {});
        f.app.director().setRenderer(std::move(owned));
        f.runScene();
        // Holds the requests until answerAll(), so this test needs neither a peer nor any waiting.
        uitest::HeldHttpClient transport(f.app.director());
        poker().HttpService = std::make_unique<HttpService>(transport);

        auto popup = std::make_shared<SendLabaPopup>();
        popup->show();
        // One reply serves both questions: the lines, and (no count in it) no horns.
        transport.answerAll(R"({"ret":0,"info":[{"name":"Ann","text":"Who wants a game at table 5?","uid":77},)"
                            R"({"name":"System","text":"Bob won 250,000 chips!","uid":0}]})");
        popup->getLabaInput()->setText("See you at the table!");
        f.app.advance(0.3);
        f.app.director().drawScene();
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/" + shape.file));
        // An empty list means that no layout fault was found at this width.
        EXPECT_EQ(uitest::popupLayoutFaults(*popup), std::vector<std::string>{});
        // The send button's blue stands 125 from the right edge, the horn 55 from the left.
        Rgb send = testsupport::pixelAt(renderer, shape.width - 125, 407 - 43);
        EXPECT_GT(send.b, send.r);
        // The popup goes first, then the service, while the transport the service was built on is
        // still alive; the transport is a local of this pass and ends with it.
        popup.reset();
        poker().HttpService.reset();
        engine::Label::setTextMeasurer(nullptr);
    }
}
