#include "app/popup/CoinRecordListPopup.h"

#include "app/common/Res.h"
#include "app/popup/PanelFrame.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv {

CoinRecordListPopup::CoinRecordListPopup(const Json& types) : Panel({WIDTH, HEIGHT}, std::string(BACKGROUND)) {
    setName("CoinRecordListPopup");
    list_ = UIListView::create(WIDTH, LIST_HEIGHT);
    addChild(list_);
    if (!types.is_array()) return;
    for (size_t i = 0; i < types.size(); ++i) {
        const Json type = types[i];
        auto row = engine::Node::create();
        row->setContentSize({WIDTH, ROW_PITCH});
        PanelFrame::addLabel(*row, field<std::string>(type, "name"), {16, ROW_PITCH / 2}, 20, 0);
        auto line = engine::Sprite::create(std::string(ResTable::Common_line_2));
        line->setScaleX((WIDTH - 16) / line->getContentSize().width);
        line->setPosition(WIDTH / 2, 1);
        row->addChild(line);
        PanelFrame::addTapArea(*row, "typeBtn" + std::to_string(i + 1), {WIDTH, ROW_BUTTON_HEIGHT},
                               {WIDTH / 2, ROW_PITCH / 2}, [this, type] { onTypeClicked(type); });
        list_->addNode(row, WIDTH, ROW_PITCH);
    }
}

void CoinRecordListPopup::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.modal = false, .at = {win.width / 2 + OFFSET_X, win.height / 2 + OFFSET_Y}});
}

void CoinRecordListPopup::onShowPopUp() {
    listen(POPUP_CLOSE_EVENT, [this](const Json&) { hidePanel_(); });
}

void CoinRecordListPopup::onTypeClicked(const Json& type) {
    PushCenter::pushEvent(UPDATE_TYPE_EVENT, type);
    hidePanel_();
}

}  // namespace rdv
