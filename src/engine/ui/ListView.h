#pragma once
// A scroll view whose content is a column (vertical) or a row (horizontal) of items, each as large
// as its own content size, with an optional margin between them. Adding, inserting and removing
// items asks for a new layout, which runs before the list is next drawn; `doLayout` runs it at once.
// A vertical list puts its first item at the top and aligns items on the left edge; a horizontal
// list starts at the left and aligns items on the top edge.
#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    ListView() { setCustomVisit(true); }  // lays its items out before they are drawn
    static std::shared_ptr<ListView> create(const Size& viewSize = {}, Direction direction = Direction::VERTICAL);

    void pushBackCustomItem(const std::shared_ptr<Node>& item);
    // An index past the end appends.
    void insertCustomItem(const std::shared_ptr<Node>& item, size_t index);
    // An index past the end does nothing.
    void removeItem(size_t index);
    void removeAllItems();
    const std::vector<std::shared_ptr<Node>>& getItems() const { return items_; }
    std::shared_ptr<Node> getItem(size_t index) const;
    // The item's index, or -1.
    long getIndex(const Node* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    // Lays the items out before the next frame is drawn.
    void requestDoLayout();
    // Lays the items out now.
    void doLayout();
    bool isLayoutPending() const { return layoutPending_; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty, const DrawState& parentState,
               bool parentCascadesOpacity, bool parentCascadesColor) override;

private:
    std::vector<std::shared_ptr<Node>> items_;
    float margin_ = 0;
    bool layoutPending_ = false;
};

using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace engine
