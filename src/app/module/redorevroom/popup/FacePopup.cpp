/*
 * Builds a scrolling grid of expression buttons and sends the tapped one to the table. A tap
 * doesn't call the panel directly: it posts CLICK_EVENT with the number, and the listener set in
 * onShowPopUp sends it and hides the panel. The opening and closing animations are borrowed from
 * RoomChatPopup.
 */
#include "app/module/redorevroom/popup/FacePopup.h"

#include "app/Qz.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/popup/RoomChatPopup.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"

namespace rdv {

std::string FacePopup::facePicture(int n) { return "image/chat/" + std::to_string(n) + ".png"; }

FacePopup::FacePopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_bubble_2)) {
    setName("FacePopup");
    backGround_->setCascadeOpacityEnabled(true);
    list_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    list_->setPosition(WIDTH / 2, HEIGHT / 2);
    list_->setName("faceList");
    backGround_->addChild(list_);
    const float cellWidth = LIST_WIDTH / PER_ROW;
    for (int row = 0; row < ROWS; ++row) {
        auto line = engine::Node::create();
        line->setContentSize({LIST_WIDTH, ROW_HEIGHT});
        for (int col = 0; col < PER_ROW; ++col) {
            // Numbers run from 1, row by row: row 2, column 3 gives 2 * 4 + 3 + 1 = 12, and the
            // last cell gives 20.
            const int n = row * PER_ROW + col + 1;
            UIButtonOptions o;
            o.normal = facePicture(n);
            o.scale = FACE_SCALE;
            o.callback = [n](UIButton&) { PushCenter::pushEvent(CLICK_EVENT, Json{{"idx", n}}); };
            auto face = UIButton::create(std::move(o));
            face->setScale(FACE_SCALE);
            // The touch is passed on, so that a drag beginning on an expression can still scroll
            // the list.
            face->setSwallowTouches(false);
            // Cells are 110 wide, which puts the centres at 55, 165, 275 and 385.
            face->setPosition(cellWidth * (static_cast<float>(col) + 0.5f), ROW_HEIGHT / 2);
            face->setName("face" + std::to_string(n));
            line->addChild(face);
        }
        list_->addNode(line, LIST_WIDTH, ROW_HEIGHT);
    }
}

void FacePopup::show() { showPanel_({.modal = false, .animated = false, .at = {WIDTH / 2 + DOCK, HEIGHT / 2 + DOCK}}); }

void FacePopup::hide() { hidePanel_(); }

void FacePopup::onShowPopUp() {
    listen(CLICK_EVENT, [this](const Json& tap) {
        sendFace_(field<int>(tap, "idx"));
        hide();
    });
    RoomChatPopup::playOpen(*backGround_);
}

bool FacePopup::onRemovePopup(const RemoveFunc& removeFunc) {
    // The listener goes before the closing animation starts, so a second tap while the panel fades
    // sends nothing.
    PushCenter::removeListenersByTag(this);
    RoomChatPopup::playClose(*backGround_, removeFunc);
    return true;
}

void FacePopup::sendFace_(int n) {
    // The number travels as text: expression 12 is sent as "12".
    RoomSocket::send(SocketProtocol::CLI_SEND_FACE, {{"uid", RoomSocket::ownUid()}, {"info", std::to_string(n)}});
}

}  // namespace rdv
