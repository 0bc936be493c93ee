#include "app/popup/AvatarEditor.h"

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/Res.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/UserInfoPopup.h"
#include "app/util/PictureUpload.h"
#include "core/GlobalSettings.h"

namespace rdv {

AvatarEditor::AvatarEditor(Panel& owner, engine::Vec2 at, float size, float tapArea, Update update,
                           std::shared_ptr<TimeoutNotice> notice)
    : owner_(owner), update_(std::move(update)), notice_(std::move(notice)) {
    avatar_ = HeaderNode::create(nullptr, std::string(ResTable::Common_userinfo_header_bg_2), size, size);
    avatar_->setName("avatar");
    avatar_->setPosition(at);
    owner.addChild(avatar_);
    loader_ = std::make_unique<PlayerAvatar>(avatar_);
    // A Facebook player's picture is the Facebook one: nothing to change here.
    const auto& c = *qz().Const;
    if (c.LOGIN_TYPE != c.FACEBOOK_LOGIN) {
        headBtn_ = PanelFrame::addTapArea(owner, "headBtn", {tapArea, tapArea}, at, [this] { onHeadClicked(); });
        auto caption = PanelFrame::addLabel(owner, PopupKit::text("COMMON", "CLICK_TO_CHANGE"),
                                            {at.x, at.y - size / 2 - 24}, 22);
        caption->setName("clickToChange");
    }
    draw();
}

void AvatarEditor::draw() { loader_->updateIcon(PlayerAvatar::iconOf()); }

void AvatarEditor::onHeadClicked() {
    // Desktop builds have no picker to open.
    if (settings::isDesktopPlatform()) return;
    std::weak_ptr<engine::Node> self = owner_.weak_from_this();
    qz().Native->pickImage([self, this](bool success, const std::string& pathOrReason) {
        if (self.lock()) onPicked(success, pathOrReason);
    });
}

void AvatarEditor::onPicked(bool success, const std::string& pathOrReason) {
    auto path = PictureUpload::acceptPicked(PictureUpload::AVATAR, success, pathOrReason);
    if (!path) return;
    loader_->setHeaderTex(PictureUpload::freshPicture(*path));
    std::weak_ptr<engine::Node> self = owner_.weak_from_this();
    auto notice = notice_;
    PictureUpload::uploadSignedPicture(*path, std::to_string(qz().PlayerManager->getUid()), PictureUpload::AVATAR,
                                       [self, notice, this](const std::string& url) {
                                           if (self.lock()) {
                                               update_({{"icon", url}});
                                           } else {
                                               // Closed meanwhile: the record still takes the new icon.
                                               UserInfoPopup::sendUpdate(notice, {{"icon", url}}, {});
                                           }
                                       });
}

}  // namespace rdv
