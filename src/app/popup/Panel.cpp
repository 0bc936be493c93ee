#include "app/popup/Panel.h"

#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/pokerUI/Loading.h"

namespace rdv {

// A plain node of no size, so that the panel's position is its centre and its children are placed
// around it.
Panel::Panel(float width, float height) : width_(width), height_(height) {}

void Panel::show() {
    qz().PopupManager->addPopup(std::static_pointer_cast<Panel>(shared_from_this()));
}

void Panel::hidePanel_() {
    qz().ui->Loading->hide();
    qz().PopupManager->removePopup(std::static_pointer_cast<Panel>(shared_from_this()));
}

}  // namespace rdv
