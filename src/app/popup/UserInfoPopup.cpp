/*
 * Builds a profile panel from the player record once, in the constructor, then turns taps and
 * finished edits into update requests. Name, gender and avatar changes all pass through
 * requestUpdate to sendUpdate, where a successful reply writes the record, pushes the event and
 * then redraws the avatar if the popup is still there. PlayerManager is the shared state: a typed
 * name is compared with it and the next gender is derived from it, not from what the popup shows.
 * The popup must be owned by a shared_ptr, because requestUpdate follows it through a weak one.
 */
#include "app/popup/UserInfoPopup.h"

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"

namespace rdv {

namespace {

constexpr float AVATAR_X = -220;
constexpr float AVATAR_Y = 20;
constexpr float ROW_X = -60;
constexpr float ROW_Y[] = {110, 30, -50, -130};  // gender, name, id, chips
constexpr engine::Color3B ROW_GREY{200, 206, 230};

// Cuts white space at both ends and keeps it inside. For "  Bob " the first other character is at
// 2 and the last at 4, so substr(2, 3) gives "Bob". A text of nothing but blanks returns early,
// before npos could enter the arithmetic.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Anchored at the left edge, so `x` is where the text begins, whatever its length.
std::shared_ptr<engine::Label> rowLabel(engine::Node& parent, const std::string& text, float x, float y,
                                         float size = 24) {
    auto label = engine::Label::create(text, "", size);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    label->setColor(ROW_GREY);
    parent.addChild(label);
    return label;
}

}  // namespace

// The order of the tests decides the answer: a blank name is Empty even when its blanks exceed the
// byte limit, and an overlong one is TooLong even when trimming would make it equal to the stored
// name. " Ann " against a stored "Ann" is Unchanged.
UserInfoPopup::NameEdit UserInfoPopup::checkName(const std::string& typed, const std::string& stored) {
    const std::string name = trimmed(typed);
    if (name.empty()) return NameEdit::Empty;
    if (typed.size() > NAME_MAX_BYTES) return NameEdit::TooLong;
    return name != trimmed(stored) ? NameEdit::Send : NameEdit::Unchanged;
}

UserInfoPopup::UserInfoPopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_middle)) {
    setName("UserInfoPopup");
    // Every text is looked up now: a language change shows from the next opening.
    PanelFrame::dress(*this, PopupKit::text("USERINFO", "INFO_TITLE"));
    // updateNotice_ has its member initialiser, so it already exists when this body passes it to
    // the editor.
    avatarEditor_ = std::make_unique<AvatarEditor>(
        *this, engine::Vec2{AVATAR_X, AVATAR_Y}, AVATAR_SIZE, TAP_AREA,
        [this](Json changed) { requestUpdate(std::move(changed)); }, updateNotice_);
    // Must come before showGender, which uses the two gender buttons made here.
    buildRows();
    showGender(qz().PlayerManager->getGender() == PlayerManager::SEX_BOY ? 1 : 0);
}

UserInfoPopup::~UserInfoPopup() = default;

void UserInfoPopup::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.at = {win.width / 2, win.height / 2 - 4}});
}

void UserInfoPopup::buildRows() {
    auto& player = *qz().PlayerManager;
    // Both buttons share one callback that isn't told which was tapped. That is enough because
    // showGender leaves just one of them enabled, and onGenderClicked works out the new gender
    // from the record.
    auto genderButton = [this](const char* name, float x) {
        UIButtonOptions o;
        o.normal = GENDER_SELECTABLE;
        o.disable = std::string(GENDER_CURRENT);
        o.callback = [this](UIButton&) { onGenderClicked(); };
        auto button = UIButton::create(std::move(o));
        button->setName(name);
        button->setPosition(x, ROW_Y[0]);
        addChild(button);
        return button;
    };
    auto icon = [this](std::string_view picture, float x) {
        auto sprite = engine::Sprite::create(std::string(picture));
        sprite->setPosition(x, ROW_Y[0]);
        addChild(sprite);
    };
    icon(ResTable::Common_icon_male, ROW_X + 20);
    maleBtn_ = genderButton("maleBtn", ROW_X + 70);
    icon(ResTable::Common_icon_female, ROW_X + 170);
    femaleBtn_ = genderButton("femaleBtn", ROW_X + 220);

    rowLabel(*this, PopupKit::text("USERINFO", "NAME") + ":", ROW_X, ROW_Y[1]);
    EditBoxOptions box;
    box.fontSize = 22;
    box.size = engine::Size{260, 38};
    // This limit counts characters, while checkName counts bytes. Seven characters of three bytes
    // each fit the box but make 21 bytes, which checkName answers with TooLong.
    box.maxLength = NAME_MAX_CHARACTERS;
    box.placeHolder = PopupKit::text("USERINFO", "NICK_PROMPT");
    box.fontColor = EditBoxColor{40, 44, 70};
    box.holderColor = EditBoxColor{150, 150, 170};
    box.scale9Image = std::string(ResTable::Common_chat_input_bg);
    box.scale9ImageSize = engine::Size{270, 44};
    box.imageOffset = engine::Vec2{130, 0};
    box.callback = [this](int, EditBox& edited) { onNameEdited(edited.getText()); };
    nameBox_ = EditBox::create(std::move(box));
    // The input itself carries the name: a scripted tap lands in its middle.
    nameBox_->getBox()->setName("nameBox");
    nameBox_->setPosition(ROW_X + 90, ROW_Y[1]);
    nameBox_->setText(player.getName());
    addChild(nameBox_);
    auto edit = engine::Sprite::create(std::string(ResTable::Common_edit));
    edit->setScale(0.75f);
    edit->setPosition(ROW_X + 390, ROW_Y[1]);
    addChild(edit);

    rowLabel(*this, PopupKit::text("USERINFO", "ID") + ":", ROW_X, ROW_Y[2]);
    rowLabel(*this, std::to_string(player.getUid()), ROW_X + 90, ROW_Y[2])->setName("uid");
    copyBtn_ = PanelFrame::addLink(*this, "copyBtn", PopupKit::text("COMMON", "COPY"), {ROW_X + 330, ROW_Y[2]}, {70, 40},
                                   [this] { onCopyClicked(); });

    auto chip = engine::Sprite::create("resource/hall/money_chips.png");
    chip->setPosition(ROW_X + 20, ROW_Y[3]);
    addChild(chip);
    rowLabel(*this, MoneyUtil::splitMoneyForThree(player.getMoney()), ROW_X + 60, ROW_Y[3], 26)->setName("chips");
}

void UserInfoPopup::showGender(int gender) {
    shownGender_ = gender;
    // The disabled button marks the current gender and so shows GENDER_CURRENT. Any value other
    // than 1 counts as female here.
    maleBtn_->setButtonEnabled(gender != 1);
    femaleBtn_->setButtonEnabled(gender == 1);
}


void UserInfoPopup::onShowed() {
    // The reply handler captures nothing, so it needs no popup when it runs; it speaks up only for
    // a refusal.
    busyRequest({.params = {{"cmd", "User-info"}, {"param", {{"other_uid", qz().PlayerManager->getUid()}}}},
                 .onReply = [](const Json& reply) {
                     if (!retOk(reply)) PopupKit::showTip("COMMON", "REQUEST_DATA_FAIL");
                 }});
}

void UserInfoPopup::onNameEdited(const std::string& typed) {
    switch (checkName(typed, qz().PlayerManager->getName())) {
        case NameEdit::Empty:
            PopupKit::showTip("USERINFO", "INPUTERROR_EMPTY");
            return;
        case NameEdit::TooLong:
            PopupKit::showTip("USERINFO", "INPUTERROR_LENGTH");
            return;
        case NameEdit::Send:
            requestUpdate({{"name", typed}});
            return;
        case NameEdit::Unchanged:
            return;
    }
}

void UserInfoPopup::onGenderClicked() {
    // The request always follows from the record, so a refused change is asked for again.
    const int gender = nextGender(qz().PlayerManager->getGender());
    showGender(gender);
    // A player without an icon is shown a default picture chosen by gender, so it has to change
    // together with the buttons. A player with an icon keeps it.
    if (qz().PlayerManager->getIcon().empty())
        avatarEditor_->loader().updateIcon(HeaderNode::defaultPicturePath(gender));
    requestUpdate({{"gender", gender}});
}

void UserInfoPopup::onCopyClicked() { copyOwnUid(); }

void UserInfoPopup::copyOwnUid() {
    qz().Native->setClipData(std::to_string(qz().PlayerManager->getUid()));
    PopupKit::showTip("COMMON", "COPY_SUCCESS");
}

void UserInfoPopup::onHeadClicked() { avatarEditor_->onHeadClicked(); }

void UserInfoPopup::onPicked(bool success, const std::string& pathOrReason) {
    avatarEditor_->onPicked(success, pathOrReason);
}

// The pending request holds the popup weakly and so doesn't keep it alive. lock() fails once it is
// destroyed, and getParent() is null when something still holds it after it left the scene; in
// both cases only the redraw is skipped, as sendUpdate has already written the record.
void UserInfoPopup::requestUpdate(Json changed) {
    std::weak_ptr<engine::Node> self = weak_from_this();
    sendUpdate(updateNotice_, std::move(changed), [self] {
        if (auto node = self.lock(); node && node->getParent())
            std::static_pointer_cast<UserInfoPopup>(node)->avatarEditor_->draw();
    });
}

void UserInfoPopup::sendUpdate(const std::shared_ptr<TimeoutNotice>& notice, Json changed, std::function<void()> onDone) {
    PopupKit::busyRequest(notice, {.params = {{"cmd", "User-update"}, {"param", {{"field", std::move(changed)}}}},
                                   .onReply = [onDone = std::move(onDone)](const Json& reply) {
                                       if (!retOk(reply)) {
                                           PopupKit::showTip("HTTP", "TIMEOUT");
                                           return;
                                       }
                                       // The three fields come from the reply, not from `changed`,
                                       // so a rename also overwrites the gender and the icon with
                                       // what the server sent. The record is written before the
                                       // event is pushed because listeners read the new values
                                       // from it.
                                       const Json info = field<Json>(reply, "info");
                                       auto& player = *qz().PlayerManager;
                                       player.setName(field<std::string>(info, "name"));
                                       player.setGender(field<int>(info, "gender"));
                                       player.setIcon(field<std::string>(info, "icon"));
                                       PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO_UPDATE, Json::object());
                                       if (onDone) onDone();
                                   }});
}

}  // namespace rdv
