#pragma once
// The loudspeaker popup along the bottom of the screen: the horn count, an input and a send button
// in the top row, and below it the latest loudspeaker lines. Sending needs a message that is not
// blank and at least one horn; the backend answers whether the line went out. Tapping a player's
// line opens that player's card. The row runs from one side of the screen to the other, on a
// narrow screen with a shorter input, and every show asks afresh for the count and the lines.
#include <memory>
#include <optional>
#include <string>

#include "app/module/friend/FriendUtil.h"
#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"
#include "engine/Label.h"

namespace rdv {

class SendLabaPopup : public Panel {
public:
    static constexpr float WIDTH = 1280;
    static constexpr float HEIGHT = 407;
    static constexpr float ROW_HEIGHT = 86;
    static constexpr float LIST_HEIGHT = 315;
    static constexpr float CELL_HEIGHT = 62;
    // The input's frame, narrower where the screen leaves less room between the horn and the
    // button.
    static constexpr float INPUT_WIDTH = 900;
    static constexpr float INPUT_HEIGHT = 60;
    static constexpr float TEXT_SIZE = 24;
    static constexpr int MAX_LENGTH = 50;
    // The loudspeaker prop.
    static constexpr int LABA_PROPS_ID = 1000;
    static constexpr const char* CLICK_EVENT = "SendLabaPopupClickEvent";
    static constexpr engine::Color3B PLAYER_LINE_COLOR{255, 255, 159};
    static constexpr engine::Color3B SYSTEM_LINE_COLOR{130, 154, 202};

    // What a tap on the send button leads to.
    enum class SendCheck { Empty, NoHorn, Send };
    static SendCheck checkSend(const std::string& input, std::optional<long long> labaNum);
    // A history entry {name, text, uid} as the list shows it: {text "【name】: text", uid}.
    static Json historyRecord(const Json& entry);

    SendLabaPopup();

    // At the bottom of the screen, over the dimmer, without the show animation.
    void show() override;
    void hide() override;
    // Listens for taps on the lines and asks for the horn count and the history.
    void onShowPopUp() override;
    // Leaves at once, without the dismiss animation.
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    void requestLabaNums();
    void requestSpeakerHistory();
    // Adds one list cell per record, in order.
    void updateSpeakerRecord(const Json& records);
    // A tapped line: a player's line opens the player's card.
    void onClickItem(const Json& record);
    void sendLaba(const std::string& text);
    // The send button's tap.
    void onSendClicked();

    std::optional<long long> getLabaNum() const { return labaNum; }
    const engine::LabelPtr& getNumberText() const { return numberText; }
    const EditBoxPtr& getLabaInput() const { return labaInput; }
    const UIListViewPtr& getRecordListView() const { return recordListView; }
    const UIButtonPtr& getSendButton() const { return sendButton_; }

private:
    std::optional<long long> labaNum;
    engine::LabelPtr numberText;
    EditBoxPtr labaInput;
    UIListViewPtr recordListView;
    std::unique_ptr<FriendUtil> friendUtil;
    UIButtonPtr sendButton_;
};

using SendLabaPopupPtr = std::shared_ptr<SendLabaPopup>;

}  // namespace rdv
