#include "app/popup/SendLabaPopup.h"

#include <algorithm>

#include "app/common/Res.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

// The row's parts from the screen's left and right edges.
constexpr float HORN_X = 55, BADGE_X = 80, BADGE_RAISE = 22;
constexpr float INPUT_LEFT = 110;       // the input's frame starts here
constexpr float INPUT_PADDING = 10;     // between the frame and the typed text
constexpr float SEND_FROM_RIGHT = 125;  // the send button's centre
constexpr float SEND_ROOM = 270;        // the button, its margin and the gap before it
constexpr float TEXT_LEFT = 40;         // a line's text in its cell

}  // namespace

SendLabaPopup::SendCheck SendLabaPopup::checkSend(const std::string& input, std::optional<long long> labaNum) {
    if (isBlank(input)) return SendCheck::Empty;
    if (!labaNum || *labaNum <= 0) return SendCheck::NoHorn;
    return SendCheck::Send;
}

Json SendLabaPopup::historyRecord(const Json& entry) {
    std::string line = "【" + field<std::string>(entry, "name") + "】: " + field<std::string>(entry, "text");
    return {{"text", line}, {"uid", field<long long>(entry, "uid")}};
}

SendLabaPopup::SendLabaPopup() : Panel({WIDTH, HEIGHT}) {
    setName("SendLabaPopup");
    // The backgrounds span the screen, never less than the panel; the row's parts and the lines
    // keep to the screen's edges, which on a 4:3 screen lie inside the panel.
    const float screenW = engine::Director::getInstance()->getWinSize().width;
    const float backW = poker().getCorrectScreenWidth();
    const float left = -screenW / 2, right = screenW / 2;
    auto background = engine::Scale9Sprite::create(std::string(ResTable::speaker_record_bg));
    background->setContentSize({backW, HEIGHT});
    background->setPosition(0, 0);
    background->setName("speakerRecordBg");
    addChild(background);
    friendUtil = std::make_unique<FriendUtil>();

    // The input row along the top.
    const float rowY = HEIGHT / 2 - ROW_HEIGHT / 2;
    auto row = engine::Scale9Sprite::create(std::string(ResTable::speaker_input_bg));
    row->setContentSize({backW, ROW_HEIGHT});
    row->setPosition(0, rowY);
    row->setName("speakerInputRow");
    addChild(row);

    auto horn = engine::Sprite::create(std::string(ResTable::speaker_icon));
    horn->setPosition(left + HORN_X, rowY);
    horn->setName("speakerHorn");
    addChild(horn);
    auto badge = engine::Sprite::create(std::string(ResTable::speaker_num_bg));
    badge->setPosition(left + BADGE_X, rowY + BADGE_RAISE);
    badge->setName("speakerNumBg");
    addChild(badge);
    numberText = engine::Label::create("0", "", 18, {}, engine::TextHAlignment::CENTER);
    numberText->setAnchorPoint({0.5f, 0.5f});
    engine::Size badgeSize = badge->getContentSize();
    numberText->setPosition(badgeSize.width / 2, badgeSize.height / 2);
    numberText->setName("speakerNum");
    badge->addChild(numberText);

    const float inputW = std::min(INPUT_WIDTH, screenW - INPUT_LEFT - SEND_ROOM);
    EditBoxOptions input;
    input.fontSize = TEXT_SIZE;
    input.size = engine::Size{inputW - 2 * INPUT_PADDING, INPUT_HEIGHT};
    input.maxLength = MAX_LENGTH;
    input.placeHolder = PopupKit::text("SPEAKER", "EDITTIPS");
    input.fontColor = EditBoxColor{40, 40, 60};
    input.holderColor = EditBoxColor{140, 140, 160};
    input.scale9Image = std::string(ResTable::speaker_input_frame);
    input.scale9ImageSize = engine::Size{inputW, INPUT_HEIGHT};
    input.imageOffset = engine::Vec2{inputW / 2 - INPUT_PADDING, 0};
    labaInput = EditBox::create(std::move(input));
    labaInput->setPosition(left + INPUT_LEFT + INPUT_PADDING, rowY);
    labaInput->setName("speakerInput");
    addChild(labaInput);

    sendButton_ = UIButton::createCaptioned(std::string(ResTable::common_btn_blue_mid),
                                            PopupKit::text("COMMON", "SEND"), 28, [this] { onSendClicked(); });
    sendButton_->setSwallowTouches(false);
    sendButton_->setPosition(right - SEND_FROM_RIGHT, rowY);
    sendButton_->setName("speakerSend");
    addChild(sendButton_);

    // The history below the row, its lines starting under the horn.
    recordListView = UIListView::create(screenW, LIST_HEIGHT);
    recordListView->setPosition(0, (-HEIGHT / 2 + rowY - ROW_HEIGHT / 2) / 2);
    recordListView->setName("speakerRecords");
    addChild(recordListView);
}

void SendLabaPopup::show() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanel_({.animated = false, .at = {win.width / 2, HEIGHT / 2}});
}

void SendLabaPopup::hide() { hidePanel_(); }

void SendLabaPopup::onShowPopUp() {
    listen(CLICK_EVENT, [this](const Json& record) { onClickItem(record); });
    requestLabaNums();
    requestSpeakerHistory();
}

bool SendLabaPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    removeFunc();
    return true;
}

void SendLabaPopup::onSendClicked() {
    const std::string input = labaInput->getText();
    switch (checkSend(input, labaNum)) {
        case SendCheck::Empty:
            PopupKit::showTip("SPEAKER", "INPUT_NOT_EMPTY");
            return;
        case SendCheck::NoHorn:
            PopupKit::showTip("SPEAKER", "NO_LABA");
            return;
        case SendCheck::Send:
            sendLaba(input);
            return;
    }
}

void SendLabaPopup::requestLabaNums() {
    ownRequest({{"cmd", "User-propsNum"}, {"param", {{"propsId", Json::array({LABA_PROPS_ID})}}}},
               [this](const Json& reply) {
                   if (!retOk(reply) || !hasField(reply, "info")) return;
                   labaNum = field<long long>(reply["info"], std::to_string(LABA_PROPS_ID).c_str());
                   numberText->setString(std::to_string(*labaNum));
               });
}

void SendLabaPopup::requestSpeakerHistory() {
    busyRequest({.params = {{"cmd", "Broadcast-sendLog"}, {"param", Json::object()}},
                 .onReply =
                     [this](const Json& reply) {
                         const Json info = field<Json>(reply, "info");
                         if (!retOk(reply) || !info.is_array()) return;
                         Json records = Json::array();
                         for (const Json& entry : info) records.push_back(historyRecord(entry));
                         // The latest lines, in place of those an earlier show listed.
                         recordListView->removeAllItems();
                         updateSpeakerRecord(records);
                     },
                 .timeoutTip = false});
}

void SendLabaPopup::updateSpeakerRecord(const Json& records) {
    if (!records.is_array()) return;
    const float cellW = recordListView->getLv()->getContentSize().width;
    for (const Json& record : records) {
        const long long uid = field<long long>(record, "uid");
        auto cell = engine::Node::create();
        cell->setName("speakerRecord");
        auto label = engine::Label::create(field<std::string>(record, "text"), "", TEXT_SIZE, {},
                                           engine::TextHAlignment::LEFT);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(TEXT_LEFT, CELL_HEIGHT / 2);
        const engine::Color3B colour = uid > 0 ? PLAYER_LINE_COLOR : SYSTEM_LINE_COLOR;
        label->setTextColor({colour.r, colour.g, colour.b, 255});
        label->setName("speakerRecordText");
        cell->addChild(label);

        UIButtonOptions o;
        o.normal = std::string(ResTable::Common_Blank);
        o.callback = [record](UIButton&) { PushCenter::pushEvent(CLICK_EVENT, record); };
        auto button = UIButton::create(std::move(o));
        button->setScale9Enabled(true);
        engine::Size size = label->getContentSize();
        button->setContentSize(size);
        button->setPosition(TEXT_LEFT + size.width / 2, CELL_HEIGHT / 2);
        button->setName("speakerRecordButton");
        cell->addChild(button);
        recordListView->addNode(cell, cellW, CELL_HEIGHT);
    }
}

void SendLabaPopup::onClickItem(const Json& record) {
    const long long uid = field<long long>(record, "uid");
    if (uid > 0) friendUtil->requestFriendDetailByMid(uid);
}

void SendLabaPopup::sendLaba(const std::string& message) {
    busyRequest({.params = {{"cmd", "Broadcast-send"}, {"param", {{"text", message}}}},
                 .onReply = [this](const Json& reply) {
                     if (retOk(reply)) {
                         PopupKit::showTip("SPEAKER", "SEND_SUCCESS");
                         hide();
                     } else {
                         PopupKit::showTip("SPEAKER", "SEND_FAIL");
                     }
                 }});
}

}  // namespace rdv
