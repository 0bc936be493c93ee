/*
 * Lays out an arrow, a title and a scrolling text around the panel's centre, then shows the panel
 * at a fixed offset from the window's centre. The layout is done once in the constructor, with the
 * scroll range taken from the measured text.
 */
#include "app/popup/PointsHelpPopup.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv {

PointsHelpPopup::PointsHelpPopup(const std::string& title, const std::string& text)
    : Panel({WIDTH, HEIGHT}, std::string(BUBBLE)) {
    setName("PointsHelpPopup");
    auto arrow = engine::Sprite::create(ARROW);
    arrow->setAnchorPoint({0.5f, 0});
    // Overlaps the edge by a few points so the bubble and its arrow read as one shape.
    arrow->setPosition(ARROW_X, HEIGHT / 2 - 4);
    arrow->setName("arrow");
    addChild(arrow);

    title_ = engine::Label::create(title, "", 30);
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setPosition(0, HEIGHT / 2 - 37);
    title_->setColor({255, 236, 160});
    title_->setName("title");
    addChild(title_);

    scroll_ = engine::ScrollView::create({TEXT_WIDTH, TEXT_HEIGHT});
    scroll_->setAnchorPoint({0.5f, 0.5f});
    // The view's centre is at -185 + 12 + 146 = -27, so it reaches from -173 to 119, below the
    // title at 148.
    scroll_->setPosition(0, -HEIGHT / 2 + 12 + TEXT_HEIGHT / 2);
    scroll_->setName("scroll");
    addChild(scroll_);
    text_ = engine::Label::create(text, "", 24, {TEXT_WIDTH, 0});
    text_->setColor({150, 205, 255});
    text_->setAnchorPoint({0, 1});
    // The inner height is never less than the view's. Text 100 high gets a container of 292 and
    // still starts at the top; text 500 high can scroll by 208.
    const float textHeight = std::max(text_->getContentSize().height, TEXT_HEIGHT);
    scroll_->setInnerContainerSize({TEXT_WIDTH, textHeight});
    text_->setPosition(0, textHeight);
    scroll_->getInnerContainer()->addChild(text_);
    scroll_->jumpToTop();
}

void PointsHelpPopup::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.modal = false, .at = {win.width / 2 - 58, win.height / 2 - 36}});
}

}  // namespace rdv
