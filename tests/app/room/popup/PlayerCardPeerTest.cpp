// The player card against the local peer: the profile of a seated bot from the backend, and a
// prop thrown from the card that the dealer charges and broadcasts and that flies to the bot's seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../PeerRoad.h"
#include "app/anim/HddjAnim.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/popup/RoomUserInfoPopup.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "engine/Sprite.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/PlayerCardCommands.h"
#include "app/manager/PopupManager.h"

using namespace rdv;
using roomtest::ME;
using P = SocketProtocol;

namespace {

// The time given to a popup's opening, with two frames on top so that what is due at the very end
// of it has run too.
constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;

// Joins the two servers a card needs: the dealer from PeerRoad for the table and the props, and an
// HTTP backend for the profiles.
struct CardAtTable : roomtest::PeerRoad {
    testpeer::HttpPeer backend;

    CardAtTable() { testpeer::PlayerCardCommands::install(backend); }

    SeatManager& seats() { return *room()->getController().ctx().seatManager; }
    // The seat of the first bot at the table.
    int botSeat() {
        // Looks through the five seats for a view with a positive uid that is not the player's
        // own. The result is -1 when nobody else is seated, so callers have to check it before
        // using it as a seat.
        for (int seat = 0; seat < 5; ++seat) {
            const SeatView* view = seats().getSeatByIndex(seat);
            if (view && view->getUid() > 0 && view->getUid() != ME) return seat;
        }
        return -1;
    }
    // A view's position is relative to its parent, so it is converted before it can be compared
    // with points of the screen. The seat must have a view.
    engine::Vec2 seatOnScreen(int seat) {
        const SeatView& view = *seats().getSeatByIndex(seat);
        return view.getParent()->convertToWorldSpace(view.getPosition());
    }
    // The seat nearest a point of the screen.
    int seatNearest(engine::Vec2 point) {
        // Seats without a view are passed over, and -1 remains if there are none. At equal
        // distance the lower seat wins, because only a smaller distance replaces the best one.
        int nearest = -1;
        float best = std::numeric_limits<float>::max();
        for (int seat = 0; seat < 5; ++seat) {
            if (!seats().getSeatByIndex(seat)) continue;
            const float d = seatOnScreen(seat).distance(point);
            if (d < best) best = d, nearest = seat;
        }
        return nearest;
    }
};

// Searches depth first and tests each child before its descendants. The starting node itself is
// not tested, and null means that no sprite below it shows the image.
std::shared_ptr<engine::Sprite> findPicture(const engine::Node& node, const std::string& image) {
    for (const auto& child : node.getChildren()) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(child);
        if (sprite && sprite->getImageName() == image) return sprite;
        if (auto found = findPicture(*child, image)) return found;
    }
    return nullptr;
}

}  // namespace

TEST(PlayerCardAtTheDealer, ShowsABotsProfileAndItsPropReachesTheBotsSeat) {
    CardAtTable t;
    ASSERT_TRUE(t.seatAtChipTable());
    // Comes before the tap, because opening the card is what requests the profile.
    poker().HttpService->setDefaultURL(t.backend.apiUrl());
    const int target = t.botSeat();
    ASSERT_GE(target, 0);
    const long long bot = t.seats().getSeatByIndex(target)->getUid();

    // The player taps the bot's seat, as at the table.
    ASSERT_TRUE(t.app().tap("seatBtn" + std::to_string(target)));
    t.app().advance(SHOWN);
    const auto& stack = qz().PopupManager->getPopups();
    ASSERT_FALSE(stack.empty());
    auto card = std::dynamic_pointer_cast<RoomUserInfoPopup>(stack.back().popup);
    ASSERT_TRUE(card) << "a tap on a seated player opens his card";
    // The card opens before its profile has arrived; the name turning non-empty marks the reply.
    ASSERT_TRUE(t.until([&] { return !card->nickName()->getString().empty(); }));
    // The expected profile comes from the peer's own function for the same uid, so the test holds
    // for whichever bot was found.
    const Json profile = testpeer::PlayerCardCommands::profileOf(bot, 2000);
    EXPECT_EQ(card->nickName()->getString(), profile["name"]);
    // The games played are the wins and losses of the 2000 entry added up.
    EXPECT_EQ(card->gameCount()->getString(),
              std::to_string(profile["poker"]["2000"]["win"].get<int>() + profile["poker"]["2000"]["lose"].get<int>()));

    const int mine = RoomInfo::getInstance().getMSeatId();
    ASSERT_TRUE(t.app().tap("proBtn0"));
    ASSERT_TRUE(t.until([&] { return !t.received(P::CLI_SEND_PRO).empty(); }));
    // The first prop button sends id 1 at a price of 40, with the bot as duid and the player as
    // uid.
    EXPECT_EQ(t.received(P::CLI_SEND_PRO).front(),
              (Json{{"uid", ME}, {"duid", bot}, {"id", 1}, {"money", 40}, {"cmd", P::CLI_SEND_PRO}}));
    t.app().advance(0.2);
    EXPECT_FALSE(card->getParent()) << "the card closes at once";

    // The dealer's broadcast makes the prop fly from the player's seat to the bot's.
    const std::string icon = HddjAnim::iconPath(1);
    std::shared_ptr<engine::Sprite> flying;
    // The predicate also keeps the sprite it finds, so its path can be followed after the wait.
    ASSERT_TRUE(t.dispatched([&] { return (flying = findPicture(*t.app().scene(), icon)) != nullptr; }));
    EXPECT_EQ(t.seatNearest(flying->getPosition()), mine);
    // Stops 0.05 seconds before the flight ends, when the prop is still in the air but already
    // nearest to the bot's seat.
    t.app().advance(HddjAnim::FLIGHT_TIME - 0.05);
    EXPECT_EQ(t.seatNearest(flying->getPosition()), target);
    EXPECT_EQ(qz().PlayerManager->getMoney(), t.dealer.account(static_cast<int>(ME)).money)
        << "the player's balance is what the dealer left him";
    // Checked before the second throw, so exactly one price of 40 is missing from the starting
    // money.
    EXPECT_EQ(t.dealer.account(static_cast<int>(ME)).money, t.settings().startMoney - 40);

    // The card of the player himself throws at himself.
    auto own = RoomUserInfoPopup::open(ME);
    t.app().advance(SHOWN);
    ASSERT_TRUE(t.app().tap("proBtn4"));
    ASSERT_TRUE(t.until([&] { return t.received(P::CLI_SEND_PRO).size() >= 2; }));
    // The fifth button sends id 6, so a prop's id does not follow from its button's index. Here
    // uid and duid are both the player.
    EXPECT_EQ(t.received(P::CLI_SEND_PRO).back(),
              (Json{{"uid", ME}, {"duid", ME}, {"id", 6}, {"money", 40}, {"cmd", P::CLI_SEND_PRO}}));
}

TEST(PlayerCardAtTheDealer, TheBackendAnswersAnotherPlayersProfileAndLeavesThePlayersOwnRecordAsItWas) {
    testsupport::BootedApp shell;
    testpeer::HttpPeer backend;
    // Set before the card commands are installed. The first request below shows that this reply
    // still serves the player's own User-info afterwards.
    backend.setReply("User-info", testpeer::HttpPeer::Reply::json({{"ret", 0}, {"info", {{"name", "Me"}}}}));
    testpeer::PlayerCardCommands::install(backend);
    poker().HttpService->setDefaultURL(backend.apiUrl());
    // Its address is handed to the requests as their owner, so it has to live until both replies
    // are in.
    const int owner = 0;
    std::vector<std::string> names;
    // The first request names no other_uid and is answered with the player's own record; the
    // second asks for uid 7.
    for (const Json& param : {Json::object(), Json{{"other_uid", 7}, {"gameid", 12000}}}) {
        PopupKit::request(&owner, {{"cmd", "User-info"}, {"param", param}},
                          [&](const Json& reply) { names.push_back(field<std::string>(reply["info"], "name")); });
    }
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(), [&] { return names.size() == 2; }));
    // The two replies may arrive in either order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Me", "Player 7"}));
}
