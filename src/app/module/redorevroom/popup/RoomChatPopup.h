#pragma once
// The table's chat, docked in the bottom-right corner: tab 1 lists the ready-made phrases of the
// player's language with an input for a typed line, tab 2 the chat of this room visit so far. The
// popup only sends: the server relays every line to the table, and what comes back is shown at
// the sender's seat and recorded in the history by the seat manager, the sender's own line
// included. A tap outside the panel closes it.
#include <memory>
#include <string>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"

namespace rdv {

class RoomChatPopup : public Panel {
public:
    static constexpr float WIDTH = 456;
    static constexpr float HEIGHT = 580;
    static constexpr float LIST_WIDTH = 396;
    static constexpr float LIST_HEIGHT = 400;
    static constexpr float TEXT_SIZE = 24;
    static constexpr float WRAP_WIDTH = 390;
    static constexpr int INPUT_LIMIT = 224;
    // Where the panel docks: its centre this far in from the right edge and up from the bottom,
    // besides half its own size.
    static constexpr float DOCK_RIGHT = 16;
    static constexpr float DOCK_BOTTOM = 8;
    // The opening and closing: the panel grows from 0.88 and fades in from 85 %.
    static constexpr float START_SCALE = 0.88f;
    static constexpr float START_OPACITY = 216.75f;
    static constexpr float FADE_TIME = 0.18f;
    static constexpr float GROW_TIME = 0.15f;

    enum Tab { PHRASES = 1, HISTORY = 2 };

    // The opening and closing of the table's docked popups (this one and the expression picker),
    // played on their background.
    static void playOpen(engine::Node& background);
    static void playClose(engine::Node& background, const RemoveFunc& removeFunc);

    // The text a phrase record sends: its `messageContent`, "" when it has none.
    static std::string phraseText(const Json& record);
    // The entry heights of a label `labelHeight` high: the entry, and its background (at least 56,
    // `pad` more than the label when that is more).
    static float entryHeight(float labelHeight) { return labelHeight + 35; }
    static float entryBackgroundHeight(float labelHeight, float pad);

    // `phrases` is the language table's "REDOREVCHAT" list; anything but a list counts as none.
    explicit RoomChatPopup(Json phrases);

    void show() override;
    void hide() override;
    // The panel fades in while it grows to its full size.
    void onShowPopUp() override;
    // The panel fades out while it shrinks, then it goes.
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    // A tap on phrase `idx` (from 0): sends its text, when it has one, and closes.
    void onItemClick(size_t idx);
    // The send button: an empty input shows a tip and keeps the popup; any other text, as typed,
    // closes the popup and goes out.
    void onSendClicked_();
    void sendMsg(const std::string& text);

    void selectTab(int tab);
    void showMsgPanel();
    void hideMsgPanel();
    void showHistoryPanel();
    void hideHistoryPanel();

    int tabClick = PHRASES;
    const Json& msgData() const { return msgData_; }
    const UIListViewPtr& msgList() const { return msgList_; }
    const UIListViewPtr& historyList() const { return historyList_; }
    const EditBoxPtr& input() const { return input_; }
    const UIButtonPtr& sendButton() const { return sendBtn_; }
    const UIButtonPtr& tabButton(int tab) const { return tab == HISTORY ? tab2_ : tab1_; }

private:
    void initView();
    void createMsgPanel();
    void createHistoryPanel(const std::vector<std::string>& history);
    void updateData();
    // One list entry: the text wrapped at WRAP_WIDTH on its background.
    engine::NodePtr entry(const std::string& text, float pad, const std::string& name);

    Json msgData_;
    UIButtonPtr tab1_, tab2_;
    UIListViewPtr msgList_, historyList_;
    EditBoxPtr input_;
    UIButtonPtr sendBtn_;
};

using RoomChatPopupPtr = std::shared_ptr<RoomChatPopup>;

}  // namespace rdv
