/*
 * Builds the records popup, asks for the records once it is shown and turns the reply into list
 * rows. The reply comes back through PushCenter rather than straight to the popup: the request's
 * callback pushes the event, and the listener set in onShowPopUp hands it to recordCallback. That
 * listener has to be in place before the reply is pushed, or the rows are lost.
 */
#include "app/module/store/MallRecord.h"

#include "app/common/Res.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

namespace {

constexpr const char* HEADER_BG = "image/mall/record_header.png";
constexpr const char* ROW_BG = "image/mall/record_row.png";
const engine::Color4B YELLOW{255, 214, 64, 255};

std::shared_ptr<engine::Label> columnLabel(engine::Node& parent, const std::string& name, const std::string& text,
                                           float x, float y) {
    auto label = engine::Label::create(text, "", 22);
    label->setName(name);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, y);
    parent.addChild(label);
    return label;
}

}  // namespace

MallRecord::MallRecord(int type)
    : Panel({WIDTH, HEIGHT}, std::string("image/mall/record_bg.png")), type_(type) {
    setName("MallRecord");
    PanelFrame::dress(*this, PopupKit::text("MALL", "RECORD_TITLE"));
    auto header = engine::Scale9Sprite::create(HEADER_BG);
    header->setContentSize({LIST_WIDTH, 46});
    header->setPosition(0, 118);
    addChild(header);
    columnLabel(*this, "nameCaption", PopupKit::text("MALL", "BUY_NAME"), -COLUMN, 118);
    columnLabel(*this, "priceCaption", PopupKit::text("MALL", "BUY_PRICE"), 0, 118);
    columnLabel(*this, "dateCaption", PopupKit::text("MALL", "BUY_DATE"), COLUMN, 118);
    list_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    list_->setName("recordList");
    list_->setPosition(0, -64);
    addChild(list_);
}

void MallRecord::show() {
    const auto size = engine::Director::getInstance()->getVisibleSize();
    showPanel_({.modal = false, .at = {size.width / 2, size.height / 2}});
}

void MallRecord::onShowPopUp() {
    listen(UPDATE_DATA, [this](const Json& reply) { recordCallback(reply); });
}

// The callback captures nothing, so it holds no pointer to the popup; the request itself belongs
// to mall_ and is cancelled when that member is destroyed.
void MallRecord::onShowed() { mall_.requestRecord(type_, [](const Json& reply) { updateData(reply); }); }

void MallRecord::updateData(const Json& reply) { PushCenter::pushEvent(UPDATE_DATA, reply); }

// A refused reply, or one whose info is not an array, returns before the list is touched, so rows
// already there stay.
void MallRecord::recordCallback(const Json& reply) {
    if (!retOk(reply)) return;
    const Json info = jsonMember(reply, "info");
    if (!info.is_array()) return;
    for (const auto& record : info) {
        auto row = engine::Node::create();
        // Positions inside a row count from its corner, not from the panel's centre as the
        // captions do: cx is 736 / 2 = 368, which puts the columns at 118, 368 and 618, spaced 250
        // apart like the captions.
        const float cx = LIST_WIDTH / 2, cy = ROW_HEIGHT / 2;
        auto bg = engine::Scale9Sprite::create(ROW_BG);
        bg->setContentSize({732, 62});
        bg->setPosition(cx, cy);
        row->addChild(bg);
        columnLabel(*row, "name", jsonText(jsonMember(record, "name")).value_or(""), cx - COLUMN, cy)
            ->setTextColor(YELLOW);
        columnLabel(*row, "price", jsonText(jsonMember(record, "price")).value_or(""), cx, cy);
        columnLabel(*row, "date", jsonText(jsonMember(record, "date")).value_or(""), cx + COLUMN, cy);
        list_->addNode(row, LIST_WIDTH, ROW_HEIGHT);
    }
    // Refreshed once after the loop, not per row; an empty array gets here too.
    list_->refreshView();
}

}  // namespace rdv
