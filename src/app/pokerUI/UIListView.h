#pragma once
// A scrolling list of fixed-size cells over the engine's list view, centred on this node's origin,
// with no background and no margin between cells. Each entry is a plain cell of the size given when
// it is added, holding the caller's node at that node's own position inside the cell. Lists that
// page their content (the mail) listen for the scroll to the bottom end.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/ListView.h"

namespace rdv {

class UIListView : public engine::Node {
public:
    using BottomCallback = std::function<void()>;

    UIListView(float width, float height);
    static std::shared_ptr<UIListView> create(float width, float height) {
        return std::make_shared<UIListView>(width, height);
    }

    // Wraps the node in a cell of width x height and appends it.
    void addNode(const engine::NodePtr& node, float width, float height);
    const std::vector<engine::NodePtr>& getItems() const { return lv_->getItems(); }
    void removeAllItems() { lv_->removeAllItems(); }

    // From now on `callback` runs whenever the list reports it reached its bottom end; every other
    // scroll event is ignored. A later call replaces the callback.
    void addScrollViewEventListener(BottomCallback callback);
    void setDirectionHorizontal();
    void setInnerSize(float width, float height);
    void requestRefreshView() { lv_->requestDoLayout(); }
    void refreshView() { lv_->doLayout(); }
    const engine::ListViewPtr& getLv() const { return lv_; }

private:
    engine::ListViewPtr lv_;
};

using UIListViewPtr = std::shared_ptr<UIListView>;

}  // namespace rdv
