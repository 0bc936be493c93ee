// The shop as the built program meets it against the peer program, by taps on named buttons: the
// lobby's shop button opens it, the code-payment tab is chosen, a product's form is filled in and
// confirmed (a tap beside the box ends the typing first), and the order reaches the peer, whose details then show. The last frames go to
// build/<preset>/screenshots/road_shop.png and road_shop_codepay.png for people to look at.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

// The peer's pay modes are 1, 24, 30, 31 and 8, in that order: the second tab is the code payment.
const std::string TO_THE_SHOP = R"([{"tap": "_guestButton", "when": "shown"}, {"waitFor": "hallItemBtn1"}, {"wait": 30},
    {"tap": "btnMall", "when": "shown"}, {"waitFor": "goodBtn0"}, {"tap": "tabBtn1", "when": "shown"},
    {"waitFor": "goodBtn2"}, {"wait": 20},)";

struct Road {
    ClientRun run;
    std::string peerLog;
};

Road play(const std::string& shot, const std::string& steps) {
    ProgramRun road;
    EXPECT_TRUE(road.ready());
    Road result;
    result.run = road.play(TO_THE_SHOP + steps + R"({"exit": true}])", 3000, shot);
    road.stopPeer();
    result.peerLog = road.peer().out();
    return result;
}

bool logged(const Road& road, const std::string& line) { return road.peerLog.find(line) != std::string::npos; }

}  // namespace

TEST(ShopRoad, TheShopButtonOpensTheShopWithTheProductsOfTheChosenTab) {
    Road road = play("road_shop.png", "");
    EXPECT_EQ(road.run.code, 0) << road.run.out << road.run.err;
    EXPECT_TRUE(logged(road, R"(backend: Pay-getMode {"type":2)")) << road.peerLog;
    EXPECT_TRUE(logged(road, R"(backend: Pay-getAllPayList {"gid":)")) << road.peerLog;
    EXPECT_TRUE(logged(road, R"("mode":24,"type":2})")) << road.peerLog;
}

TEST(ShopRoad, ACodePaymentProductsOrderReachesThePeerAndItsDetailsShow) {
    Road road = play("road_shop_codepay.png", R"({"tap": "goodBtn0", "when": "shown"}, {"tap": "nameInput", "when": "shown"},
        {"text": "  Budi  "}, {"tap": [800, 470]}, {"wait": 20}, {"tap": "confirmBtn", "when": "shown"}, {"waitFor": "copyLink"},
        {"wait": 40},)");
    EXPECT_EQ(road.run.code, 0) << road.run.out << road.run.err;
    EXPECT_TRUE(logged(road, "backend: Pay-flinPayMethod")) << road.peerLog;
    EXPECT_TRUE(logged(road, R"(backend: Pay-createOrder {"mode":24,"id":"chips_24_1","name":"Budi","payMethod":11)"))
        << road.peerLog;
}
