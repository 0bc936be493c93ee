// The table's chat and expressions against the local peer's dealer: what the chat popup and the
// expression picker send, and what the table echoes back reaching the seats' bubbles and the chat
// history. The popups show nothing themselves: every bubble here came back from the dealer.
#include <gtest/gtest.h>

#include "../PeerRoad.h"
#include "app/anim/ChatBubbleAnim.h"
#include "app/module/redorevroom/popup/FacePopup.h"
#include "app/module/redorevroom/popup/RoomChatPopup.h"
#include "app/manager/PopupManager.h"

using namespace rdv;
using roomtest::ME;
using P = SocketProtocol;

namespace {

struct ChatAtTable : roomtest::PeerRoad {
    std::shared_ptr<RoomChatPopup> openChat() {
        if (!app().tap("chatBtn")) return nullptr;
        app().advance(0.3);
        auto& popups = qz().PopupManager->getPopups();
        return popups.empty() ? nullptr : std::dynamic_pointer_cast<RoomChatPopup>(popups.back().popup);
    }
    bool tap(const std::string& name) {
        const bool hit = app().tap(name);
        app().advance(0.3);  // the popup's closing, and past the double-tap guard
        return hit;
    }
    // The texts of the chat bubbles on the screen.
    std::vector<std::string> bubbles() {
        std::vector<std::string> out;
        for (const auto& child : app().scene()->getChildren())
            if (auto* bubble = dynamic_cast<ChatBubbleAnim*>(child.get()))
                out.push_back(bubble->getLabel()->getString());
        return out;
    }
    bool chatEchoed(std::size_t n) {
        return until([&] { return sentToMe(P::SVR_SEND_CHAT).size() >= n; }) &&
               dispatched([&] { return qz().PlayerManager->getChatHistory().size() >= n; });
    }
};

}  // namespace

TEST(RoomChatAtTheDealer, APhraseAndATypedLineComeBackToTheOwnSeatsBubbleAndTheHistory) {
    ChatAtTable t;
    ASSERT_TRUE(t.seatAtChipTable());
    auto chat = t.openChat();
    ASSERT_TRUE(chat) << "the chat button opens the chat";
    EXPECT_EQ(chat->tabClick, RoomChatPopup::PHRASES);
    const std::string phrase = RoomChatPopup::phraseText(chat->msgData()[1]);
    ASSERT_FALSE(phrase.empty());

    // A phrase: sent in the player's own wording, and the popup closes; the bubble and the
    // history line are the table's echo.
    ASSERT_TRUE(t.tap("chatPhrase1"));
    EXPECT_TRUE(qz().PopupManager->getPopups().empty());
    ASSERT_TRUE(t.chatEchoed(1));
    EXPECT_EQ(t.received(P::CLI_SEND_CHAT).front(),
              (Json{{"uid", ME}, {"chatInfo", phrase}, {"cmd", P::CLI_SEND_CHAT}}));
    EXPECT_EQ(t.bubbles(), std::vector<std::string>{phrase});
    EXPECT_EQ(qz().PlayerManager->getChatHistory(), std::vector<std::string>{phrase});

    // A typed line of spaces goes out as typed; an empty one only tips and sends nothing.
    chat = t.openChat();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(t.tap("chatSend"));
    EXPECT_TRUE(qz().PopupManager->hasPopup(chat).first) << "an empty input keeps the popup";
    chat->input()->setText("   ");
    ASSERT_TRUE(t.tap("chatSend"));
    EXPECT_FALSE(qz().PopupManager->hasPopup(chat).first);
    ASSERT_TRUE(t.chatEchoed(2));
    ASSERT_EQ(t.received(P::CLI_SEND_CHAT).size(), 2u);
    EXPECT_EQ(t.received(P::CLI_SEND_CHAT)[1]["chatInfo"], "   ");

    // The history tab of a fresh popup lists both lines, oldest first.
    chat = t.openChat();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(t.tap("chatTab2"));
    EXPECT_EQ(chat->tabClick, RoomChatPopup::HISTORY);
    ASSERT_EQ(chat->historyList()->getItems().size(), 2u);
    EXPECT_TRUE(chat->historyList()->isVisible());
    EXPECT_FALSE(chat->msgList()->isVisible());
}

TEST(RoomChatAtTheDealer, AnExpressionGoesToTheTableAndComesBackForTheOwnSeat) {
    ChatAtTable t;
    ASSERT_TRUE(t.seatAtChipTable());
    EXPECT_FALSE(t.room()->faceBtn->isVisible()) << "no state of the table shows the expression button";
    int facesReceived = 0;
    int tag = 0;
    PushCenter::addListener(
        SocketBase::EVT_PACKET_RECEIVED,
        [&](const Json& packet) { facesReceived += packet.value("cmd", 0) == P::SVR_SEND_FACE; }, &tag);
    auto picker = std::make_shared<FacePopup>();
    picker->show();
    t.app().advance(0.3);
    ASSERT_TRUE(t.tap("face7"));
    EXPECT_FALSE(qz().PopupManager->hasPopup(picker).first);
    ASSERT_TRUE(t.until([&] { return !t.sentToMe(P::SVR_SEND_FACE).empty(); }));
    EXPECT_EQ(t.received(P::CLI_SEND_FACE).front(), (Json{{"uid", ME}, {"info", "7"}, {"cmd", P::CLI_SEND_FACE}}));
    const Json echoed = t.sentToMe(P::SVR_SEND_FACE).front();
    EXPECT_EQ(echoed.value("uid", 0LL), ME);
    EXPECT_EQ(echoed.value("info", ""), "7");
    // The echo reaches the room and takes its row of the dispatch.
    auto faceQueued = [&] {
        for (const auto& packet : t.room()->getController().packetQueue().packets())
            if (packet.value("cmd", 0) == P::SVR_SEND_FACE) return true;
        return false;
    };
    EXPECT_TRUE(t.dispatched([&] { return facesReceived == 1 && !faceQueued(); }));
    PushCenter::removeListenersByTag(&tag);
    EXPECT_TRUE(t.bubbles().empty()) << "an expression is no chat line";
}
