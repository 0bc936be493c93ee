// The login screen's language bar and its pictures, and the two popups of the start scene: the
// store-update prompt's text area and the tester's server switch.
#include <gtest/gtest.h>

#include <string>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PopupManager.h"
#include "app/popup/PopupKit.h"
#include "app/module/login/LoginView.h"
#include "app/module/login/ServerSetPopup.h"
#include "app/popup/UpdateWindow.h"
#include "app/scenes/LoginScene.h"
#include "core/GlobalSettings.h"
#include "core/utils/PushCenter.h"
#include "engine/Label.h"
#include "support/LoginPeerFixture.h"
#include "support/Screenshots.h"

using namespace rdv;
using testsupport::LoginPeerFixture;

namespace {

// Seconds to advance after opening and after closing a popup. They leave a margin over the 0.29 s
// show animation and the 0.15 s dismissal, so a popup has settled or gone when it is checked.
constexpr double POPUP_SHOWN = 0.35;
constexpr double POPUP_GONE = 0.25;

// Asks the fixture for its view on every call, so the caption is still the right one after a
// shutdown and a new boot have replaced the view.
std::string guestCaption(LoginPeerFixture& f) { return f.view()._guestButton->getLabel()->getString(); }

}  // namespace

TEST(LoginView, TheLanguageBarSwitchesTheTextsAndRemembersTheChoice) {
    LoginPeerFixture f;
    auto& view = f.view();
    EXPECT_FALSE(view.enBtn->isEnabled()) << "English is current on a first start";
    EXPECT_TRUE(view.indiaBtn->isEnabled());
    EXPECT_FALSE(view.inBtn->isVisible());
    EXPECT_EQ(guestCaption(f), "Guest Login");

    ASSERT_TRUE(f.shell.headless().tap("indiaBtn"));
    EXPECT_EQ(qz().GameState->getInt(Const::KEY_LANGUAGE), 2);
    EXPECT_EQ(settings::LANG, settings::LANG_INDIA);
    EXPECT_EQ(guestCaption(f), "गेस्ट लॉगिन");
    EXPECT_EQ(view._fbButton->getLabel()->getString(), PopupKit::text("LOGIN", "FACEBOOK_TEXT"));
    EXPECT_EQ(view.langLabel->getString(), "भाषा:");
    EXPECT_TRUE(view.enBtn->isEnabled());
    EXPECT_FALSE(view.indiaBtn->isEnabled());
    EXPECT_EQ(view.indiaBtn->getLabel()->getTextColor(), engine::Color4B(LoginView::CURRENT_LANGUAGE_COLOR, 255));

    // The current language's button takes no tap.
    f.shell.headless().advance(0.2);
    // The 7 is a marker. The language is already Hindi, so a handled tap would write 2 again and
    // could not be told from an ignored one; with 7 stored, any write shows.
    qz().GameState->putInt(Const::KEY_LANGUAGE, 7);
    ASSERT_TRUE(f.shell.headless().tap("indiaBtn"));
    EXPECT_EQ(qz().GameState->getInt(Const::KEY_LANGUAGE), 7);

    // The next start opens in the stored language; a stored Arabic choice leaves both shown
    // buttons enabled.
    qz().GameState->putInt(Const::KEY_LANGUAGE, 2);
    f.shutdown();
    f.boot();
    EXPECT_EQ(guestCaption(f), "गेस्ट लॉगिन");
    // Language 1 belongs to inBtn, which is hidden on this screen. It is the one disabled as
    // current, so neither of the two visible buttons is, and both can still be tapped.
    qz().GameState->putInt(Const::KEY_LANGUAGE, 1);
    f.shutdown();
    f.boot();
    EXPECT_TRUE(f.view().enBtn->isEnabled());
    EXPECT_TRUE(f.view().indiaBtn->isEnabled());
    EXPECT_FALSE(f.view().inBtn->isEnabled());
}

TEST(LoginView, ScreenshotsOfTheLoginScreenInEnglishAndHindi) {
    // Booting waits until the real renderer is in place, so that the login screen is built and
    // drawn with it from its first frame.
    LoginPeerFixture f({.bootNow = false});
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(f.shell.headless());
    f.boot();
    auto& director = f.shell.headless().director();
    director.drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/login_en.png"));

    // The guest button is orange, the Facebook button blue, the language bar dark.
    engine::Vec2 guest = f.view()._guestButton->getPosition();
    engine::Vec2 fb = f.view()._fbButton->getPosition();
    // The samples are taken 140 and 30 units away from each button's position, since the caption
    // could cover the colour at the middle. Only the channels are compared, red over blue for the
    // guest button and blue over red for Facebook, so a slightly different shade still passes.
    testsupport::Rgb g = testsupport::pixelAt(renderer, guest.x - 140, guest.y - 30);
    testsupport::Rgb b = testsupport::pixelAt(renderer, fb.x - 140, fb.y - 30);
    EXPECT_GT(g.r, g.b);
    EXPECT_GT(b.b, b.r);
    testsupport::Rgb bar = testsupport::pixelAt(renderer, 20, 20);
    // The three channels add up to at most 765, so a sum under 120 means a nearly black bar.
    EXPECT_LT(bar.r + bar.g + bar.b, 120);

    ASSERT_TRUE(f.shell.headless().tap("indiaBtn"));
    director.drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/login_hi.png"));
    // The text measurer is static state of Label and not of this fixture. Clearing it keeps the
    // one used with the real renderer from being called by later tests.
    engine::Label::setTextMeasurer(nullptr);
}

TEST(LoginView, TheDebugButtonOpensTheServerSwitch) {
    LoginPeerFixture f({.debug = 1});
    ASSERT_TRUE(f.shell.headless().tap("debugBtn"));
    f.shell.headless().advance(POPUP_SHOWN);
    const auto& popups = qz().PopupManager->getPopups();
    ASSERT_EQ(popups.size(), 1u);
    // The stack holds popups by their base type; the cast gives null for any other kind, so the
    // next check also proves which popup the button opened.
    auto popup = std::dynamic_pointer_cast<ServerSetPopup>(popups.back().popup);
    ASSERT_TRUE(popup);
    // Its centre 210 from the left edge and 275 below the top.
    EXPECT_FLOAT_EQ(popup->getPositionX(), 210);
    // Y counts up from the bottom of the 720 high design area, so 275 below the top is 445.
    EXPECT_FLOAT_EQ(popup->getPositionY(), 720 - 275);
}

TEST(ServerSetPopup, TheTestDeviceIdIsShownSavedAndCleared) {
    LoginPeerFixture f({.debug = 1});
    // A value is planted first, to show that constructing the popup resets Const->imei and does
    // not merely leave it as it was.
    qz().Const->imei = "left over";
    auto empty = std::make_shared<ServerSetPopup>();
    EXPECT_EQ(empty->imeiInput()->getText(), "");
    EXPECT_FALSE(qz().Const->imei.has_value()) << "no stored test id: the device's own";

    qz().GameState->putString(Const::KEY_TEST_IMEI, "imei-42");
    auto popup = std::make_shared<ServerSetPopup>();
    EXPECT_EQ(popup->imeiInput()->getText(), "imei-42");
    popup->show();
    f.shell.headless().advance(POPUP_SHOWN);

    // clear() empties three places together: the id in use, the stored text and the input field.
    // If one were left, the old id would come back at the next login or the next opening of the
    // popup.
    popup->clear();
    EXPECT_FALSE(qz().Const->imei.has_value());
    EXPECT_EQ(qz().GameState->getString(Const::KEY_TEST_IMEI), "");
    EXPECT_EQ(popup->imeiInput()->getText(), "");
    EXPECT_TRUE(qz().PopupManager->isTopLevelPopUp(popup)) << "clearing keeps it open";

    popup->imeiInput()->setText("imei-77");
    ASSERT_TRUE(f.shell.headless().tap("saveBtn"));
    f.shell.headless().advance(POPUP_GONE);
    // Saving writes both the id in use and the stored one, so it counts at once and also after a
    // restart.
    EXPECT_EQ(qz().Const->imei, "imei-77");
    EXPECT_EQ(qz().GameState->getString(Const::KEY_TEST_IMEI), "imei-77");
    EXPECT_TRUE(qz().PopupManager->getPopups().empty()) << "saving closes it";

    // Saving an empty field stores an empty text: the next login sends the device's own id.
    auto again = std::make_shared<ServerSetPopup>();
    again->imeiInput()->setText("");
    // This popup was never shown, so save() also has to get through its closing step for a popup
    // that is not on the stack.
    again->save();
    EXPECT_EQ(qz().GameState->getString(Const::KEY_TEST_IMEI), "");
}

TEST(ServerSetPopup, AChoiceMarksItsRowAndTheStartSceneAsksThatGateway) {
    LoginPeerFixture f({.debug = 1});
    std::vector<Json> choices;
    // The address of `choices` serves as the listener's tag. The callback refers to that local
    // vector, so it must be removed by the same tag before the test returns, or a later event
    // would write into a vector that no longer exists.
    PushCenter::addListener(EventNameTable::EVT_SERVER_SET, [&](const Json& c) { choices.push_back(c); }, &choices);
    // Both gateways are the peer here; it now names another login address.
    f.login.setGatewayInfo({{"login", "http://live.example/login"}});
    auto popup = std::make_shared<ServerSetPopup>();
    popup->show();
    f.shell.headless().advance(POPUP_SHOWN);
    EXPECT_FALSE(popup->isMarked(ServerSetPopup::TEST_SERVER));
    EXPECT_FALSE(popup->isMarked(ServerSetPopup::RELEASE_SERVER));

    // Booting may already have asked the gateway, so the later check compares against this count
    // and not against zero.
    const size_t gatewaysBefore = f.login.gatewayRequests().size();
    ASSERT_TRUE(f.shell.headless().tap("testServerBtn"));
    f.shell.headless().advance(0.2);
    ASSERT_TRUE(f.shell.headless().tap("testServerBtn"));
    // Tapping the row that is already marked announces the choice again, so a tester can repeat
    // the gateway request without switching away and back.
    EXPECT_EQ(choices, (std::vector<Json>{1, 1}));
    EXPECT_TRUE(popup->isMarked(ServerSetPopup::TEST_SERVER));
    EXPECT_FALSE(popup->isMarked(ServerSetPopup::RELEASE_SERVER));
    EXPECT_EQ(f.loginBridge->payEnvs.back(), "DEBUG");
    // The answer arrives over HTTP some time after the tap, so the address has to be waited for.
    // The peer names a new address for each choice, so an address left from the step before cannot
    // satisfy the wait.
    ASSERT_TRUE(f.waitUntil([&] { return qz().Const->HOST_URL == "http://live.example/login"; }));
    EXPECT_GE(f.login.gatewayRequests().size(), gatewaysBefore + 1);

    // An answer without `ret` is taken too; nothing but the addresses follows.
    f.login.setGatewayReply(testpeer::HttpPeer::Reply::json({{"info", {{"login", "http://other.example/login"}}}}));
    f.shell.headless().advance(0.2);
    ASSERT_TRUE(f.shell.headless().tap("releaseServerBtn"));
    EXPECT_EQ(choices.back(), 2);
    EXPECT_TRUE(popup->isMarked(ServerSetPopup::RELEASE_SERVER));
    EXPECT_FALSE(popup->isMarked(ServerSetPopup::TEST_SERVER));
    EXPECT_EQ(f.loginBridge->payEnvs.back(), "RELEASE");
    ASSERT_TRUE(f.waitUntil([&] { return qz().Const->HOST_URL == "http://other.example/login"; }));
    // Choosing a server only replaces the addresses; it must not start a login by itself.
    EXPECT_TRUE(f.login.loginRequests().empty());
    EXPECT_TRUE(qz().PopupManager->isTopLevelPopUp(popup)) << "the popup stays open";
    PushCenter::removeListenersByTag(&choices);
}

TEST(UpdateWindow, ShortNotesSitAtTheTopAndLongOnesScroll) {
    LoginPeerFixture f;
    auto shortNotes = std::make_shared<UpdateWindow>(Json{{"force", 0}, {"content", "Faster tables.\nNew gifts."}});
    // The scroll area's inner container never gets smaller than the visible area. Y counts up, so
    // text shorter than the area has to be placed at TEXT_HEIGHT to begin at the top; at its own
    // height it would sink to the bottom.
    EXPECT_FLOAT_EQ(shortNotes->textArea()->getInnerContainerSize().height, UpdateWindow::TEXT_HEIGHT);
    EXPECT_FLOAT_EQ(shortNotes->content()->getPositionY(), UpdateWindow::TEXT_HEIGHT) << "its top at the area's top";

    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += "Line " + std::to_string(i) + "\n";
    auto longNotes = std::make_shared<UpdateWindow>(Json{{"force", 1}, {"content", thirty}});
    const float height = longNotes->content()->getContentSize().height;
    EXPECT_GT(height, UpdateWindow::TEXT_HEIGHT);
    // Once the text is higher than the visible area, the inner container takes exactly the text's
    // height, so the last line can be scrolled into view with no blank space after it.
    EXPECT_FLOAT_EQ(longNotes->textArea()->getInnerContainerSize().height, height);
    EXPECT_FALSE(longNotes->close) << "a forced prompt has no close button";
    EXPECT_TRUE(shortNotes->close);

    // Without a store address the optional prompt's button only closes it.
    auto bare = std::make_shared<UpdateWindow>(Json{{"force", 0}, {"content", ""}});
    bare->show();
    f.shell.headless().advance(POPUP_SHOWN);
    ASSERT_TRUE(f.shell.headless().tap("updateBtn"));
    f.shell.headless().advance(POPUP_GONE);
    EXPECT_TRUE(qz().PopupManager->getPopups().empty());
}
