/*
 * Keeps each item twice, as a child of the scroll view's inner container, which draws it, and in
 * items_, whose order decides where it stands. Edits change both and then mark the layout as
 * pending, so many edits in one frame cost a single pass. The next visit of a visible list runs
 * that pass, which sizes the inner container first and places the items in it afterwards.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/ui/NodeBox.h"

namespace engine {

std::shared_ptr<ListView> ListView::create(const Size& viewSize, Direction direction) {
    auto v = std::make_shared<ListView>();
    v->setDirection(direction);
    v->setContentSize(viewSize);
    return v;
}

void ListView::pushBackCustomItem(const std::shared_ptr<Node>& item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(const std::shared_ptr<Node>& item, size_t index) {
    // A null item is refused here, which lets the other methods dereference entries of items_
    // unchecked.
    if (!item) return;
    getInnerContainer()->addChild(item);
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), item);
    requestDoLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    // The copy keeps the node alive after erase drops the list's own reference, as it is still
    // needed for the detaching.
    auto item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    item->removeFromParent();
    requestDoLayout();
}

void ListView::removeAllItems() {
    // The local vector owns the items until the end of the call, so they outlive their removal
    // from the container while items_ is already empty.
    auto items = std::move(items_);
    items_.clear();
    const auto& inner = getInnerContainer();
    // When the container holds the items and nothing else (as it does unless the caller put
    // something else there), it is emptied in one go, which stays linear for a long list.
    const bool onlyItems = inner->getChildrenCount() == items.size() &&
                           std::all_of(items.begin(), items.end(), [&](const auto& i) { return i->getParent() == inner.get(); });
    if (onlyItems) {
        inner->removeAllChildren();
    } else {
        for (auto& item : items) item->removeFromParent();
    }
    requestDoLayout();
}

std::shared_ptr<Node> ListView::getItem(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

long ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestDoLayout();
}

void ListView::requestDoLayout() {
    layoutPending_ = true;
    markVisualDirty();
}

void ListView::doLayout() {
    // Cleared first, so that a request made while the layout runs stays pending for another pass.
    layoutPending_ = false;
    bool vertical = getDirection() == Direction::VERTICAL;
    Size view = getContentSize();
    float length = 0;
    float breadth = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Size s = scaledBoxSize(*items_[i]);
        // The margin counts between items, not before the first: heights 30 and 20 with margin 5
        // give 55.
        length += (vertical ? s.height : s.width) + (i > 0 ? margin_ : 0);
        breadth = std::max(breadth, vertical ? s.width : s.height);
    }
    if (vertical) {
        setInnerContainerSize({std::max(breadth, view.width), length});
    } else {
        setInnerContainerSize({length, std::max(breadth, view.height)});
    }
    // Read back rather than reusing length, since the items are placed against the size the
    // container really has.
    Size inner = getInnerContainerSize();
    // With y pointing up, a vertical list fills downwards. In an inner height of 55, items of 30
    // and 20 with margin 5 get their lower edges at 25 and 0.
    float cursor = vertical ? inner.height : 0;
    for (auto& item : items_) {
        Size s = scaledBoxSize(*item);
        if (vertical) {
            cursor -= s.height;
            item->setPosition(positionForBoxCorner(*item, {0, cursor}));
            cursor -= margin_;
        } else {
            item->setPosition(positionForBoxCorner(*item, {cursor, inner.height - s.height}));
            cursor += s.width + margin_;
        }
    }
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty,
                     const DrawState& parentState, bool parentCascadesOpacity, bool parentCascadesColor) {
    // Has to come before the base visit, which draws with the positions set here. A hidden list
    // keeps its request until it is shown.
    if (layoutPending_ && isVisible()) doLayout();
    ScrollView::visit(renderer, parentWorld, parentDirty, parentState, parentCascadesOpacity, parentCascadesColor);
}

}  // namespace engine
