/*
 * Wraps the engine's list view as a child of this node and forwards to it. The constructor makes
 * the view before anything else can use it, and every later call works on that same lv_.
 */
#include "app/pokerUI/UIListView.h"

namespace rdv {

UIListView::UIListView(float width, float height)
    : lv_(engine::ListView::create({width, height}, engine::ScrollView::Direction::VERTICAL)) {
    lv_->setAnchorPoint({0.5f, 0.5f});
    lv_->setPosition(0, 0);
    lv_->setItemsMargin(0);
    addChild(lv_);
}

void UIListView::addNode(const engine::NodePtr& node, float width, float height) {
    // The cell, not the node, gives the entry its size; a null node leaves an empty cell that
    // works as a spacer.
    auto cell = engine::Node::create();
    cell->setContentSize({width, height});
    if (node) cell->addChild(node);
    lv_->pushBackCustomItem(cell);
}

void UIListView::addScrollViewEventListener(BottomCallback callback) {
    lv_->addEventListener([callback = std::move(callback)](engine::ScrollView*, engine::ScrollView::EventType type) {
        if (type == engine::ScrollView::EventType::SCROLL_TO_BOTTOM && callback) callback();
    });
}

void UIListView::setDirectionHorizontal() { lv_->setDirection(engine::ScrollView::Direction::HORIZONTAL); }

void UIListView::setInnerSize(float width, float height) { lv_->setInnerContainerSize({width, height}); }

}  // namespace rdv
