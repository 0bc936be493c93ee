/*
 * Builds a help bubble with an arrow, a title and a scrolling text, laid out from the panel's
 * centre, and shows it without blocking what lies below, at a fixed shift from the screen's centre
 * plus the caller's offsets.
 */
#include "app/module/activity/ActivityHelpPop.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv {

ActivityHelpPop::ActivityHelpPop(const std::string& title, const std::string& text, engine::Vec2 offsets,
                                 bool arrowLeft)
    : Panel({WIDTH, HEIGHT}, std::string(BUBBLE)), offsets_(offsets) {
    setName("ActivityHelpPop");
    auto arrow = engine::Sprite::create(ARROW);
    arrow->setPosition(arrowLeft ? LEFT_ARROW_AT : ARROW_AT);
    arrow->setName("arrow");
    addChild(arrow, -1);

    title_ = engine::Label::create(title, "", 30);
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setPosition(0, 105.5f);
    title_->setColor({255, 255, 160});
    title_->setName("title");
    addChild(title_);

    scroll_ = engine::ScrollView::create({TEXT_WIDTH, TEXT_HEIGHT});
    scroll_->setAnchorPoint({0.5f, 0.5f});
    // Puts the view's top edge at 75.5, 30 below the title's centre, whatever TEXT_HEIGHT is.
    scroll_->setPosition(0, 105.5f - 30 - TEXT_HEIGHT / 2);
    scroll_->setName("scroll");
    addChild(scroll_);
    text_ = engine::Label::create(text, "", 22, {TEXT_WIDTH, 0});
    text_->setColor({133, 168, 255});
    text_->setAnchorPoint({0, 1});
    text_->setName("text");
    // Height 0 lets the label wrap and grow. The content is at least as tall as the view, so a
    // short text, hung from the top, starts at the view's top edge too.
    const float textHeight = std::max(text_->getContentSize().height, TEXT_HEIGHT);
    scroll_->setInnerContainerSize({TEXT_WIDTH, textHeight});
    text_->setPosition(0, textHeight);
    scroll_->getInnerContainer()->addChild(text_);
    scroll_->jumpToTop();
}

void ActivityHelpPop::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.modal = false,
                .at = {win.width / 2 + SHIFT.x + offsets_.x, win.height / 2 + SHIFT.y + offsets_.y}});
}

}  // namespace rdv
