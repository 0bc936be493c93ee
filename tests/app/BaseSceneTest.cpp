/*
 * Checks what happens when a player comes back from a table: the chips are compared with those
 * recorded before it, and a win may lead to a rating offer, its reward claim, the store page and a
 * counted share. The fixture boots the app, points its HTTP service at a local peer and records
 * sounds and opened addresses. Tests call the return logic directly or enter a scene, run frames
 * until the backend is idle, and then read the global state, the peer's received commands and the
 * share counter.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/PopupManager.h"
#include "app/common/Audio.h"
#include "app/popup/CommonPopup.h"
#include "app/scenes/BaseScene.h"
#include "core/Poker.h"
#include "engine/Md5.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/ui/OpenUrl.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

using namespace rdv;
using testpeer::HttpPeer;

namespace {

constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;
constexpr double GONE = 0.15 + 2 * testsupport::HeadlessApp::FRAME;

// Follows the app's clock, so the day changes when a test advances that clock. The share key and
// the day gate's stored date use the same text.
std::string today() {
    auto now = static_cast<std::time_t>(poker().getTime());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

// The booted app back in the lobby after a table, its backend the local peer.
struct AfterRoom {
    engine::SilentAudioEngine audio;
    testsupport::BootedApp shell;
    HttpPeer peer;
    std::vector<std::string> opened;
    // Members initialise in declaration order, so this is bound after shell has booted the app.
    Const& c = *qz().Const;

    AfterRoom() {
        engine::AudioEngine::setInstance(&audio);
        engine::setOpenUrlLogger([this](const std::string& line) { opened.push_back(line); });
        poker().HttpService->setDefaultURL(peer.apiUrl());
        qz().PlayerManager->setUid(1001);
        c.hasEnterRoom = true;
        c.fansURL = "https://store.example/app";
        peer.setReply("Grade-winGradeConfig", HttpPeer::Reply::json({{"ret", 0}, {"info", {{"money", 300}}}}));
        peer.setReply("Grade-reward", HttpPeer::Reply::json({{"ret", 0}}));
    }
    ~AfterRoom() {
        // The logger captures this object and the audio engine is a member of it, so both are
        // unhooked before the members are destroyed.
        engine::setOpenUrlLogger(nullptr);
        engine::AudioEngine::setInstance(nullptr);
    }
    testsupport::HeadlessApp& app() { return shell.headless(); }
    // Relies on hasEnterRoom, which the constructor sets. outRoomLogic clears it, so a second call
    // on the same fixture skips the check unless the flag is set again.
    void returnWith(long long before, long long now) {
        c.preToRoom = before;
        qz().PlayerManager->setMoney(now);
        BaseScene("HallScene").outRoomLogic();
    }
    bool waitForBackend() {
        return testsupport::runFramesUntil(app(), [] { return poker().HttpService->getPendingCount() == 0; });
    }
    // Null when no popup is open, and also when the last one is not a CommonPopup.
    std::shared_ptr<CommonPopup> dialog() const {
        const auto& popups = qz().PopupManager->getPopups();
        return popups.empty() ? nullptr : std::dynamic_pointer_cast<CommonPopup>(popups.back().popup);
    }
    int sharesToday() const {
        return qz().GameState->getInt(BaseScene::gameShareKey(today(), qz().PlayerManager->getUid()), 0);
    }
    int played(std::string_view file) const {
        int n = 0;
        // rfind at position 0 is a prefix test, so whatever the log holds after the file name is
        // ignored.
        for (const auto& call : audio.calls) n += call.rfind("playEffect " + std::string(file), 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(BaseScene, OnlyATableSceneSoundsItsPageSwitchWhenItHasAppeared) {
    AfterRoom f;
    for (const char* module : {"app.scenes.HallScene", "app.scenes.LoginScene"}) {
        poker().enterScene(module);
        f.app().runFrames(2);
    }
    EXPECT_EQ(f.played(AudioTable::REDOREV_SWITCH), 0);
    poker().enterScene("app.module.redorevroom.RedorevRoomScene");
    f.app().runFrames(2);
    EXPECT_EQ(f.played(AudioTable::REDOREV_SWITCH), 1);
}

TEST(BaseScene, BackFromATableWithoutARecordedStakeOnlyNotesTheChips) {
    AfterRoom f;
    qz().PlayerManager->setMoney(800);
    poker().enterScene("app.scenes.HallScene");  // the lobby runs the check when it has appeared
    f.app().runFrames(2);
    // This test records no chips in preToRoom, so the 800 is not taken for a win and is only
    // stored.
    EXPECT_EQ(f.c.exitRoom, 800);
    EXPECT_FALSE(f.c.hasEnterRoom);
    EXPECT_FALSE(f.dialog());
    EXPECT_EQ(f.peer.receivedCommand("Grade-winGradeConfig").size(), 0u) << "no rating offer asked";
    // A second check finds the flag cleared.
    qz().PlayerManager->setMoney(900);
    BaseScene("HallScene").outRoomLogic();
    EXPECT_EQ(f.c.exitRoom, 800);
}

TEST(BaseScene, AWinOffersTheRatingRewardAndConfirmingClaimsItOpensTheStoreAndCountsAShare) {
    AfterRoom f;
    f.c.isShowGradeWin = true;
    f.c.gameShareTimes = 2;
    f.returnWith(100, 150);
    // 150 against 100 is a win, which resets both amounts; a return without a gain leaves them at
    // their values.
    EXPECT_EQ(f.c.preToRoom, 0);
    EXPECT_EQ(f.c.exitRoom, 0);
    EXPECT_FALSE(f.c.hasEnterRoom);
    // The dialog needs the amount from the config reply, so the request must finish before its
    // opening time is run.
    ASSERT_TRUE(f.waitForBackend());
    f.app().advance(SHOWN);
    auto dialog = f.dialog();
    ASSERT_TRUE(dialog);
    // The 300 in the peer's reply is shown as 3.00, so amounts are in hundredths.
    EXPECT_EQ(f.app().labelText("message"), "Give 5 star get free 3.00 chips!");
    EXPECT_EQ(dialog->getTwoBtn2()->getLabel()->getString(), "Give 5 star");
    EXPECT_EQ(dialog->getTwoBtn1()->getLabel()->getString(), "Cancel");
    // The share is counted when the offer closes, not when it opens.
    EXPECT_EQ(f.sharesToday(), 0);

    const auto& confirm = *dialog->getTwoBtn2();
    f.app().tapAt(confirm.convertToWorldSpace({confirm.getContentSize().width / 2, confirm.getContentSize().height / 2}));
    f.app().advance(GONE);
    // The local pointer keeps the closed dialog alive, so its missing parent can still be checked.
    EXPECT_FALSE(dialog->getParent());
    EXPECT_FALSE(f.c.isShowGradeWin);
    ASSERT_TRUE(f.waitForBackend());
    const auto claims = f.peer.receivedCommand("Grade-reward");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_NE(claims[0].field("param").find("winGrade"), std::string::npos);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_NE(f.opened[0].find("https://store.example/app"), std::string::npos);
    EXPECT_EQ(f.sharesToday(), 1);
}

TEST(BaseScene, ClosingTheOfferWithoutConfirmingStillCountsAShareAndKeepsTheSwitch) {
    AfterRoom f;
    f.c.isShowGradeWin = true;
    f.c.gameShareTimes = 2;
    f.returnWith(100, 150);
    ASSERT_TRUE(f.waitForBackend());
    f.app().advance(SHOWN);
    ASSERT_TRUE(f.dialog());
    f.app().pressBack();
    f.app().advance(GONE);
    EXPECT_FALSE(f.dialog());
    EXPECT_TRUE(f.c.isShowGradeWin);
    EXPECT_TRUE(f.opened.empty());
    EXPECT_EQ(f.sharesToday(), 1);
}

// Each block builds its own fixture, so the switch, the day gate and the share counter start
// afresh. The blocks differ in whether a share is counted: a win that gets no offer because of the
// switch or the gate counts one at once, while no win or no amount counts none.
TEST(BaseScene, NoOfferWithoutAWinAServerSwitchADayGateOrARewardAmount) {
    {
        SCOPED_TRACE("no more chips than before");
        AfterRoom f;
        f.c.isShowGradeWin = true;
        f.c.gameShareTimes = 5;
        f.returnWith(100, 100);
        EXPECT_EQ(f.c.preToRoom, 100);
        EXPECT_EQ(f.c.exitRoom, 100);
        EXPECT_FALSE(f.c.hasEnterRoom);
        EXPECT_EQ(f.sharesToday(), 0);
    }
    {
        SCOPED_TRACE("the server's switch is off: the day gate is still asked, a share is counted");
        AfterRoom f;
        f.c.gameShareTimes = 5;
        f.returnWith(100, 150);
        // The stored date is the trace that the day gate was asked.
        EXPECT_EQ(qz().GameState->getString(PlayerManager::KEY_REMARK_DATA), today());
        EXPECT_EQ(f.sharesToday(), 1);
        EXPECT_EQ(f.peer.receivedCommand("Grade-winGradeConfig").size(), 0u) << "no rating offer asked";
    }
    {
        SCOPED_TRACE("the day gate has said yes twice today");
        AfterRoom f;
        f.c.isShowGradeWin = true;
        f.c.gameShareTimes = 5;
        // Asking the gate uses it up: these two calls take the day's two yes answers, so the one
        // made during the return gets a no.
        qz().PlayerManager->isShowRemark();
        qz().PlayerManager->isShowRemark();
        f.returnWith(100, 150);
        EXPECT_EQ(f.sharesToday(), 1);
        EXPECT_EQ(f.peer.receivedCommand("Grade-winGradeConfig").size(), 0u) << "no rating offer asked";
    }
    {
        SCOPED_TRACE("the reward answer carries no amount");
        AfterRoom f;
        f.c.isShowGradeWin = true;
        f.c.gameShareTimes = 5;
        // Replaces the fixture's reply for this command with one that has no money field.
        f.peer.setReply("Grade-winGradeConfig", HttpPeer::Reply::json({{"ret", 0}, {"info", rdv::Json::object()}}));
        f.returnWith(100, 150);
        ASSERT_TRUE(f.waitForBackend());
        f.app().advance(SHOWN);
        EXPECT_FALSE(f.dialog());
        EXPECT_EQ(f.sharesToday(), 0);
    }
}

TEST(BaseScene, ShareOffersAreCountedPerDayAndPlayerUpToTheServersLimit) {
    AfterRoom f;
    f.c.gameShareTimes = 0;
    EXPECT_FALSE(BaseScene::canShowSharePop());
    EXPECT_EQ(f.sharesToday(), 0);

    f.c.gameShareTimes = 2;
    // The check does the counting itself: with a limit of 2 it says yes at 0 and at 1, then no at
    // 2 without adding, so the counter stays at 2.
    EXPECT_TRUE(BaseScene::canShowSharePop());
    EXPECT_TRUE(BaseScene::canShowSharePop());
    EXPECT_FALSE(BaseScene::canShowSharePop());
    EXPECT_EQ(f.sharesToday(), 2);
    EXPECT_EQ(BaseScene::gameShareKey("20261226", 1001), engine::Md5::fromText("20261226##gameShare##1001"));

    // Another player, and the next day, start counters of their own.
    qz().PlayerManager->setUid(1002);
    EXPECT_TRUE(BaseScene::canShowSharePop());
    // Player 1001 had used up both shares; a day later the date in the key differs, so the count
    // starts from 0 again.
    f.app().clock().advance(24 * 3600);
    qz().PlayerManager->setUid(1001);
    EXPECT_TRUE(BaseScene::canShowSharePop());
}
