/*
 * Turns the list of pay modes into a column of tabs and reports the chosen one. updateData filters
 * the list through tabEntries, builds one row for each entry kept and then calls the callback for
 * the first row before it returns, so the owner must be ready for the callback by then. Later
 * choices come through select. Both paths use showSelected for the look of the tabs, and a tab's
 * index in tabs_ is its identity in button names, taps and selected_.
 */
#include "app/module/store/MallPayMethodView.h"

#include "app/popup/PopupKit.h"
#include "core/GlobalSettings.h"
#include "core/util/JsonField.h"
#include "core/util/Printf.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

constexpr const char* TAB = "resource/popup/mall/tab_normal.png";
constexpr const char* TAB_SELECTED = "resource/popup/mall/tab_selected.png";
constexpr const char* TAB_BACKING = "resource/popup/mall/tab_back.png";
constexpr const char* HOT = "resource/popup/mall/hot.png";

bool isGroupedMode(int mode) { return mode >= 13 && mode <= 16; }

}  // namespace

MallPayMethodView::MallPayMethodView(Callback callback) : callback_(std::move(callback)) {
    setName("MallPayMethodView");
    setContentSize({WIDTH, HEIGHT});
    list_ = UIListView::create(WIDTH, HEIGHT);
    addChild(list_);
}

// The order of the list is kept. With modes 1, 13, 14, 15, 16 and 2 the result is 1, 2 and the
// group entry; without the 16 it is just 1 and 2. Input that is not an array gives no tabs.
std::vector<Json> MallPayMethodView::tabEntries(const Json& entries) {
    std::vector<Json> kept;
    int grouped = 0;
    if (entries.is_array()) {
        for (const auto& entry : entries) {
            if (isGroupedMode(field<int>(entry, "mode")))
                ++grouped;
            else
                kept.push_back(entry);
        }
    }
    if (grouped == 4) kept.push_back(Json{{"mode", GROUP_MODE}});
    return kept;
}

void MallPayMethodView::updateData(const Json& entries) {
    list_->removeAllItems();
    tabs_.clear();
    selected_ = -1;
    const bool android = settings::PLATFORM == "android";
    const std::string caption =
        android ? PopupKit::text("MALL", "COIN_TITLE") : PopupKit::text("COMMON", "APPLE_PAY");
    for (const auto& entry : tabEntries(entries)) {
        const size_t index = tabs_.size();
        auto row = engine::Node::create();
        row->setContentSize({ROW_WIDTH, ROW_HEIGHT});
        Tab tab{entry, nullptr, nullptr, nullptr, nullptr};
        UIButtonOptions o;
        o.normal = TAB;
        // The chosen tab is disabled, so this picture is its selected look, and a tap on it does
        // not select it again.
        o.disable = std::string(TAB_SELECTED);
        // The index is captured, not a reference to the tab, because tabs_ can move its elements
        // while it grows.
        o.callback = [this, index](UIButton&) { select(index); };
        tab.button = UIButton::create(std::move(o));
        tab.button->setName(rdv::sprintf("tabBtn%s", index));
        tab.button->setPosition(ROW_WIDTH / 2, ROW_HEIGHT / 2);
        // The touch is passed on, so the list below can still be dragged when the finger starts on
        // a tab.
        tab.button->setSwallowTouches(false);
        row->addChild(tab.button);
        auto backing = engine::Sprite::create(TAB_BACKING);
        backing->setPosition(ROW_WIDTH / 2, ROW_HEIGHT / 2);
        row->addChild(backing);
        tab.backing = backing;
        auto label = engine::Label::create(caption, "", 26);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(ROW_WIDTH / 2, ROW_HEIGHT / 2);
        row->addChild(label);
        tab.caption = label;
        auto picture = engine::Sprite::create(rdv::sprintf("resource/popup/mall/mode_%s.png", field<int>(entry, "mode")));
        picture->setPosition(ROW_WIDTH / 2, ROW_HEIGHT / 2);
        // The mode pictures start hidden, and the tabs show the shared caption until the first
        // tap.
        picture->setVisible(false);
        row->addChild(picture);
        tab.modePicture = picture;
        if (field<int>(entry, "hot") == 1) {
            auto hot = engine::Sprite::create(HOT);
            hot->setName("hot");
            hot->setPosition(ROW_WIDTH - 30, ROW_HEIGHT - 22);
            row->addChild(hot);
        }
        tabs_.push_back(std::move(tab));
        list_->addNode(row, ROW_WIDTH, ROW_HEIGHT);
    }
    list_->refreshView();
    // With no tabs the callback is not called and selected_ stays -1.
    if (tabs_.empty()) return;
    showSelected(0, false);
    if (callback_) callback_(field<int>(tabs_[0].entry, "mode"), tabs_[0].entry);
}

void MallPayMethodView::select(size_t index) {
    if (index >= tabs_.size()) return;
    // Copied because the callback may call updateData, which clears tabs_ while the entry is still
    // in use.
    const Json entry = tabs_[index].entry;
    showSelected(index, true);
    if (callback_) callback_(field<int>(entry, "mode"), entry);
}

void MallPayMethodView::showSelected(size_t index, bool withModePictures) {
    for (size_t i = 0; i < tabs_.size(); ++i) {
        auto& tab = tabs_[i];
        const bool chosen = i == index;
        tab.button->setButtonEnabled(!chosen);
        tab.backing->setVisible(!chosen);
        // The first tap replaces the caption with the mode picture on all tabs, not only on the
        // tapped one. Nothing switches back until updateData builds the rows anew.
        if (withModePictures) {
            tab.caption->setVisible(false);
            tab.modePicture->setVisible(true);
        }
    }
    selected_ = static_cast<int>(index);
}

}  // namespace rdv
