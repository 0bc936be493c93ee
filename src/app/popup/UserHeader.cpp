/*
 * Chooses the picture while the view is being built: the default one at once when the record
 * yields no address, otherwise whatever the loader delivers. Both ways end in place(), which keeps
 * a single picture on the panel.
 */
#include "app/popup/UserHeader.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "core/http/ImageLoader.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/popup/PanelFrame.h"
#include "core/util/JsonField.h"

namespace rdv {

std::optional<std::string> UserHeader::addressOf(const Json& info) {
    return AvatarLoader::address(field<std::string>(info, "icon"), field<int>(info, "lid"),
                                 AvatarLoader::AddressRule::FACEBOOK_ICON_IS_ADDRESS);
}

UserHeader::UserHeader(Json info) : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_Blank)), info_(std::move(info)) {
    setName("UserHeader");
    addClose(WIDTH / 2 - PanelFrame::CLOSE_SIZE / 2, HEIGHT / 2 - PanelFrame::CLOSE_SIZE / 2,
             {PanelFrame::CLOSE_SIZE, PanelFrame::CLOSE_SIZE}, PanelFrame::CLOSE);
    const auto address = addressOf(info_);
    if (!address) {
        place(engine::Sprite::create(HeaderNode::defaultPicturePath(field<int>(info_, "gender"))));
        return;
    }
    // The callback holds a bare `this`, so the loader is a member and must not be shared beyond
    // the view's life.
    avatar_.load(address, [this](const engine::SpritePtr& picture) { place(picture); });
}

void UserHeader::show() { showPanel_(); }

void UserHeader::place(const engine::SpritePtr& picture) {
    // A null picture leaves the current one in place.
    if (!picture) return;
    if (picture_) picture_->removeFromParent();
    picture_ = picture;
    const auto size = picture->getContentSize();
    // A 200 x 200 picture is scaled by 3 and a 1200 x 1200 one by 0.5, while 300 x 200 stays as it
    // is. The test for a width above 0 avoids dividing by zero on an empty picture.
    if (size.width == size.height && size.width > 0) picture->setScale(SQUARE_SIZE / size.width);
    picture->setPosition(0, 0);
    picture->setName("picture");
    addChild(picture);
}

}  // namespace rdv
