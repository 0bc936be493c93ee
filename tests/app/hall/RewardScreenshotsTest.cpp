// The reward screens drawn by the real renderer over the lobby, written as PNGs for people to look
// at (build/<preset>/screenshots/reward_*.png): the reward panel with three boxes, the sign-in at
// its fifth day, the mail list, the address form and the phone-card confirmation.
#include <gtest/gtest.h>

#include "app/popup/AddressPopup.h"
#include "app/popup/ConfirmPhoneCardPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/popup/MessagePopup.h"
#include "app/popup/SignPopup.h"
#include "app/hall/LobbyFixture.h"
#include "support/Screenshots.h"
#include "testpeer/http/RewardCommands.h"
#include "app/anim/AnimManager.h"

using namespace rdv;
using namespace hallttest;

namespace {

class RewardScreenshots : public LobbyFixture {
protected:
    RewardScreenshots() : renderer(testsupport::useRealRenderer(headless())) {
        testpeer::RewardCommands::install(peer);
        enterLobby();
        EXPECT_TRUE(settle());
    }
    ~RewardScreenshots() override { engine::Label::setTextMeasurer(nullptr); }
    void save(const std::string& name) {
        headless().director().drawScene();
        EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/reward_" + name + ".png"));
    }

    engine::SdlRenderer& renderer;
};

Json signData(int num) {
    Json config = Json::array();
    for (int day = 1; day <= 6; ++day) config.push_back({{"money", day * 1000}});
    return {{"reward_info", {{"num", num}}}, {"config", config}};
}

}  // namespace

TEST_F(RewardScreenshots, TheRewardPanelWithThreeBoxes) {
    qz().AnimManager->playMoneyAnimation(12500, 30, 100000);
    headless().advance(0.45);
    save("three_boxes");
    // The middle box stands at the centre, lit.
    testsupport::Rgb middle = testsupport::pixelAt(renderer, 640, 370);
    EXPECT_GT(middle.r + middle.g + middle.b, 0);
}

TEST_F(RewardScreenshots, TheSignInOnItsFifthDay) {
    std::make_shared<SignPopup>(signData(4))->show();
    headless().advance(1);
    save("sign_in_day5");
}

TEST_F(RewardScreenshots, TheMailListAndTheNotices) {
    auto popup = std::make_shared<MessagePopup>();
    popup->show();
    headless().advance(0.4);
    ASSERT_TRUE(settle());
    headless().runFrames(2);
    save("mail_list");
    popup->gotoTab(MessagePopup::TAG_NOTICE);
    ASSERT_TRUE(settle());
    headless().runFrames(2);
    save("notices");
}

TEST_F(RewardScreenshots, TheDeliveryForms) {
    auto form = std::make_shared<AddressPopup>(std::nullopt, [](const Json&) {});
    form->show();
    headless().advance(0.4);
    ASSERT_TRUE(settle());
    headless().runFrames(2);
    save("address_form");
    form->hide();
    headless().advance(0.4);
    std::make_shared<ConfirmPhoneCardPopup>(31, "Telkomsel", "Pulsa 50.000", "", 2, "point")->show();
    headless().advance(0.4);
    save("phone_card");
}
