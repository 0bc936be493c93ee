/*
 * Builds the rules dialog once, in the constructor: background panel, close mark, title, inner
 * frame and a scroll view holding the picture. Afterwards nothing changes but the scroll position,
 * and showing and hiding are left to the base panel.
 */
#include "app/module/redorevroom/popup/RulePopup.h"

#include <algorithm>

#include "app/popup/PopupKit.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {
constexpr float CLOSE_SIZE = 70;
constexpr float TITLE_SIZE = 36;
constexpr float TITLE_DROP = 38;
// The inner frame and the area in it sit below the title.
constexpr float BODY_Y = -30;
}  // namespace

RulePopup::RulePopup(const std::string& contentRes, float width) : Panel({WIDTH, HEIGHT}, std::string(BG)) {
    setName("RulePopup");
    addClose(WIDTH / 2 - CLOSE_SIZE / 2, HEIGHT / 2 - CLOSE_SIZE / 2, {CLOSE_SIZE, CLOSE_SIZE}, CLOSE);

    auto title = engine::Label::create(PopupKit::text("REDOREV", "RULE_TITLE"), "", TITLE_SIZE);
    title->setName("title");
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(0, HEIGHT / 2 - TITLE_DROP);
    addChild(title);

    auto mask = engine::Scale9Sprite::create(MASK);
    mask->setContentSize(MASK_SIZE);
    mask->setPosition(0, BODY_Y);
    addChild(mask);

    auto picture = engine::Sprite::create(contentRes);
    picture->setName("content");
    const engine::Size own = picture->getContentSize();
    scroll_ = engine::ScrollView::create({width, VIEW_HEIGHT});
    scroll_->setName("scrollView");
    // The view is placed by its lower left corner, hence the half sizes: at a height of 450 it
    // runs from -255 up to 195.
    scroll_->setPosition(-width / 2, BODY_Y - VIEW_HEIGHT / 2);
    // Positions inside count up from the bottom, so the picture hangs from `innerHeight`. One 300
    // high gets a 450 high content and fills 150 to 450.
    const float innerHeight = std::max(VIEW_HEIGHT, own.height);
    scroll_->setInnerContainerSize({width, innerHeight});
    picture->setAnchorPoint({0.5f, 1});
    picture->setPosition(width / 2, innerHeight);
    scroll_->getInnerContainer()->addChild(picture);
    scroll_->jumpToTop();
    addChild(scroll_);
}

}  // namespace rdv
