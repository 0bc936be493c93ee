// The money screens drawn by the real renderer over the lobby, written as PNGs for people to look
// at (build/<preset>/screenshots/money_*.png): the monthly card's holder and buyer views, the safe
// box on both tabs, the bankruptcy offers, the coin records and the gold profile with a bubble.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/module/MoneyFixture.h"
#include "app/module/gold/CoinRecordPopup.h"
#include "app/module/gold/GoldBankruptPopup.h"
#include "app/module/gold/UserInfoPopup.h"
#include "app/module/gold/UserInfoTipPopup.h"
#include "app/module/store/AlmsPopup.h"
#include "app/module/store/SafeBoxPopup.h"
#include "support/Screenshots.h"

using namespace rdv;
using moneytest::MoneyFixture;

namespace {

class MoneyScreenshots : public MoneyFixture {
protected:
    // The base fixture has already entered the lobby when the real renderer is put in place, so
    // only what follows is drawn by it.
    MoneyScreenshots() : renderer(testsupport::useRealRenderer(headless())) {}
    // The text measurer is a static setting of Label that outlives this fixture, so it is cleared
    // for the tests that run afterwards.
    ~MoneyScreenshots() override { engine::Label::setTextMeasurer(nullptr); }
    void save(const std::string& name) {
        headless().runFrames(2);
        headless().director().drawScene();
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/money_" + name + ".png"));
    }

    engine::SdlRenderer& renderer;
};

}  // namespace

TEST_F(MoneyScreenshots, TheMonthlyCardsHolderAndBuyerViews) {
    {
        // The peer's state is shared and guarded by this mutex. The block releases it before
        // open(), which waits for replies made from that state.
        std::lock_guard lock(money->mutex);
        money->holdsCard = true;
        money->receiveCount = 3;
        money->notReceiveCount = 27;
        money->isGive = 1;
    }
    auto holder = open<AlmsPopup>();
    save("alms_holder");
    holder->hide();
    headless().advance(0.4);
    // Changed before the next open(), since the view follows what the peer answers at that time.
    money->holdsCard = false;
    open<AlmsPopup>();
    save("alms_buyer");
}

TEST_F(MoneyScreenshots, TheSafeBoxOnBothTabs) {
    player().setSafebox(5000);
    auto popup = open<SafeBoxPopup>();
    // The popup opens on the TAG_OUT tab, so no gotoTab is needed before the first picture.
    popup->inputBox(SafeBoxPopup::TAG_OUT)->setText("250");
    save("safebox_out");
    popup->gotoTab(SafeBoxPopup::TAG_SAVE);
    save("safebox_save");
}

TEST_F(MoneyScreenshots, TheBankruptcyOffers) {
    app().gameId = 12000;
    open<GoldBankruptPopup>();
    headless().advance(1.5);
    save("bankrupt");
    // Unlike GoldMoney, this fixture does not reset the game id, so the test does it by hand.
    app().gameId = 0;
}

TEST_F(MoneyScreenshots, TheCoinRecordsAndTheGoldProfile) {
    player().setGold(123456);
    auto records = open<CoinRecordPopup>();
    EXPECT_TRUE(settle());
    save("coin_records");
    records->onDropDown();
    headless().advance(0.35);
    save("coin_records_types");
    // Clears the records away so that the profile is drawn without them.
    qz().PopupManager->removePopup(records);
    headless().advance(0.4);

    money->isGiveGold = 23456;
    // 23456 of 123456 is withdrawable, so the profile splits into 234.56 and 1,000.00, both parts
    // visible in the picture.
    peer.setReply("User-info", testpeer::HttpPeer::Reply::json(
                                   {{"ret", 0}, {"info", {{"name", "Guest 1001"}, {"gold", 123456}, {"isGiveGold", 23456}}}}));
    open<gold::UserInfoPopup>();
    save("gold_profile");
    // The bubble is shown directly by its tag, without tapping the profile's help button.
    std::make_shared<UserInfoTipPopup>(UserInfoTipPopup::TAG_DEPOSITED)->show();
    headless().advance(0.35);
    save("gold_profile_bubble");
}
