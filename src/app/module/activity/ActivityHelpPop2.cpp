/*
 * Builds a rule popup from one JSON record, in coordinates measured from the panel's centre. The
 * constructor creates the picture, close button, title and scrolling text, and reads the record
 * there and then, so later changes to the record do not reach the popup. show() does no building;
 * it places the finished panel at the window's centre plus SHIFT.
 */
#include "app/module/activity/ActivityHelpPop2.h"

#include <algorithm>

#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/ui/ScrollView.h"

namespace rdv {

ActivityHelpPop2::ActivityHelpPop2(const Json& data, engine::SpritePtr background)
    : Panel({WIDTH, HEIGHT}, std::string(background ? CLEAR : BACKGROUND)) {
    setName("ActivityHelpPop2");
    if (background) {
        background->setName("background");
        background->setPosition(0, 0);
        addChild(background, -1);
    }
    const int type = field<int>(data, "type");
    const bool second = type == 5 || type == 7;
    UIButtonOptions o;
    o.normal = second ? CLOSE2 : CLOSE1;
    o.callback = [this](UIButton&) { hide(); };
    close_ = UIButton::create(std::move(o));
    close_->setName("closeBtn");
    close_->setScale9Enabled(true);
    close_->setContentSize({70, 70});
    // Types 5 and 7 pair their own close picture with their own corner: (337.5, 194.5) from the
    // centre, against (335.5, 196.5) for the others.
    close_->setPosition(second ? engine::Vec2{WIDTH / 2 - 28, HEIGHT / 2 - 28} : engine::Vec2{WIDTH / 2 - 30, HEIGHT / 2 - 26});
    addChild(close_, 2);

    title_ = engine::Label::create(field<std::string>(data, "ruleTitle"), "", 30);
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setPosition(0, HEIGHT / 2 - 40);
    title_->setName("title");
    addChild(title_);

    auto scroll = engine::ScrollView::create({TEXT_WIDTH, TEXT_HEIGHT});
    scroll->setAnchorPoint({0.5f, 0.5f});
    scroll->setPosition(0, HEIGHT / 2 - 70 - TEXT_HEIGHT / 2);
    scroll->setName("scroll");
    addChild(scroll);
    text_ = engine::Label::create(field<std::string>(data, "ruleContent"), "", 20, {TEXT_WIDTH, 0});
    text_->setAnchorPoint({0, 1});
    text_->setName("text");
    // The inner container is at least as tall as the view. A text 100 high gives 342, so its top
    // still meets the view's top; one 600 high gives 600 and scrolls.
    const float h = std::max(text_->getContentSize().height, TEXT_HEIGHT);
    scroll->setInnerContainerSize({TEXT_WIDTH, h});
    text_->setPosition(0, h);
    scroll->getInnerContainer()->addChild(text_);
    scroll->jumpToTop();
}

void ActivityHelpPop2::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.modal = false, .at = {win.width / 2 + SHIFT.x, win.height / 2 + SHIFT.y}});
}

}  // namespace rdv
