#include "app/popup/Panel.h"

#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/pokerUI/Loading.h"

namespace rdv {

Panel::Panel(float width, float height) : width_(width), height_(height) {
    setContentSize({width, height});
    setAnchorPoint({0.5f, 0.5f});
}

void Panel::show() {
    qz().PopupManager->addPopup(std::static_pointer_cast<Panel>(shared_from_this()));
}

void Panel::hidePanel_() {
    qz().ui->Loading->hide();
    qz().PopupManager->removePopup(std::static_pointer_cast<Panel>(shared_from_this()));
}

}  // namespace rdv
