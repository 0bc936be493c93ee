#include "app/popup/SendLabaPopup.h"

#include "app/common/Res.h"
#include "app/Qz.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonNumber.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

std::string text(std::string_view section, std::string_view key) {
    if (!poker().LangUtil) return "";
    Json t = poker().LangUtil->getText(section, key);
    return t.is_string() ? t.get<std::string>() : std::string();
}

void showTip(const std::string& tip) {
    if (qz().TopTipManager) qz().TopTipManager->showTopTip(tip);
}

void showSpinner() {
    if (qz().ui) qz().ui->Loading->show();
}

void hideSpinner() {
    if (qz().ui) qz().ui->Loading->hide();
}

bool retIsZero(const Json& reply) {
    Json ret = jsonMember(reply, "ret");
    return ret.is_number() && ret.get<double>() == 0;
}

std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "";
}

bool isBlank(const std::string& s) {
    return s.find_first_not_of(" \t\n\r\f\v") == std::string::npos;
}

}  // namespace

SendLabaPopup::SendCheck SendLabaPopup::checkSend(const std::string& input, std::optional<long long> labaNum) {
    if (isBlank(input)) return SendCheck::Empty;
    if (!labaNum || *labaNum <= 0) return SendCheck::NoHorn;
    return SendCheck::Send;
}

Json SendLabaPopup::historyRecord(const Json& entry) {
    std::string line = "【" + textOf(jsonMember(entry, "name")) + "】: " + textOf(jsonMember(entry, "text"));
    auto uid = jsonNumber(jsonMember(entry, "uid"));
    return {{"text", line}, {"uid", uid ? static_cast<long long>(*uid) : 0}};
}

SendLabaPopup::SendLabaPopup()
    : Panel({WIDTH, HEIGHT}),
      notice_(TimeoutNotice::Presenter{hideSpinner, showTip, poker().LangUtil.get()}) {
    setName("SendLabaPopup");
    const float W = poker().getCorrectScreenWidth();
    auto background = engine::Scale9Sprite::create(std::string(ResTable::speaker_record_bg));
    background->setContentSize({W, HEIGHT});
    background->setPosition(0, 0);
    background->setName("speakerRecordBg");
    addChild(background);
    listen(CLICK_EVENT, [this](const Json& record) { onClickItem(record); });
    friendUtil = std::make_unique<FriendUtil>();

    // The input row along the top.
    const float rowY = HEIGHT / 2 - ROW_HEIGHT / 2;
    auto row = engine::Scale9Sprite::create(std::string(ResTable::speaker_input_bg));
    row->setContentSize({W, ROW_HEIGHT});
    row->setPosition(0, rowY);
    row->setName("speakerInputRow");
    addChild(row);

    auto horn = engine::Sprite::create(std::string(ResTable::speaker_icon));
    horn->setPosition(-WIDTH / 2 + 55, rowY);
    horn->setName("speakerHorn");
    addChild(horn);
    auto badge = engine::Sprite::create(std::string(ResTable::speaker_num_bg));
    badge->setPosition(-WIDTH / 2 + 80, rowY + 22);
    badge->setName("speakerNumBg");
    addChild(badge);
    numberText = engine::Label::create("0", "", 18, {}, engine::TextHAlignment::CENTER);
    numberText->setAnchorPoint({0.5f, 0.5f});
    engine::Size badgeSize = badge->getContentSize();
    numberText->setPosition(badgeSize.width / 2, badgeSize.height / 2);
    numberText->setName("speakerNum");
    badge->addChild(numberText);

    EditBoxOptions input;
    input.fontSize = TEXT_SIZE;
    input.size = engine::Size{INPUT_WIDTH - 20, INPUT_HEIGHT};
    input.maxLength = MAX_LENGTH;
    input.placeHolder = text("SPEAKER", "EDITTIPS");
    input.fontColor = EditBoxColor{40, 40, 60};
    input.holderColor = EditBoxColor{140, 140, 160};
    input.scale9Image = std::string(ResTable::speaker_input_frame);
    input.scale9ImageSize = engine::Size{INPUT_WIDTH, INPUT_HEIGHT};
    input.imageOffset = engine::Vec2{INPUT_WIDTH / 2 - 10, 0};
    labaInput = EditBox::create(std::move(input));
    // The frame runs from 10 pixels left of the box to 10 right of it.
    labaInput->setPosition(-WIDTH / 2 + 110 + 10, rowY);
    labaInput->setName("speakerInput");
    addChild(labaInput);

    UIButtonOptions send;
    send.normal = std::string(ResTable::common_btn_blue_mid);
    send.text = text("COMMON", "SEND");
    send.textSize = 28;
    send.callback = [this](UIButton&) { onSendClicked(); };
    sendButton_ = UIButton::create(std::move(send));
    sendButton_->setSwallowTouches(false);
    sendButton_->setPosition(WIDTH / 2 - 125, rowY);
    sendButton_->setName("speakerSend");
    addChild(sendButton_);

    // The history below the row.
    recordListView = UIListView::create(WIDTH, LIST_HEIGHT);
    recordListView->setPosition(0, (-HEIGHT / 2 + rowY - ROW_HEIGHT / 2) / 2);
    recordListView->setName("speakerRecords");
    addChild(recordListView);

    requestLabaNums();
    requestSpeakerHistory();
}

void SendLabaPopup::show() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanelAtPos_(true, false, true, false, win.width / 2, HEIGHT / 2);
}

void SendLabaPopup::hide() { hidePanel_(); }

bool SendLabaPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    PushCenter::removeListenersByTag(this);
    removeFunc();
    return true;
}

void SendLabaPopup::onSendClicked() {
    const std::string input = labaInput->getText();
    switch (checkSend(input, labaNum)) {
        case SendCheck::Empty:
            showTip(text("SPEAKER", "INPUT_NOT_EMPTY"));
            return;
        case SendCheck::NoHorn:
            showTip(text("SPEAKER", "NO_LABA"));
            return;
        case SendCheck::Send:
            sendLaba(input);
            return;
    }
}

void SendLabaPopup::requestLabaNums() {
    // Without the backend service (the widget kit on its own) there is nobody to ask.
    if (!poker().HttpService) return;
    Json params = {{"cmd", "User-propsNum"}, {"param", {{"propsId", Json::array({LABA_PROPS_ID})}}}};
    ownRequest(poker().HttpService->POST(params, [this](const std::string& body) {
        Json reply = json::decode(body);
        Json info = jsonMember(reply, "info");
        if (!retIsZero(reply) || info.is_null()) return;
        auto count = jsonNumber(jsonMember(info, std::to_string(LABA_PROPS_ID).c_str()));
        labaNum = count ? static_cast<long long>(*count) : 0;
        numberText->setString(std::to_string(*labaNum));
    }));
}

void SendLabaPopup::requestSpeakerHistory() {
    if (!poker().HttpService) return;
    showSpinner();
    Json params = {{"cmd", "Broadcast-sendLog"}, {"param", Json::object()}};
    ownRequest(poker().HttpService->POST(
        params,
        [this](const std::string& body) {
            hideSpinner();
            Json reply = json::decode(body);
            if (reply.is_null()) return;
            Json info = jsonMember(reply, "info");
            if (!retIsZero(reply) || !info.is_array()) return;
            Json records = Json::array();
            for (const Json& entry : info) records.push_back(historyRecord(entry));
            updateSpeakerRecord(records);
        },
        [](int, const std::string&) { hideSpinner(); }));
}

void SendLabaPopup::updateSpeakerRecord(const Json& records) {
    if (!records.is_array()) return;
    for (const Json& record : records) {
        const std::string line = textOf(jsonMember(record, "text"));
        const long long uid = static_cast<long long>(jsonNumber(jsonMember(record, "uid")).value_or(0));
        auto cell = engine::Node::create();
        cell->setName("speakerRecord");
        auto label = engine::Label::create(line, "", TEXT_SIZE, {}, engine::TextHAlignment::LEFT);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(40, CELL_HEIGHT / 2);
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
        button->setPosition(40 + size.width / 2, CELL_HEIGHT / 2);
        button->setName("speakerRecordButton");
        cell->addChild(button);
        recordListView->addNode(cell, WIDTH, CELL_HEIGHT);
    }
}

void SendLabaPopup::onClickItem(const Json& record) {
    auto uid = jsonNumber(jsonMember(record, "uid"));
    if (!uid || *uid <= 0) return;
    friendUtil->requestFriendDetailByMid(static_cast<long long>(*uid));
}

void SendLabaPopup::sendLaba(const std::string& message) {
    if (!poker().HttpService) return;
    showSpinner();
    notice_.onRequestStart();
    Json params = {{"cmd", "Broadcast-send"}, {"param", {{"text", message}}}};
    ownRequest(poker().HttpService->POST(
        params,
        [this](const std::string& body) {
            hideSpinner();
            Json reply = json::decode(body);
            if (reply.is_null()) return;
            if (retIsZero(reply)) {
                showTip(text("SPEAKER", "SEND_SUCCESS"));
                hide();
            } else {
                showTip(text("SPEAKER", "SEND_FAIL"));
            }
        },
        [this](int code, const std::string&) {
            hideSpinner();
            notice_.onFailure(code);
        }));
}

}  // namespace rdv
