#include "app/popup/FeedbackPopup.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/util/PictureUpload.h"
#include "core/GlobalSettings.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

namespace {

constexpr float LIST_Y = 30;
constexpr float BOTTOM_Y = -FeedbackPopup::HEIGHT / 2 + 70;
constexpr float AVATAR_X = 50;
constexpr engine::Color3B TIME_GREY{170, 176, 200};
constexpr engine::Color3B BUBBLE_TEXT{40, 44, 70};

// Set and not the empty text.
bool has(const Json& entry, const char* key) { return !field<std::string>(entry, key).empty(); }

std::shared_ptr<engine::Label> timeLabel(engine::Node& row, const std::string& text, engine::Vec2 at,
                                         engine::Vec2 anchor) {
    auto label = engine::Label::create(text, "", 18);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(TIME_GREY);
    row.addChild(label);
    return label;
}

// The player's current avatar in a circle, drawn when it arrives.
std::shared_ptr<HeaderNode> playerAvatar(float size, bool frame) {
    auto avatar = HeaderNode::create(
        engine::Sprite::create(HeaderNode::defaultPicturePath(qz().PlayerManager->getGender())),
        frame ? std::optional<std::string>(std::string(ResTable::Common_header_bg_small)) : std::nullopt, size, size);
    std::weak_ptr<HeaderNode> weak = avatar;
    qz().PlayerManager->loadHeadImage([weak](const engine::SpritePtr& picture) {
        if (auto node = weak.lock()) node->setTexture(picture);
    });
    return avatar;
}

// The text measured as the bubble sizes go by: one line at size 24, wrapped at 560 when wider.
engine::Size measured(const std::string& text) {
    auto line = engine::Label::create(text, "", 24);
    engine::Size size = line->getContentSize();
    if (size.width <= FeedbackPopup::BUBBLE_WRAP) return size;
    return engine::Label::create(text, "", 24, {FeedbackPopup::BUBBLE_WRAP, 0})->getContentSize();
}

// A bubble holding the text, its arrow on the side facing the speaker; anchored at that side.
engine::NodePtr bubble(const std::string& text, const FeedbackPopup::BubbleSize& size, bool pointsLeft) {
    auto box = engine::Scale9Sprite::create(std::string(ResTable::Common_bubble_2));
    box->setContentSize({size.bubbleWidth, size.bubbleHeight});
    box->setAnchorPoint({pointsLeft ? 0.f : 1.f, 0.5f});
    auto arrow = engine::Sprite::create(std::string(ResTable::bubble_arrow));
    arrow->setRotation(pointsLeft ? 90 : -90);
    arrow->setPosition(pointsLeft ? -6 : size.bubbleWidth + 6, size.bubbleHeight / 2);
    box->addChild(arrow);
    auto label = engine::Label::create(text, "", 20, {FeedbackPopup::BUBBLE_WRAP, 0});
    label->setColor(BUBBLE_TEXT);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setDimensions(std::min(FeedbackPopup::BUBBLE_WRAP, size.bubbleWidth - 20), 0);
    label->setPosition(size.bubbleWidth / 2, size.bubbleHeight / 2);
    box->addChild(label);
    return box;
}

}  // namespace

FeedbackPopup::BubbleSize FeedbackPopup::bubbleSizeOf(float measuredWidth, float measuredHeight, bool question) {
    const bool oneLine = measuredHeight < 40;
    return {measuredWidth + 40, oneLine ? (question ? 45.f : 50.f) : measuredHeight + 10,
            oneLine ? 100.f : measuredHeight + 60};
}

FeedbackPopup::FeedbackPopup(std::optional<int> type)
    : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_big)), type_(type) {
    setName("FeedbackPopup");
    auto title = PanelFrame::dress(*this, PopupKit::text("FEEDBACK", "TITLE"));
    title->setFontSize(40);

    auto history = engine::Scale9Sprite::create(HISTORY_BG);
    history->setContentSize({LIST_WIDTH, 382});
    history->setPosition(0, LIST_Y);
    addChild(history);
    list_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    list_->setName("historyList");
    list_->setPosition(0, LIST_Y);
    addChild(list_);

    emptyView_ = std::make_shared<engine::Node>();
    emptyView_->setName("emptyView");
    emptyView_->setPosition(0, LIST_Y);
    auto picture = engine::Sprite::create(EMPTY_PICTURE);
    picture->setPosition(0, 40);
    emptyView_->addChild(picture);
    auto none = engine::Label::create(PopupKit::text("FEEDBACK", "NOFEEDBACK"), "", 30);
    none->setAnchorPoint({0.5f, 0.5f});
    none->setPosition(0, -60);
    emptyView_->addChild(none);
    emptyView_->setVisible(false);
    addChild(emptyView_);

    buildBottom();
}

FeedbackPopup::~FeedbackPopup() = default;

void FeedbackPopup::buildBottom() {
    EditBoxOptions o;
    o.fontSize = 24;
    o.size = engine::Size{490, 80};
    o.maxLength = MAX_MESSAGE;
    o.placeHolder = PopupKit::text("FEEDBACK", "CONTENT_PROMPT");
    o.holderColor = EditBoxColor{150, 150, 170};
    o.scale9Image = std::string(INPUT_BG);
    o.scale9ImageSize = engine::Size{518, 96};
    o.imageOffset = engine::Vec2{245, 0};
    box_ = EditBox::create(std::move(o));
    // The input itself carries the name: a scripted tap lands in its middle.
    box_->getBox()->setName("feedbackBox");
    box_->setPosition(-WIDTH / 2 + 40, BOTTOM_Y);
    addChild(box_);

    photoBtn_ = UIButton::createPicture(PHOTO_BTN, [this] { onPhotoClicked(); });
    photoBtn_->setName("photoBtn");
    photoBtn_->setPosition(140, BOTTOM_Y);
    addChild(photoBtn_);

    submitBtn_ = UIButton::createCaptioned(SUBMIT_BTN, PopupKit::text("FEEDBACK", "SUBMIT"), 36,
                                           [this] { onSubmitClicked(); });
    submitBtn_->setName("submitBtn");
    submitBtn_->setPosition(WIDTH / 2 - 150, BOTTOM_Y);
    addChild(submitBtn_);
}

void FeedbackPopup::show() { showPanel_(); }

void FeedbackPopup::onShowed() { loadHistory(); }

bool FeedbackPopup::beforeLogin() { return hasApp() && app().name == "LoginScene"; }

std::string FeedbackPopup::osText() { return settings::PLATFORM + "-" + qz().Const->osv; }

std::string FeedbackPopup::deviceId() {
    const auto& imei = qz().Const->imei;
    return imei && !imei->empty() ? *imei : qz().Native->getDeviceUuid();
}

Json FeedbackPopup::listParams() {
    if (beforeLogin()) return {{"act", "list"}, {"idfa", deviceId()}};
    return {{"cmd", "Feedback-feedList"}, {"param", Json::object()}};
}

Json FeedbackPopup::tellParams(std::optional<int> type, const std::string& question, const std::string& img) {
    const auto& c = *qz().Const;
    if (beforeLogin()) {
        return {{"act", "tell"},       {"question", question}, {"img", img},     {"device", c.model},
                {"version", c.version}, {"gid", c.GID},         {"os", osText()}, {"idfa", deviceId()}};
    }
    Json param = {{"question", question}, {"img", img}, {"device", c.model}, {"os", osText()}};
    if (type == GOLD_FEEDBACK) param["type"] = "gold";
    return {{"cmd", "Feedback-tell"}, {"param", param}};
}

void FeedbackPopup::loadHistory() {
    busyRequest({.params = listParams(),
                 .onReply =
                     [this](const Json& reply) {
                         if (retOk(reply)) {
                             showHistory(field<Json>(reply, "info"));
                         } else {
                             showEmpty(true);
                         }
                     },
                 .onFailure =
                     [this](int code) {
                         if (TimeoutNotice::isTimeoutCode(code)) showEmpty(true);
                     },
                 .onNotJson = [this] { showEmpty(true); },
                 .url = beforeLogin() ? qz().Const->feedbackUrl : ""});
}

void FeedbackPopup::showEmpty(bool empty) {
    emptyView_->setVisible(empty);
    list_->setVisible(!empty);
}

void FeedbackPopup::showHistory(const Json& info) {
    if (!info.is_array() || info.empty()) {
        showEmpty(true);
        return;
    }
    showEmpty(false);
    list_->removeAllItems();
    auto add = [this](engine::NodePtr row) { list_->addNode(row, LIST_WIDTH, row->getContentSize().height); };
    for (const auto& entry : info) {
        if (has(entry, "img") && !has(entry, "question")) add(photoRow(entry));
        if (has(entry, "question")) add(questionRow(entry));
        if (has(entry, "answer")) add(answerRow(entry));
    }
    list_->refreshView();
}

engine::NodePtr FeedbackPopup::photoRow(const Json& entry) {
    const float height = 60;
    auto row = std::make_shared<engine::Node>();
    row->setContentSize({LIST_WIDTH, height});
    auto avatar = playerAvatar(48, true);
    avatar->setPosition(AVATAR_X, height / 2);
    row->addChild(avatar);
    if (has(entry, "time")) timeLabel(*row, field<std::string>(entry, "time"), {AVATAR_X + 40, height / 2}, {0, 0.5f});
    return row;
}

engine::NodePtr FeedbackPopup::questionRow(const Json& entry) {
    const std::string text = field<std::string>(entry, "question");
    const engine::Size m = measured(text);
    const BubbleSize size = bubbleSizeOf(m.width, m.height, true);
    const float height = size.rowHeight;
    auto row = std::make_shared<engine::Node>();
    row->setContentSize({LIST_WIDTH, height});
    const float middle = (height - 24) / 2;
    auto avatar = playerAvatar(66, false);
    avatar->setPosition(AVATAR_X, middle);
    row->addChild(avatar);
    auto box = bubble(text, size, true);
    box->setPosition(AVATAR_X + 56, middle);
    row->addChild(box);
    if (has(entry, "time"))
        timeLabel(*row, field<std::string>(entry, "time"), {AVATAR_X + 56, middle + size.bubbleHeight / 2 + 4}, {0, 0});
    return row;
}

engine::NodePtr FeedbackPopup::answerRow(const Json& entry) {
    const std::string text = field<std::string>(entry, "answer");
    const engine::Size m = measured(text);
    const BubbleSize size = bubbleSizeOf(m.width, m.height, false);
    const float height = size.rowHeight;
    auto row = std::make_shared<engine::Node>();
    row->setContentSize({LIST_WIDTH, height});
    const float middle = (height - 24) / 2;
    auto service = engine::Sprite::create(SERVICE_ICON);
    service->setPosition(LIST_WIDTH - AVATAR_X, middle);
    row->addChild(service);
    auto box = bubble(text, size, false);
    box->setPosition(LIST_WIDTH - AVATAR_X - 56, middle);
    row->addChild(box);
    const std::string answered = field<std::string>(entry, "back_time");
    if (!answered.empty() && answered != "0")
        timeLabel(*row, answered, {LIST_WIDTH - AVATAR_X - 56, middle + size.bubbleHeight / 2 + 4}, {1, 0});
    return row;
}

void FeedbackPopup::onPhotoClicked() {
    std::weak_ptr<engine::Node> self = weak_from_this();
    auto picked = [self](bool success, const std::string& pathOrReason) {
        if (auto node = self.lock()) std::static_pointer_cast<FeedbackPopup>(node)->onPicked(success, pathOrReason);
    };
    auto& native = *qz().Native;
    if (settings::PLATFORM == "android") {
        // The player taps again once the permission is granted.
        if (native.getReadSdPermission() != "0") {
            native.openReadSdPermission();
            return;
        }
        native.pickupPic(picked);
    } else if (settings::PLATFORM == "ios") {
        native.pickupPic(picked);
    }
}

void FeedbackPopup::onPicked(bool success, const std::string& pathOrReason) {
    auto path = PictureUpload::acceptPicked(PictureUpload::FEEDBACK, success, pathOrReason);
    if (!path) return;
    removePreview();
    preview_ = PictureUpload::freshPicture(*path);
    const auto size = preview_->getContentSize();
    if (size.width > 0 && size.height > 0)
        preview_->setScale(std::min({1.f, PREVIEW_WIDTH / size.width, PREVIEW_HEIGHT / size.height}));
    preview_->setPosition(photoBtn_->getPosition());
    preview_->setName("preview");
    addChild(preview_);
    // The button stays over the preview, tappable for another photo.
    photoBtn_->setOpacity(0);
    photoBtn_->setLocalZOrder(preview_->getLocalZOrder() + 1);
    attachment_ = *path;
    attached_ = true;
}

void FeedbackPopup::removePreview() {
    if (preview_) preview_->removeFromParent();
    preview_.reset();
    photoBtn_->setOpacity(255);
}

void FeedbackPopup::giveBack(const std::string& typed) {
    if (!typed.empty() && box_->getText().empty()) box_->setText(typed);
}

void FeedbackPopup::onSubmitClicked() {
    const std::string typed = box_->getText();
    const std::string question = typed == PopupKit::text("FEEDBACK", "CONTENT_PROMPT") ? "" : typed;
    if (question.empty() && !attached_) {
        PopupKit::showTip("FEEDBACK", "CONTENT_PROMPT");
        return;
    }
    // Emptied at once: a second tap has nothing to send again.
    box_->setText("");
    if (const auto& kit = qz().ui) kit->Loading->show();
    std::weak_ptr<engine::Node> self = weak_from_this();
    if (!attached_) {
        sendMessage(self, notice_, tellParams(type_, question, ""), typed);
        return;
    }
    const std::string photo = attachment_;
    attachment_.clear();
    attached_ = false;
    PictureUpload::uploadSignedPicture(
        photo, qz().PlayerManager->getToken(), PictureUpload::FEEDBACK,
        [self, notice = notice_, type = type_, question, typed](const std::string& url) {
            PopupKit::showTip("FEEDBACK", "SUBMITSUCCESS");
            // The message goes out even when the popup closed meanwhile.
            sendMessage(self, notice, tellParams(type, question, url), typed);
        },
        [self, typed] {
            if (auto popup = shownPopup(self)) popup->giveBack(typed);
        });
}

std::shared_ptr<FeedbackPopup> FeedbackPopup::shownPopup(const std::weak_ptr<engine::Node>& self) {
    auto node = self.lock();
    return node && node->getParent() ? std::static_pointer_cast<FeedbackPopup>(node) : nullptr;
}

void FeedbackPopup::sendMessage(const std::weak_ptr<engine::Node>& self, const std::shared_ptr<TimeoutNotice>& notice,
                                Json params, const std::string& typed) {
    auto alive = [self] { return shownPopup(self); };
    // Sent under no owner: a message under way when the popup closes still reaches the service.
    PopupKit::busyRequest(notice, {.params = std::move(params),
                                    .onReply =
                                        [alive, typed](const Json& reply) {
                                            auto popup = alive();
                                            if (popup) popup->removePreview();
                                            if (retOk(reply)) {
                                                PopupKit::showTip("FEEDBACK", "SUBMITSUCCESS");
                                                if (popup) popup->loadHistory();
                                                return;
                                            }
                                            PopupKit::showTip("HTTP", "TIMEOUT");
                                            if (popup) popup->giveBack(typed);
                                        },
                                    .onFailure =
                                        [alive, typed](int) {
                                            if (auto popup = alive()) popup->giveBack(typed);
                                        },
                                    .onNotJson =
                                        [alive, typed] {
                                            if (auto popup = alive()) popup->giveBack(typed);
                                        },
                                    .url = beforeLogin() ? qz().Const->feedbackUrl : ""});
}

}  // namespace rdv
