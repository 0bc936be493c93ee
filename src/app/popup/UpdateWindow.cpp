/*
 * Shows the release notes with a button to the store, in a mode that `force` fixes at
 * construction. In the optional mode both the close button and onUpdate end in hidePanel_, and
 * onClearPopup then publishes the event that lets the start-up continue. In the forced mode there
 * is no close button, hidePanel_ does nothing, and onClearPopup ends the app instead.
 */
#include "app/popup/UpdateWindow.h"

#include <algorithm>

#include "app/Qz.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/ui/OpenUrl.h"

namespace rdv {

namespace {
constexpr float CLOSE_SIZE = 70;
constexpr float CLOSE_IN_FROM_RIGHT = 57;
constexpr float CLOSE_DOWN_FROM_TOP = 43;
constexpr float TITLE_DOWN_FROM_TOP = 40;

std::string updateText() { return PopupKit::text("UPDATE", "BTNTXT"); }
}  // namespace

UpdateWindow::UpdateWindow(const Json& pack)
    : Panel({WIDTH, HEIGHT}, std::string(BG)),
      force_(field<int>(pack, "force", 0) == 1),
      url_(fieldIf<std::string>(pack, "url")) {
    setName("UpdateWindow");
    if (!force_) {
        addClose(WIDTH / 2 - CLOSE_IN_FROM_RIGHT, HEIGHT / 2 - CLOSE_DOWN_FROM_TOP, {CLOSE_SIZE, CLOSE_SIZE}, CLOSE);
    }

    auto title = engine::Label::create(updateText(), "", TITLE_SIZE);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(0, HEIGHT / 2 - TITLE_DOWN_FROM_TOP);
    title->setName("title");
    addChild(title);

    textArea_ = engine::ScrollView::create({TEXT_WIDTH, TEXT_HEIGHT}, engine::ScrollView::Direction::VERTICAL);
    // The position is the area's lower left corner: with a top of 110 and a height of 220 it lies
    // at -110, so the text spans -110 to 110.
    textArea_->setPosition(-TEXT_WIDTH / 2, TEXT_TOP - TEXT_HEIGHT);
    textArea_->setName("textArea");
    addChild(textArea_);
    // The height of 0 leaves the label free to grow downwards as the notes wrap at TEXT_WIDTH; the
    // scroll height below is measured from it.
    content_ = engine::Label::create(field<std::string>(pack, "content"), "", TEXT_SIZE, {TEXT_WIDTH, 0},
                                     engine::TextHAlignment::LEFT);
    content_->setAnchorPoint({0, 1});
    content_->setName("content");
    // Short notes sit at the top of the area; long ones make the scrolled height their own.
    const float height = std::max(TEXT_HEIGHT, content_->getContentSize().height);
    // Notes 150 high keep an inner height of 220, and notes 500 high make it 500. The label hangs
    // from its top left corner at that height, so the first line is at the top in both cases.
    textArea_->setInnerContainerSize({TEXT_WIDTH, height});
    content_->setPosition(0, height);
    textArea_->getInnerContainer()->addChild(content_);
    textArea_->jumpToTop();

    auto button = UIButton::createCaptioned(BTN, updateText(), BUTTON_TEXT_SIZE,
                                            [this] { force_ ? onUpdateForce() : onUpdate(); });
    button->setSwallowTouches(true);
    button->setPosition(0, BUTTON_Y);
    button->setName("updateBtn");
    addChild(button);
}

void UpdateWindow::show() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanel_({.at = {win.width / 2, win.height / 2 + SHOW_ABOVE_CENTRE}});
}

void UpdateWindow::openStore() const {
    // With an absent or empty url no page opens, yet onUpdate still closes the prompt.
    if (url_ && !url_->empty()) engine::openURL(*url_);
}

void UpdateWindow::onUpdateForce() { openStore(); }

void UpdateWindow::onUpdate() {
    openStore();
    hidePanel_();
}

Panel& UpdateWindow::hidePanel_() {
    // hide() and onUpdate() come through here too, so this one check keeps a forced prompt open
    // for them all.
    if (force_) return *this;
    return Panel::hidePanel_();
}

void UpdateWindow::onClearPopup() {
    stopAllActions();
    if (force_) {
        // Past a forced prompt there is nothing but the store.
        engine::Director::getInstance()->end();
        // Returning here keeps EVT_HOT_UPDATE from being published while the app is ending.
        return;
    }
    PushCenter::pushEvent(EventNameTable::EVT_HOT_UPDATE, Json::object());
}

bool UpdateWindow::onRemovePopup(const RemoveFunc& removeFunc) {
    removeFunc();
    return true;
}

}  // namespace rdv
