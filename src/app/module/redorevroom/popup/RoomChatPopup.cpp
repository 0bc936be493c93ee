/*
 * Docks a chat panel at the screen's lower right, from which the player sends a ready phrase or
 * typed text and can look through earlier lines. The constructor builds all parts on the
 * background, with the history list hidden in the same place as the phrases; selectTab swaps the
 * two. Opening and closing run as actions on the background, and the popup's removal waits at the
 * end of the closing one. A tapped phrase and the send button both end in sendMsg, which hands the
 * text to the room's socket and leaves the lists as they are.
 */
#include "app/module/redorevroom/popup/RoomChatPopup.h"

#include <algorithm>

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

// The panel's parts, in the background's own space (origin at its bottom-left corner).
constexpr float TAB_BAR_Y = 536;
// The middle of each tab, phrases first, then history.
constexpr float TAB_X[] = {116, 340};
constexpr float LIST_Y = 310;
constexpr float INPUT_Y = 58;
constexpr float INPUT_LEFT = 30;
constexpr float INPUT_WIDTH = 270;
constexpr float INPUT_HEIGHT = 60;
constexpr float SEND_X = 370;
constexpr float MIN_ENTRY_BACKGROUND = 56;
constexpr float PHRASE_PAD = 10;
constexpr float HISTORY_PAD = 20;

}  // namespace

std::string RoomChatPopup::phraseText(const Json& record) { return field<std::string>(record, "messageContent"); }

// Short texts share a minimum height. A label 30 high with a pad of 10 gives 56, one 60 high gives
// 70; with the history's pad of 20 the latter gives 80.
float RoomChatPopup::entryBackgroundHeight(float labelHeight, float pad) {
    return std::max(MIN_ENTRY_BACKGROUND, labelHeight + pad);
}

// Phrases that are no array become an empty list, so the later loops need no check.
// hideHistoryPanel comes last because it needs the list that createHistoryPanel makes.
RoomChatPopup::RoomChatPopup(Json phrases)
    : Panel({WIDTH, HEIGHT}, "resource/commonroom/roomchat/bg.png"),
      msgData_(phrases.is_array() ? std::move(phrases) : Json::array()) {
    setName("RoomChatPopup");
    // The parts stand on the background, so that its opening and closing carry them along.
    backGround_->setCascadeOpacityEnabled(true);
    // Stays invisible until playOpen shows it, so the panel is not seen at full size before its
    // opening starts.
    backGround_->setVisible(false);
    initView();
    createMsgPanel();
    // The history is taken as it stands at construction; without a player manager the list is
    // empty.
    createHistoryPanel(qz().PlayerManager ? qz().PlayerManager->getChatHistory() : std::vector<std::string>{});
    hideHistoryPanel();
}

void RoomChatPopup::initView() {
    // The tab bar takes its touches, so a tap between the tabs neither closes nor reaches the list.
    UIButtonOptions bar;
    bar.normal = "resource/commonroom/roomchat/tab_bg.png";
    bar.isNeedAnim = 1;
    bar.sound = 1;
    auto tabBar = UIButton::create(std::move(bar));
    tabBar->setPosition(WIDTH / 2, TAB_BAR_Y);
    tabBar->setName("chatTabBar");
    backGround_->addChild(tabBar);

    auto tab = [this](int which, const char* icon, float x) {
        UIButtonOptions o;
        o.normal = "resource/commonroom/roomchat/tab_nor.png";
        o.disable = "resource/commonroom/roomchat/tab_sel.png";
        // The callback keeps its own copy of the tab's number, as the lambda's parameters are gone
        // by the time of a tap.
        o.callback = [this, which](UIButton&) { selectTab(which); };
        auto button = UIButton::create(std::move(o));
        button->setPosition(x, TAB_BAR_Y);
        button->setName("chatTab" + std::to_string(which));
        auto sprite = engine::Sprite::create(icon);
        const engine::Size size = button->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        button->addChild(sprite);
        backGround_->addChild(button);
        return button;
    };
    tab1_ = tab(PHRASES, "resource/commonroom/roomchat/icon_msg.png", TAB_X[0]);
    tab2_ = tab(HISTORY, "resource/commonroom/roomchat/icon_history.png", TAB_X[1]);
    // The selected tab shows its disabled picture and takes no taps.
    tab1_->setButtonEnabled(false);
}

// The label is made first, because its height after wrapping decides the height of the cell and of
// the background. The pad changes the background's height but not the cell's.
engine::NodePtr RoomChatPopup::entry(const std::string& text, float pad, const std::string& name) {
    auto label = engine::Label::create(text, "", TEXT_SIZE, {WRAP_WIDTH, 0}, engine::TextHAlignment::LEFT);
    label->setTextColor({68, 70, 127, 255});
    const float labelHeight = label->getContentSize().height;
    const float height = entryHeight(labelHeight);
    auto cell = engine::Node::create();
    cell->setContentSize({LIST_WIDTH, height});
    cell->setName(name);
    auto background = engine::Scale9Sprite::create("resource/commonroom/roomchat/item_bg.png");
    background->setContentSize({LIST_WIDTH, entryBackgroundHeight(labelHeight, pad)});
    background->setPosition(LIST_WIDTH / 2, height / 2);
    cell->addChild(background);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(LIST_WIDTH / 2, height / 2);
    label->setName("chatText");
    cell->addChild(label);
    return cell;
}

void RoomChatPopup::createMsgPanel() {
    msgList_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    msgList_->setPosition(WIDTH / 2, LIST_Y);
    msgList_->setName("chatPhrases");
    backGround_->addChild(msgList_);
    // Fills the list just made; it has to exist before this call.
    updateData();

    EditBoxOptions o;
    o.fontSize = TEXT_SIZE;
    o.size = engine::Size{INPUT_WIDTH - 20, INPUT_HEIGHT};
    o.maxLength = INPUT_LIMIT;
    o.placeHolder = "";
    o.fontColor = EditBoxColor{40, 40, 60};
    o.scale9Image = "resource/commonroom/roomchat/input_bg.png";
    o.scale9ImageSize = engine::Size{INPUT_WIDTH, INPUT_HEIGHT};
    // The picture is 10 wider than the text field on either side: the field starts at 30 + 10 =
    // 40, and the picture's middle at 40 + 125 = 165 makes it span 30 to 300.
    o.imageOffset = engine::Vec2{INPUT_WIDTH / 2 - 10, 0};
    input_ = EditBox::create(std::move(o));
    input_->setPosition(INPUT_LEFT + 10, INPUT_Y);
    input_->setName("chatInput");
    backGround_->addChild(input_);

    sendBtn_ = UIButton::createCaptioned("resource/commonroom/roomchat/send_btn.png", PopupKit::text("COMMON", "SEND"),
                                         28, [this] { onSendClicked_(); });
    sendBtn_->setPosition(SEND_X, INPUT_Y);
    sendBtn_->setName("chatSend");
    backGround_->addChild(sendBtn_);
}

// Appends without clearing, so it expects a fresh list; a second run would show the phrases twice.
// The index in the callback points into msgData_, which must keep its order while the entries are
// shown.
void RoomChatPopup::updateData() {
    for (size_t i = 0; i < msgData_.size(); ++i) {
        auto cell = entry(phraseText(msgData_[i]), PHRASE_PAD, "chatPhrase" + std::to_string(i));
        UIButtonOptions o;
        o.normal = std::string(ResTable::Common_Blank);
        o.isNeedAnim = 1;
        o.callback = [this, i](UIButton&) { onItemClick(i); };
        auto touch = UIButton::create(std::move(o));
        // The blank picture is stretched over the cell, so the whole entry takes the tap and not
        // just its text.
        touch->setScale9Enabled(true);
        touch->setContentSize(cell->getContentSize());
        // Lets the touch go on to the list beneath, which the button would otherwise cover.
        touch->setSwallowTouches(false);
        touch->setPosition(LIST_WIDTH / 2, cell->getContentSize().height / 2);
        touch->setName("chatPhraseTouch");
        cell->addChild(touch);
        msgList_->addNode(cell, LIST_WIDTH, cell->getContentSize().height);
    }
}

void RoomChatPopup::createHistoryPanel(const std::vector<std::string>& history) {
    historyList_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    historyList_->setPosition(WIDTH / 2, LIST_Y);
    historyList_->setName("chatHistory");
    backGround_->addChild(historyList_);
    for (const auto& line : history) {
        auto cell = entry(line, HISTORY_PAD, "chatLine");
        historyList_->addNode(cell, LIST_WIDTH, cell->getContentSize().height);
    }
}

void RoomChatPopup::show() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The position is the panel's middle, so half its size is added to the docking distances. The
    // panel's own animation is off because playOpen supplies one.
    showPanel_(
        {.modal = false, .animated = false, .at = {win.width - WIDTH / 2 - DOCK_RIGHT, HEIGHT / 2 + DOCK_BOTTOM}});
}

void RoomChatPopup::hide() { hidePanel_(); }

// The start values are set after the running actions are stopped, so an opening that interrupts a
// closing begins from the same small, faint state as a first one.
void RoomChatPopup::playOpen(engine::Node& background) {
    background.stopAllActions();
    background.setVisible(true);
    background.setScale(START_SCALE);
    background.setOpacity(static_cast<uint8_t>(START_OPACITY));
    background.runAction(
        engine::Spawn::create({engine::FadeIn::create(FADE_TIME), engine::ScaleTo::create(GROW_TIME, 1)}));
}

// removeFunc runs as the last step, after the fade and the shrinking have ended. Stopping the
// background's actions before then would also drop that call, and the removal with it.
void RoomChatPopup::playClose(engine::Node& background, const RemoveFunc& removeFunc) {
    background.stopAllActions();
    background.runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(FADE_TIME), engine::ScaleTo::create(FADE_TIME, START_SCALE)}),
         engine::CallFunc::create(removeFunc)}));
}

void RoomChatPopup::onShowPopUp() { playOpen(*backGround_); }

bool RoomChatPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    // The listeners go before the closing animation starts, so no event reaches the popup while it
    // fades out.
    PushCenter::removeListenersByTag(this);
    playClose(*backGround_, removeFunc);
    return true;
}

void RoomChatPopup::selectTab(int tab) {
    // A tap on the current tab and an unknown number both change nothing.
    if (tab == tabClick || (tab != PHRASES && tab != HISTORY)) return;
    tabClick = tab;
    // The chosen tab is disabled and the other enabled: for HISTORY, tab1_ can be tapped again and
    // tab2_ cannot.
    tab1_->setButtonEnabled(tab != PHRASES);
    tab2_->setButtonEnabled(tab != HISTORY);
    if (tab == PHRASES) {
        showMsgPanel();
        hideHistoryPanel();
    } else {
        hideMsgPanel();
        showHistoryPanel();
    }
}

// The input and the send button belong to the phrases' tab, so the three parts are shown and
// hidden together.
void RoomChatPopup::showMsgPanel() {
    msgList_->setVisible(true);
    input_->setVisible(true);
    sendBtn_->setVisible(true);
}

void RoomChatPopup::hideMsgPanel() {
    msgList_->setVisible(false);
    input_->setVisible(false);
    sendBtn_->setVisible(false);
}

void RoomChatPopup::showHistoryPanel() { historyList_->setVisible(true); }
void RoomChatPopup::hideHistoryPanel() { historyList_->setVisible(false); }

// An index out of range or a phrase without text sends nothing, but the popup closes all the same.
void RoomChatPopup::onItemClick(size_t idx) {
    const std::string text = idx < msgData_.size() ? phraseText(msgData_[idx]) : std::string();
    if (!text.empty()) sendMsg(text);
    hide();
}

void RoomChatPopup::onSendClicked_() {
    const std::string text = input_->getText();
    // With nothing typed the popup stays open, unlike after a tap on an empty phrase.
    if (text.empty()) {
        PopupKit::showTip("CHAT", "INPUT_EMPTAY");
        return;
    }
    // The text was copied out of the input above, so sending does not depend on the input once the
    // popup is closing.
    hide();
    sendMsg(text);
}

// Uses no member of the popup, so it works the same before hide, as in onItemClick, and after it,
// as in onSendClicked_.
void RoomChatPopup::sendMsg(const std::string& text) {
    RoomSocket::send(SocketProtocol::CLI_SEND_CHAT, {{"uid", RoomSocket::ownUid()}, {"chatInfo", text}});
}

}  // namespace rdv
