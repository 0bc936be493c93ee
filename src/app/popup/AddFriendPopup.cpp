/*
 * Shows a friend request as a banner that closes on an answer or when its time is up. The
 * constructor builds the text and both buttons; show() places the banner and starts the timer. The
 * buttons and the timer all end in close(), which may therefore run more than once.
 */
#include "app/popup/AddFriendPopup.h"

#include "app/Qz.h"
#include "core/util/SchedulerPool.h"
#include "app/common/NameUtil.h"
#include "app/common/Res.h"
#include "app/module/friend/FriendUtil.h"
#include "app/pokerUI/RichLabel.h"
#include "app/popup/PopupKit.h"
#include "engine/Director.h"

namespace rdv {

namespace {
constexpr float TEXT_SIZE = 24;
constexpr float ROW_WIDTH = 600;
constexpr float ROW_SPACE = 10;
constexpr float BUTTON_TEXT_SIZE = 28;
constexpr float REFUSE_X = 215;
// The blue button is taller than the bar.
constexpr float REFUSE_SCALE = 0.8f;
constexpr float AGREE_X = 370;
}  // namespace

// The markup is parsed before the name goes in, so the name is never parsed as markup. In each
// segment only the first placeholder is replaced, and a segment without one passes unchanged; a
// colour is written only where the markup gave one.
Json AddFriendPopup::bannerText(const std::string& format, const std::string& name) {
    Json segments = Json::array();
    for (const auto& segment : RichLabel::parse(format, "", TEXT_SIZE)) {
        std::string text = segment.text;
        if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
        Json piece = {{"text", text}};
        if (segment.color) piece["color"] = *segment.color;
        segments.push_back(std::move(piece));
    }
    return segments;
}

AddFriendPopup::AddFriendPopup(const std::string& name, long long uid)
    : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_top_tip_bg), /*model=*/true),
      uid_(uid),
      friends_(std::make_shared<FriendUtil>()) {
    setName("AddFriendPopup");
    const std::string shortName = NameUtil::getNewSplitName(name, 15, 24).value_or("");
    // The label takes the segments as a JSON string, and text() returns that same string.
    text_ = bannerText(PopupKit::text("FRIEND", "REQUEST_ADD_FRIEND"), shortName).dump();
    RichLabelOptions options;
    options.str = text_;
    options.fontSize = TEXT_SIZE;
    options.rowWidth = ROW_WIDTH;
    options.rowSpace = ROW_SPACE;
    auto label = RichLabel::create(std::move(options));
    // Measured from the banner's centre: x = -449 + 20 = -429, y = 28 - 14 = 14.
    label->setPosition(-WIDTH / 2 + 20, HEIGHT / 2 - 14);
    label->setName("text");
    addChild(label);

    refuseBtn_ = makeButton(std::string(ResTable::Common_btn_blue_2), PopupKit::text("FRIEND", "REFUSE"), REFUSE_X,
                            [this] { onRefuse(); });
    refuseBtn_->setScale(REFUSE_SCALE);
    refuseBtn_->setName("refuseBtn");
    agreeBtn_ = makeButton(std::string(ResTable::Common_btn_yellow_small_2), PopupKit::text("FRIEND", "AGREE"), AGREE_X,
                           [this] { onAgree(); });
    agreeBtn_->setName("agreeBtn");

}

UIButtonPtr AddFriendPopup::makeButton(const std::string& picture, const std::string& caption, float x,
                                       std::function<void()> onTap) {
    auto button = UIButton::createCaptioned(picture, caption, BUTTON_TEXT_SIZE, std::move(onTap));
    button->setPosition(x, 0);
    addChild(button);
    return button;
}

void AddFriendPopup::show() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Off the modal path: no dimmer and no closing strips, and the table's buttons keep working
    // while it shows.
    showPanel_({.modal = false,
                .closeWhenTouchModel = false,
                .animated = false,
                .holdsScene = false,
                .at = {win.width / 2, win.height - HEIGHT / 2}});
    // The timer is not cancelled by a button: it finds the banner gone and leaves it be.
    const auto& pool = qz().SchedulerPool;
    // Without a scheduler the banner still shows, but then only a button closes it.
    if (!pool) return;
    // A weak pointer, so that the pending timer does not keep a closed banner alive for the rest
    // of the six seconds. It needs the banner to be owned by a shared_ptr.
    std::weak_ptr<engine::Node> self = shared_from_this();
    pool->delayCall(
        [self](SchedulerPool&) {
            if (auto node = self.lock()) std::static_pointer_cast<AddFriendPopup>(node)->close();
        },
        LIFETIME);
}

bool AddFriendPopup::onRemovePopup(const RemoveFunc& removeFunc) {
    removeFunc();
    return true;
}

// The parent test makes a second close harmless, as when the timer fires after a button has
// already removed a banner that someone still holds.
void AddFriendPopup::close() {
    if (getParent()) hide();
}

// The answer goes out before close(), since closing may release the banner and friends_ with it.
// The reply handler is empty and captures nothing, so a late reply has no banner to reach.
void AddFriendPopup::onRefuse() {
    friends_->onRefuseFriendBtnClicked(Json(uid_), [] {});
    close();
}

void AddFriendPopup::onAgree() {
    friends_->onAgreeFriendBtnClicked(Json(uid_), [] {});
    close();
}

}  // namespace rdv
