#pragma once
// The shop's column of pay-mode tabs. updateData rebuilds the tabs from a "Pay-getMode" list and
// selects the first at once; a tap on another tab selects it. Each selection hands (mode, entry)
// to the callback. The four modes 13 to 16 get no tab of their own: listed all four, they share one
// group entry of mode 123 after the others (which the shop shows as it shows mode 100: nothing);
// fewer of them are left out.
#include <functional>
#include <memory>
#include <vector>

#include "app/pokerUI/UIButton.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"
#include "engine/Node.h"

namespace rdv {

class MallPayMethodView : public engine::Node {
public:
    using Callback = std::function<void(int mode, const Json& entry)>;
    static constexpr float WIDTH = 232;
    static constexpr float HEIGHT = 536;
    static constexpr float ROW_WIDTH = 236;
    static constexpr float ROW_HEIGHT = 94;
    static constexpr int GROUP_MODE = 123;

    explicit MallPayMethodView(Callback callback);

    void updateData(const Json& entries);
    // The entries that get a tab, in order (see above).
    static std::vector<Json> tabEntries(const Json& entries);

    // A tap on the tab at `index`.
    void select(size_t index);
    size_t tabCount() const { return tabs_.size(); }
    const UIButtonPtr& tab(size_t index) const { return tabs_.at(index).button; }
    // The index of the selected tab, or -1.
    int selected() const { return selected_; }

private:
    struct Tab {
        Json entry;
        UIButtonPtr button;
        engine::NodePtr backing, caption, modePicture;
    };
    void showSelected(size_t index, bool withModePictures);

    Callback callback_;
    UIListViewPtr list_;
    std::vector<Tab> tabs_;
    int selected_ = -1;
};

}  // namespace rdv
